#include "engine/core/modules/module_hooks.h"

namespace {

ModuleHookState module_hooks;

}  // namespace

ModuleHookState& EngineModuleHooks() { return module_hooks; }
