// The messages that drivers write on the text screen during POST.
#pragma once

#include <string_view>

#include "engine/core/screen/screen_buffer.h"

enum class PostMessagePlace {
  kAtCursor = 0,     // At PostCursor, which ends up behind the text.
  kMessageArea = 1,  // On lines of its own below the earlier messages, scrolling them when full.
};

EFI_STATUS PostWriteMessage(std::u16string_view text, PostMessagePlace place);

// Moves the message area up by one row.
void PostMessageAreaScroll();

// Keeps the top `rows` rows free for the logo, moving the messages below them.
void PostMessageAreaReserve(size_t rows);
