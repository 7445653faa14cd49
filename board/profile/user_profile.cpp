#include "board/profile/user_profile.h"

namespace board {

// The board has no profile format yet: setup is given no routine, and so opens no profile page.
UserProfileCallback GetUserProfileCallback() { return nullptr; }

}  // namespace board
