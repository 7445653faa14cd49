// The popup that asks how to update: from a storage device or over the internet.
#pragma once

// Built anew for each start of the tool, and shown over it; confirming the storage devices goes
// back to the tool's screen.
void ZoFlashMethodPopupOpen();
// Forgets a choice that was not confirmed.
void ZoFlashMethodForget();
