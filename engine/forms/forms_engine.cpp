#include "engine/forms/forms_engine.h"

namespace {

FormsEngine forms_engine;

}  // namespace

FormsEngine& EngineForms() { return forms_engine; }
