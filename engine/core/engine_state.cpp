#include "engine/core/engine_state.h"

namespace {

ConfigCalls config_calls;

}  // namespace

ConfigCalls& EngineConfigCalls() { return config_calls; }
