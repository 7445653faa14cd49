#include "engine/core/logo/logo_state.h"

namespace {

LogoState logo;

}  // namespace

LogoState& EngineLogo() { return logo; }
