// A shell expects a clean text console, not the logo. These watch for one while an image runs.
#pragma once

void BootShellStartNotify();
void BootShellStopNotify();
