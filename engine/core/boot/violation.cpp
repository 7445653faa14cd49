#include "engine/core/boot/violation.h"

#include "engine/core/hii/hii_strings.h"
#include "engine/core/logo/bgrt.h"
#include "engine/core/post/post_services.h"
#include "engine/core/post/post_state.h"
#include "engine/core/screen/screen_buffer.h"
#include "platform/base/scope_exit.h"
#include "strings/common.h"
#include "strings/post.h"

namespace {

void ShowViolation() {
  if (!LibSystemTable->ConOut) return;
  ScreenMatchConsoleMode();
  ScreenClear();
  const StringId button_id = Str::kOk;
  uint8_t chosen = 0;
  PostShowMessageBoxEx(EngineText(Str::kSecureBootViolation).c_str(),
                       EngineText(Str::kSecureBootViolationText).c_str(), /*legend=*/nullptr,
                       MessageBoxScheme::kCritical, MessageBoxType::kCustom, &button_id, 1,
                       /*hot_keys=*/nullptr, 0, &chosen, /*key=*/nullptr);
}

}  // namespace

void BootShowLegacyBootViolation(EFI_STATUS status) {
  if (status == EFI_SECURITY_VIOLATION) ShowViolation();
}

void BootShowImageLoadViolation(EFI_STATUS status) {
  if (status != EFI_SECURITY_VIOLATION && status != EFI_ACCESS_DENIED) return;
  // In this state a box puts the screen back when it closes.
  const ScopedValue state(EnginePost().PostState, POST_STATE_SETUP);
  ShowViolation();
  BgrtMarkNotDisplayed();
}
