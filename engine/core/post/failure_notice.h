// The board's chance to report a failed self test before the boot goes on.
#pragma once

// Shows the board's notice when it has one, and asks for setup when the user wants it.
void PostCheckBoardFailure();
