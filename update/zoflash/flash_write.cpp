#include "update/zoflash/flash_write.h"

#include "engine/core/hii/hii_strings.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/console.h"
#include "platform/vendor/console_control.h"
#include "strings/zo_flash.h"

namespace {

constexpr char16_t kToolName[] = u"VornZoFlash";
constexpr uint64_t kSettleTime = 500'000;  // µs, after a write

// The protocol's progress callback takes no argument, so the write that runs is found here; it is
// set only while the protocol writes.
const FlashProgress* running_write = nullptr;

void ZoFlashProgressCallback() {
  if (running_write) running_write->Advanced();
}

}  // namespace

void FlashProgress::Advanced() const {
  const uint32_t done = total_ - remaining_;
  if (done > total_) return;
  view_.ShowProgress(done, total_);
}

void ZoFlashAnnounceTool() {
  if (auto* name = LocateProtocol<FlashToolNameProtocol>()) name->SetName(name, kToolName);
}

FlashWriteResult ZoFlashWriteImage(const VerifiedImage& image, FlashProgressView& view) {
  // The flasher that checked the image writes it, as long as it is still there.
  if (!LocateProtocol<FlashUpdateProtocol>())
    return {EFI_NOT_FOUND, EngineText(Str::kZoFlashUpdatingFailed)};
  FlashUpdateProtocol& protocol = image.Flasher();
  ZoFlashAnnounceTool();
  LibSystemTable->ConIn->Reset(LibSystemTable->ConIn, false);
  view.ZoFlashShowProcessing();

  const FlashProgress progress(*protocol.record->remaining, view);
  *protocol.record->mode = kFlashUpdateMode;
  uint32_t result = 0;
  {
    const ScopedValue running(running_write, &progress);
    result = protocol.Write(image.Content().data(), ZoFlashProgressCallback, kFlashUpdateOptions);
  }
  if (result != 0)
    return {EFI_UNSUPPORTED, Widen(ZoFlashRecordText(protocol.record->error_message))};
  LibBootServices->Stall(kSettleTime);
  return {};
}
