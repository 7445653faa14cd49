#include "update/zoflash/flash_write.h"

#include "engine/core/hii/hii_strings.h"
#include "gui/setup/dialogs/message_box.h"
#include "platform/base/text.h"
#include "platform/hardware/hardware.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/owners.h"
#include "platform/uefi/protocols/console.h"
#include "platform/uefi/protocols/firmware_volume.h"
#include "platform/vendor/console_control.h"
#include "strings/zo_flash.h"
#include "update/zoflash/flash_tool_screen.h"

namespace {

constexpr char16_t kToolName[] = u"VornZoFlash";
constexpr uint64_t kSettleTime = 500'000;            // µs, after a write
constexpr uint64_t kResetDelay = 5 * 10'000'000ULL;  // 100 ns units
constexpr uint16_t kPostCodePort = 0x80;
constexpr uint8_t kResetFailedCode = 0x55;

uint32_t* remaining = nullptr;
uint32_t total = 0;

void AnnounceTool() {
  if (auto* name = LocateProtocol<FlashToolNameProtocol>()) name->SetName(name, kToolName);
}

void ZoFlashProgressCallback() {
  const uint32_t done = total - *remaining;
  if (done > total) return;
  ZoFlashShowProgress(done, total);
}

// The size that the image's own headers give it.
std::optional<size_t> DeclaredSize(ByteView image) {
  const auto capsule = LoadAs<FirmwareCapsuleHeader>(image);
  if (capsule && capsule->guid == FirmwareCapsuleHeader::kGuid) return capsule->capsule_size;
  const auto volume = LoadAs<EFI_FIRMWARE_VOLUME_HEADER>(image);
  if (volume && volume->Signature == EFI_FVH_SIGNATURE) return volume->FvLength;
  return std::nullopt;
}

[[noreturn]] void ColdReset() {
  gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
  for (;;) hw::Out8(kPostCodePort, kResetFailedCode);
}

}  // namespace

std::string ZoFlashRecordText(const char* text) { return text ? std::string(text) : std::string(); }

EFI_STATUS ZoFlashValidateImage(ByteView image, FlashUpdateProtocol& protocol) {
  const std::optional<size_t> size = DeclaredSize(image);
  if (!size || *size > image.size() || !protocol.record || !protocol.record->mode)
    return EFI_UNSUPPORTED;
  *protocol.record->mode = kFlashUpdateMode;
  return protocol.Check(
             image.data(), [] {}, kFlashUpdateOptions) == 0
             ? EFI_SUCCESS
             : EFI_UNSUPPORTED;
}

EFI_STATUS ZoFlashWriteImage(ByteView image, std::u16string& message) {
  auto* protocol = LocateProtocol<FlashUpdateProtocol>();
  if (!protocol) {
    message = EngineText(Str::kZoFlashUpdatingFailed);
    return EFI_NOT_FOUND;
  }
  AnnounceTool();
  gST->ConIn->Reset(gST->ConIn, false);
  ZoFlashShowProcessing();

  remaining = protocol->record->remaining;
  total = *remaining;
  *protocol->record->mode = kFlashUpdateMode;
  const uint32_t result =
      protocol->Write(image.data(), ZoFlashProgressCallback, kFlashUpdateOptions);
  if (result != 0) {
    message = Widen(ZoFlashRecordText(protocol->record->error_message));
    return EFI_UNSUPPORTED;
  }
  gBS->Stall(kSettleTime);
  return EFI_SUCCESS;
}

void ZoFlashFinishUpdate() {
  EFI_EVENT timer = nullptr;
  if (!EFI_ERROR(gBS->CreateEvent(
          EVT_TIMER | EVT_NOTIFY_SIGNAL, TPL_NOTIFY, [](EFI_EVENT, void*) { ColdReset(); }, nullptr,
          &timer))) {
    gBS->SetTimer(timer, TimerRelative, kResetDelay);
  }
  AnnounceTool();
  gST->ConIn->Reset(gST->ConIn, true);
  GuiMessageBox(u"", EngineText(Str::kZoFlashUpdateSucceeded));
  ColdReset();
}
