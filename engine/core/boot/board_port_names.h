#pragma once

// A member of HOOK_ENTER_SETUP: names the boot options after the connectors of their drives.
void BootNamesByBoardPort();
