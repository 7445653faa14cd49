// The contents of the user profiles that setup keeps on USB drives.
#pragma once

#include "platform/vendor/setup_service.h"

namespace board {

// The routine that makes a profile from the settings, and checks and applies one.
UserProfileCallback GetUserProfileCallback();

}  // namespace board
