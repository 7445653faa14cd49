#include "engine/forms/passwords/password_prompt.h"

#include <algorithm>

#include "engine/core/hii/hii_strings.h"
#include "engine/core/hooks/hook_table.h"
#include "engine/core/post/post_screen.h"
#include "engine/core/post/post_state.h"
#include "engine/core/post/ui_plugin.h"
#include "engine/core/screen/screen_buffer.h"
#include "engine/core/screen/screen_draw.h"
#include "engine/core/screen/text_wrap.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/console.h"
#include "platform/vendor/key_code.h"

namespace {

constexpr uint8_t kBoxAttribute = 0x1F;   // White on blue.
constexpr uint8_t kLineAttribute = 0x71;  // Blue on grey.
constexpr size_t kBoxMargin = 4;
constexpr size_t kTitleMargin = 6;
constexpr uint64_t kPollMicroseconds = 10'000;

bool UsesPlugin() {
  return !EFI_ERROR(UiPluginConnect()) && EnginePost().EngineUiPlugin->DrawPasswordBox;
}

// The prompt may run at TPL_CALLBACK, where waiting for an event is not allowed: it polls.
ActionKeyData NextKey() {
  auto* keyboard = HandleProtocol<KeyCodeProtocol>(LibSystemTable->ConsoleInHandle);
  EFI_SIMPLE_TEXT_INPUT_PROTOCOL* input = LibSystemTable->ConIn;
  while (true) {
    ActionKeyData key;
    if (keyboard) {
      if (keyboard->ReadKeyStrokeEx(keyboard, &key) == EFI_SUCCESS && !key.IsStateOnly()) {
        return key;
      }
    } else if (input) {
      EFI_INPUT_KEY plain;
      if (input->ReadKeyStroke(input, &plain) == EFI_SUCCESS) {
        return {.scan_code = plain.ScanCode, .unicode_char = plain.UnicodeChar};
      }
    }
    LibBootServices->Stall(kPollMicroseconds);
  }
}

void ResetInput() {
  if (LibSystemTable->ConIn) LibSystemTable->ConIn->Reset(LibSystemTable->ConIn, false);
}

void ShowStars(const PasswordPromptPlace& place, size_t typed, size_t maximum) {
  std::u16string line(maximum, u' ');
  std::fill_n(line.begin(), std::min(typed, maximum), u'*');
  ScreenDrawText(place.column, place.row, kLineAttribute, line);
  ScreenMarkDirty(place.row, place.row);
  ScreenFlush();
  if (EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console = LibSystemTable->ConOut) {
    const size_t cursor = std::min(typed, maximum > 0 ? maximum - 1 : 0);
    console->SetCursorPosition(console, place.column + cursor, place.row);
    console->EnableCursor(console, true);
  }
}

}  // namespace

PasswordPromptPlace PasswordPromptDrawBox(StringId title, size_t minimum_width) {
  if (UsesPlugin()) {
    PasswordPromptPlace place = {.width = minimum_width};
    EnginePost().EngineUiPlugin->DrawPasswordBox(title, minimum_width, &place.column, &place.row);
    return place;
  }
  PostResetTextConsole();
  // A console wider than the engine's screen would leave the box off its middle.
  (void)ScreenMatchConsoleMode();
  GopClearScreen();

  const std::u16string text = EngineText(title);
  size_t width = std::max(minimum_width + kBoxMargin, text.size() + kTitleMargin);
  std::vector<std::u16string> lines = {text};
  if (width >= EngineTextScreen().ScreenColumns - 2) {
    width = EngineTextScreen().ScreenColumns - 2;
    lines = StrWordWrap(text, width - kTitleMargin);
  }
  const size_t top = (EngineTextScreen().ScreenRows - 5) / 2;
  const size_t left = (EngineTextScreen().ScreenColumns - width - 2) / 2;
  const ScreenRect box = {left, top, left + width + 1, top + lines.size() + 3};
  ScreenFillRect(box, kBoxAttribute);
  ScreenDrawFrame(box, kBoxAttribute);
  for (size_t line = 0; line < lines.size(); ++line) {
    ScreenDrawText(left + 2, top + line, kBoxAttribute, lines[line]);
  }
  ScreenMarkDirty(box.top, box.bottom);
  ScreenFlush();
  return {.column = (EngineTextScreen().ScreenColumns - width) / 2 + 1,
          .row = top + lines.size() + 1,
          .width = width - 2};
}

void PasswordPromptShowMessage(const PasswordPromptPlace& place, StringId message, bool wait) {
  if (UsesPlugin()) {
    return EnginePost().EngineUiPlugin->ShowPasswordMessage(place.width, message, place.column,
                                                            place.row, wait);
  }
  const std::u16string blank(place.width, u' ');
  ScreenDrawText(place.column, place.row, kBoxAttribute, blank);
  ScreenDrawText(place.column, place.row, kBoxAttribute, EngineText(message));
  ScreenMarkDirty(place.row, place.row);
  ScreenFlush();
  if (!wait) return;
  while (NextKey().unicode_char != CHAR_CARRIAGE_RETURN) continue;
  ScreenDrawText(place.column, place.row, kBoxAttribute, blank);
  ScreenMarkDirty(place.row, place.row);
  ScreenFlush();
}

EFI_STATUS PasswordPromptReadInput(SecretText& text, const PasswordPromptPlace& place) {
  text.Clear();
  const size_t maximum = text.Capacity();
  if (UsesPlugin()) {
    const EFI_STATUS status =
        EnginePost().EngineUiPlugin->ReadPassword(text.Buffer(), maximum, place.column, place.row);
    if (EFI_ERROR(status)) text.Clear();
    return status;
  }

  ShowStars(place, 0, maximum);
  while (true) {
    const ActionKeyData key = NextKey();
    if (key.scan_code == SCAN_ESC) {
      ResetInput();
      text.Clear();
      return EFI_ABORTED;
    }
    if (key.unicode_char == CHAR_CARRIAGE_RETURN) {
      ResetInput();
      return EFI_SUCCESS;
    }
    if (key.unicode_char == CHAR_BACKSPACE) {
      text.RemoveLast();
    } else if (key.unicode_char >= u' ' && key.unicode_char <= u'~') {
      text.Append(key.unicode_char);
    } else if (key.unicode_char == 0 && key.scan_code == SCAN_NULL) {
      HookRun(HOOK_INVALID_INPUT);
    }
    ShowStars(place, text.Length(), maximum);
  }
}
