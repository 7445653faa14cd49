// What the write shows on the tool's screen.
#pragma once

#include <cstdint>

#include "platform/base/bytes.h"

// "Processing..." in place of the help, and the gauge, drawn at once.
void ZoFlashShowProcessing();
// Moves the gauge and draws it.
void ZoFlashShowProgress(uint32_t done, uint32_t total);

// The tool's screen again, over whatever was shown on top of it.
void ZoFlashShowToolScreen();
// Redraws the internet button, whose text says whether a connection is up.
void ZoFlashRefreshInternetButton();
// Checks an image that was downloaded and, once the user confirms, writes it. Returns only when
// nothing was written; it has then told the user why.
void ZoFlashCheckAndWriteDownload(ByteView image);
