#include "engine/core/post/post_screen.h"

#include <algorithm>
#include <optional>

#include "engine/core/hooks/hook_table.h"
#include "engine/core/lib/firmware.h"
#include "engine/core/logo/bgrt.h"
#include "engine/core/logo/graphics.h"
#include "engine/core/logo/logo.h"
#include "engine/core/logo/logo_state.h"
#include "engine/core/logo/progress_bar.h"
#include "engine/core/post/language_list.h"
#include "engine/core/post/post_keys.h"
#include "engine/core/post/post_services.h"
#include "engine/core/post/post_state.h"
#include "engine/core/screen/post_message.h"
#include "engine/core/screen/screen_buffer.h"
#include "engine/forms/passwords/setup_passwords.h"
#include "platform/uefi/protocols/console.h"
#include "platform/vendor/logo_files.h"

namespace {

constexpr size_t kCellWidth = 8;
constexpr size_t kCellHeight = 19;

struct TextSize {
  size_t columns = 0;
  size_t rows = 0;

  bool Exceeds(const TextSize& other) const { return columns > other.columns && rows > other.rows; }
};

constexpr TextSize kBasicSize = {kBasicScreenColumns, kBasicScreenRows};

TextSize EngineSize() { return {EngineTextScreen().ScreenColumns, EngineTextScreen().ScreenRows}; }

void SetEngineSize(TextSize size) {
  EngineTextScreen().ScreenColumns = size.columns;
  EngineTextScreen().ScreenRows = size.rows;
}

std::optional<TextSize> QueryConsoleSize() {
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console = LibSystemTable->ConOut;
  TextSize size;
  const auto mode = static_cast<size_t>(console->Mode->Mode);
  if (EFI_ERROR(console->QueryMode(console, mode, &size.columns, &size.rows))) return std::nullopt;
  return size;
}

// The smaller of the two gives way, except that the logo screen keeps its console mode.
void AgreeOnScreenSize(bool may_switch_console) {
  const std::optional<TextSize> console = QueryConsoleSize();
  if (!console) {
    SetEngineSize(kBasicSize);
  } else if (EngineSize().Exceeds(*console)) {
    ScreenBufferSetColumns(console->columns);
    SetEngineSize(*console);
  } else if (console->Exceeds(EngineSize()) && may_switch_console) {
    ScreenMatchConsoleMode();
  }
}

void ShowLogoScreen() {
  EnginePost().PostState = POST_STATE_LOGO;
  EnginePost().QuietBootLogoShown = true;
  ConsoleSetScreenMode(ConsoleScreenMode::kGraphics);
  HookRun(HOOK_POST_LOGO);
  EngineLogo().PostProgressBar.drawable = true;
  if (EngineLogo().PostProgressBar.initialized) PostProgressBarAdvance();
}

// Empty when there is no display or no such logo.
BltImage LoadTextLogo() {
  Bytes file;
  BltImage logo;
  if (!EngineLogo().EngineGop || EFI_ERROR(FvReadFileRawSection(kTextLogoFileGuid, file)) ||
      EFI_ERROR(LogoDecode(file, logo))) {
    return {};
  }
  return logo;
}

// The console centres its cells on the screen.
LogoPosition TextAreaCorner() {
  const TextSize text = QueryConsoleSize().value_or(EngineSize());
  const ScreenResolution screen = GopGetResolution();
  const auto margin = [](size_t total, size_t used) {
    return (static_cast<int64_t>(total) - static_cast<int64_t>(used)) / 2;
  };
  return {Placement::kTopLeft, margin(screen.width, text.columns * kCellWidth),
          margin(screen.height, text.rows * kCellHeight)};
}

}  // namespace

void PostStartScreen() {
  EnginePost().PostScreenStarted = true;
  LanguageBuildList();
  const std::optional<ZankuvSetupVariable> settings = PasswordVarRead();
  EngineLogo().QuietBootMode = settings ? settings->logo_mode : LogoMode::kOff;
  const bool quiet = EngineLogo().QuietBootMode != LogoMode::kOff;
  if (LibSystemTable->ConOut) AgreeOnScreenSize(/*may_switch_console=*/!quiet);

  HookRunPostPasswordCheck();

  if (quiet && EngineLogo().EngineGop) {
    ShowLogoScreen();
  } else if (LibSystemTable->ConOut) {
    PostClearLogo();
    PostSetupConsole();
  }
  if (LibSystemTable->ConOut) HookRun(HOOK_POST_SCREEN_DONE);
  PostKeyCheckTimerStart();
}

void PostSetupConsole() {
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console = LibSystemTable->ConOut;
  if (!console) return;
  if (EnginePost().PostState <= POST_STATE_SETUP) EnginePost().PostState = POST_STATE_TEXT;

  ConsoleSetScreenMode(ConsoleScreenMode::kText);
  AgreeOnScreenSize(/*may_switch_console=*/true);
  console->EnableCursor(console, false);
  console->SetAttribute(console, kDefaultTextAttribute);
  console->ClearScreen(console);
  BgrtMarkNotDisplayed();
  if (EnginePost().PostState >= POST_STATE_BOOT_MENU) return;

  const BltImage logo = LoadTextLogo();
  LogoDraw(logo, TextAreaCorner(), ModeChange::kForbidden);
  PostMessageAreaReserve(AlignUp(logo.height, kCellHeight) / kCellHeight);
  HookRun(HOOK_POST_CONSOLE_READY);
}

void PostClearLogo() {
  GopClearScreen();
  BgrtMarkNotDisplayed();
}

void PostResetTextConsole() {
  if (!LibSystemTable->ConOut) return;
  ConsoleSetScreenMode(ConsoleScreenMode::kText);
  LibSystemTable->ConOut->Reset(LibSystemTable->ConOut, /*extended_verification=*/false);
  const TextSize console = QueryConsoleSize().value_or(kBasicSize);
  SetEngineSize(
      {std::min(console.columns, kMaxScreenColumns), std::min(console.rows, kMaxScreenRows)});
  ScreenClear();
}
