#include "engine/core/post/post_services.h"

#include <algorithm>
#include <utility>

#include "engine/core/hii/hii_protocols.h"
#include "engine/core/hii/text_metrics.h"
#include "engine/core/logo/graphics.h"
#include "engine/core/logo/logo.h"
#include "engine/core/logo/logo_state.h"
#include "engine/core/logo/progress_bar.h"
#include "engine/core/post/post_screen.h"
#include "engine/core/post/post_state.h"
#include "engine/core/post/ui_plugin.h"
#include "engine/core/screen/post_message.h"
#include "engine/core/screen/screen_buffer.h"
#include "engine/forms/dialogs/dialog_services.h"

PostServicesProtocol PostServicesTable() {
  return {
      .PostHandOff = PostHandOff,
      .PostPrintMessage = PostPrintMessage,
      .PostPrintMessageAtCursor = PostPrintMessageAtCursor,
      .PostDrawTextImage = PostDrawTextImage,
      .PostShowMessageBox = PostShowMessageBox,
      .PostLeaveLogoScreen = PostLeaveLogoScreen,
      .PostSetCursor = PostSetCursor,
      .PostGetCursor = PostGetCursor,
      .PostProgressBarInit = PostProgressBarInit,
      .PostProgressBarAdvance = PostProgressBarAdvance,
      .PostGetState = PostGetState,
      .PostShowTimedNotice = PostShowTimedNotice,
      .PostSetTextAttribute = PostSetTextAttribute,
      .PostShowSelectionBox = PostShowSelectionBox,
      .PostShowMessageBoxEx = PostShowMessageBoxEx,
      .PostProgressBox = PostProgressBox,
      .PostGetTextAttribute = PostGetTextAttribute,
      .PostShowTextEntryBox = PostShowTextEntryBox,
  };
}

namespace {

bool HasPlugin() { return !EFI_ERROR(UiPluginConnect()); }

// Runs the plug-in's version of a dialog when there is one, else the engine's.
template <typename Dialog, typename... Args>
EFI_STATUS ShowDialog(Dialog UiPluginProtocol::* replacement, Dialog own, Args... args) {
  if (!LibSystemTable->ConOut) return EFI_NOT_READY;
  return (HasPlugin() ? EnginePost().EngineUiPlugin->*replacement : own)(args...);
}

EFI_STATUS WriteMessage(const char16_t* text, PostMessagePlace place) {
  if (!EnginePost().PostMessagesEnabled) return EFI_UNSUPPORTED;
  if (!LibSystemTable->ConOut) return EFI_NOT_READY;
  return text ? PostWriteMessage(text, place) : EFI_INVALID_PARAMETER;
}

// The text screen's own save would not bring back the small logo above the messages.
EFI_STATUS ShowMessageBoxKeepingScreen(const char16_t* title, const char16_t* message,
                                       MessageBoxType type, uint8_t* button) {
  std::optional<BltImage> saved;
  if (EnginePost().PostState == POST_STATE_TEXT) {
    const ScreenResolution screen = GopGetResolution();
    saved = GopReadImage(0, 0, screen.width, screen.height);
  }
  const EFI_STATUS status = PostMessageBoxShow(title, message, type, button);
  if (saved) GopWriteImage(*saved, 0, 0);
  return status;
}

}  // namespace

EFI_STATUS PostPrintMessage(const char16_t* text) {
  return WriteMessage(text, PostMessagePlace::kMessageArea);
}

EFI_STATUS PostPrintMessageAtCursor(const char16_t* text, PostPrintMode mode) {
  if (mode != PostPrintMode::kAtCursor) return EFI_UNSUPPORTED;
  return WriteMessage(text, PostMessagePlace::kAtCursor);
}

EFI_STATUS PostDrawTextImage(const char16_t* text, int64_t x, int64_t y, Placement placement,
                             EFI_GRAPHICS_OUTPUT_BLT_PIXEL foreground,
                             EFI_GRAPHICS_OUTPUT_BLT_PIXEL background) {
  if (!LibSystemTable->ConOut) return EFI_NOT_READY;
  if (EFI_ERROR(HiiLocateProtocols()) || !EngineLogo().EngineGop ||
      !EnginePost().QuietBootLogoShown)
    return EFI_UNSUPPORTED;
  if (!text || !*text) return EFI_SUCCESS;

  TextBitmap line;
  RETURN_IF_ERROR(HiiStringToBitmap(text, foreground, background, line));
  GopBlitImageAtPlacement({line.width, line.height, std::move(line.pixels)}, {placement, x, y});
  return EFI_SUCCESS;
}

EFI_STATUS PostLeaveLogoScreen() {
  if (!EnginePost().PostMessagesEnabled || !EnginePost().QuietBootLogoShown ||
      !EngineLogo().EngineGop)
    return EFI_UNSUPPORTED;
  EnginePost().QuietBootLogoShown = false;
  PostClearLogo();
  PostSetupConsole();
  return EFI_SUCCESS;
}

EFI_STATUS PostSetCursor(size_t column, size_t row) {
  if (column >= EngineTextScreen().ScreenColumns || row >= EngineTextScreen().ScreenRows)
    return EFI_UNSUPPORTED;
  EngineTextScreen().PostCursor = {column, row};
  return EFI_SUCCESS;
}

EFI_STATUS PostGetCursor(size_t* column, size_t* row) {
  if (!column || !row) return EFI_INVALID_PARAMETER;
  *column = std::min(EngineTextScreen().PostCursor.column, EngineTextScreen().ScreenColumns - 1);
  *row = std::min(EngineTextScreen().PostCursor.row, EngineTextScreen().ScreenRows - 1);
  return EFI_SUCCESS;
}

EFI_STATUS PostSetTextAttribute(uint8_t attribute) {
  EngineTextScreen().PostTextAttribute = attribute;
  return EFI_SUCCESS;
}

EFI_STATUS PostGetTextAttribute(uint8_t* attribute) {
  if (!attribute) return EFI_INVALID_PARAMETER;
  *attribute = EngineTextScreen().PostTextAttribute;
  return EFI_SUCCESS;
}

uint32_t PostGetState() { return static_cast<uint32_t>(EnginePost().PostState); }

EFI_STATUS PostProgressBarInit(size_t x, size_t y, size_t width, size_t height, size_t steps) {
  constexpr EFI_GRAPHICS_OUTPUT_BLT_PIXEL kSilver = {0xC0, 0xC0, 0xC0, 0};

  if (steps == 0) return EFI_INVALID_PARAMETER;
  if (HasPlugin()) return EnginePost().EngineUiPlugin->ProgressBarInit(x, y, width, height, steps);
  EngineLogo().PostProgressBar = {
      .x = x,
      .y = y,
      .width = width / steps * steps,
      .height = height,
      .step_width = width / steps,
      .border = kSilver,
      .fill = kSilver,
      .drawable = EngineLogo().PostProgressBar.drawable,
      .initialized = true,
  };
  return EFI_SUCCESS;
}

EFI_STATUS PostProgressBarAdvance() {
  if (HasPlugin()) return EnginePost().EngineUiPlugin->ProgressBarAdvance();
  if (!EngineLogo().PostProgressBar.initialized) return EFI_UNSUPPORTED;
  PostProgressBarDraw();
  return EFI_SUCCESS;
}

EFI_STATUS PostShowMessageBox(const char16_t* title, const char16_t* message, MessageBoxType type,
                              uint8_t* button) {
  return ShowDialog(&UiPluginProtocol::ShowMessageBox, ShowMessageBoxKeepingScreen, title, message,
                    type, button);
}

EFI_STATUS PostShowMessageBoxEx(const char16_t* title, const char16_t* message,
                                const char16_t* legend, MessageBoxScheme scheme,
                                MessageBoxType type, const uint16_t* button_ids,
                                uint16_t button_count, const DialogKeyEntry* hot_keys,
                                uint16_t hot_key_count, uint8_t* button, DialogKeyEntry* key) {
  return ShowDialog(&UiPluginProtocol::ShowMessageBoxEx, MessageBoxShow, title, message, legend,
                    scheme, type, button_ids, button_count, hot_keys, hot_key_count, button, key);
}

EFI_STATUS PostShowTimedNotice(const char16_t* title, const char16_t* message, size_t seconds,
                               EFI_EVENT* event) {
  return ShowDialog(&UiPluginProtocol::ShowTimedNotice, TimedMessageBoxShow, title, message,
                    seconds, event);
}

EFI_STATUS PostShowSelectionBox(void* hii_handle, uint16_t title_id, uint16_t help_id,
                                SelectionBoxEntry* entries, uint16_t count, uint16_t* selection) {
  if (EnginePost().PostState < POST_STATE_WAIT_KEY) return EFI_NOT_READY;
  return ShowDialog(&UiPluginProtocol::ShowSelectionBox, SelectionBoxShow, hii_handle, title_id,
                    help_id, entries, count, selection);
}

EFI_STATUS PostProgressBox(ProgressBoxOperation operation, const char16_t* title,
                           const char16_t* message, const char16_t* legend, size_t percentage,
                           void** box, DialogKeyEntry* key) {
  return ShowDialog(&UiPluginProtocol::ProgressBox, ProgressBoxShow, operation, title, message,
                    legend, percentage, box, key);
}

EFI_STATUS PostShowTextEntryBox(void* hii_handle, uint16_t title_id, TextBoxField* fields,
                                size_t count, TextBoxCheckFunction check) {
  return ShowDialog(&UiPluginProtocol::ShowTextEntryBox, TextBoxShow, hii_handle, title_id, fields,
                    count, check);
}
