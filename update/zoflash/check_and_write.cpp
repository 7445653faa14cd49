// The update that the tool runs on an image from either road: the check, the user's consent, the
// write with its gauge and, after a good write, the reset into the new firmware.

#include "engine/core/hii/hii_strings.h"
#include "engine/core/lib/print.h"
#include "gui/setup/board/pending_capsule.h"
#include "gui/setup/dialogs/message_box.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/tree/item_controls.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/hardware/hardware.h"
#include "platform/uefi/owners.h"
#include "platform/uefi/protocols/console.h"
#include "strings/zo_flash.h"
#include "update/zoflash/flash_tool.h"
#include "update/zoflash/flash_tool_screen.h"

namespace {

constexpr size_t kLongestInformation = 100;
constexpr uint64_t kResetDelay = 5 * 10'000'000ULL;  // 100 ns units
constexpr uint16_t kPostCodePort = 0x80;
constexpr uint8_t kResetFailedCode = 0x55;

std::u16string Text(StringId id) { return EngineText(id); }

// A downloaded image says so first.
std::u16string InformationText(const FlashUpdateRecord& record, ImageSource source) {
  std::u16string text =
      LibFormat(u"%s\n  Model: %a\n  Ver. %a%a\n  Date: %a", Text(Str::kZoFlashBiosInformation),
                ZoFlashRecordText(record.model), ZoFlashRecordText(record.version_major),
                ZoFlashRecordText(record.version_minor), ZoFlashRecordText(record.build_date));
  if (source == ImageSource::kDownload) text = Text(Str::kZoFlashDownloadSucceeded) + u"\n" + text;
  if (text.size() > kLongestInformation) text.resize(kLongestInformation);
  return text;
}

StringId RefusalText(ImageRefusal refusal) {
  return refusal == ImageRefusal::kNotUefiBios ? Str::kZoFlashNotUefiBios
                                               : Str::kZoFlashNotProperBios;
}

[[noreturn]] void ColdReset() {
  LibRuntimeServices->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
  for (;;) hw::Out8(kPostCodePort, kResetFailedCode);
}

}  // namespace

void FlashTool::ZoFlashShowImageInfo(const FlashUpdateRecord& record) {
  image_model_ = Widen(ZoFlashRecordText(record.model));
  image_version_ =
      Widen(ZoFlashRecordText(record.version_major) + ZoFlashRecordText(record.version_minor));
  image_date_ = Widen(ZoFlashRecordText(record.build_date));
  Refresh();
}

void FlashTool::CheckAndWrite(Bytes bytes, ImageSource source) {
  std::variant<VerifiedImage, ImageRefusal> checked = ZoFlashCheckImage(std::move(bytes));
  if (const auto* refusal = std::get_if<ImageRefusal>(&checked)) {
    GuiMessageBoxIds(Str::kZoFlashBoxTitle, RefusalText(*refusal));
    return;
  }
  const VerifiedImage& image = std::get<VerifiedImage>(checked);
  const FlashUpdateRecord& record = image.Record();
  ZoFlashShowImageInfo(record);
  if (GuiMessageBoxText(Str::kZoFlashReallyUpdate, InformationText(record, source),
                        MessageBoxType::kYesNo) != BoxAnswer::kFirstButton) {
    return;
  }

  Show();
  GuiRedraw();
  // The name under which the board's image is published, whatever the file was called.
  path_line_ =
      LibFormat(u"%s%s%a-VORN-%a%a.CAP", Text(Str::kZoFlashFilePath),
                source == ImageSource::kDownload ? std::u16string() : browser_.ShownFolder(),
                ZoFlashRecordText(record.model), ZoFlashRecordText(record.version_major),
                ZoFlashRecordText(record.version_minor));
  Refresh();

  const FlashWriteResult written = Write(image);
  GuiMessageBoxText(Str::kZoFlashUpdateFailedTitle, written.message);
  GuiRedraw();
}

// A flash update that the platform began before the reset: its capsule is in a hand-off block.
void FlashTool::ZoFlashUpdateOnFlashBoot() {
  if (!ZoFlashBootedForFlashUpdate()) return;
  const std::optional<ByteView> capsule = ZoFlashFindCapsuleHob();
  if (capsule && !capsule->empty()) {
    std::variant<VerifiedImage, ImageRefusal> checked = ZoFlashCheckImage(ToBytes(*capsule));
    if (const auto* image = std::get_if<VerifiedImage>(&checked)) {
      ZoFlashShowImageInfo(image->Record());
      // What failed is not told here: the box below says that the update did.
      (void)Write(*image);
    }
  }
  ZoFlashShowProgressGauge(false);
  Refresh();
  GuiMessageBox(u"", Text(Str::kZoFlashUpdateFailed));
  Show(ListToFocus());
}

FlashWriteResult FlashTool::Write(const VerifiedImage& image) {
  FlashWriteResult written;
  {
    const ScopedValue writing(writing_, true);
    written = ZoFlashWriteImage(image, *this);
  }
  if (!EFI_ERROR(written.status)) FinishUpdate();
  processing_ = false;
  return written;
}

void FlashTool::FinishUpdate() {
  EFI_EVENT timer = nullptr;
  if (!EFI_ERROR(LibBootServices->CreateEvent(
          EVT_TIMER | EVT_NOTIFY_SIGNAL, TPL_NOTIFY, [](EFI_EVENT, void*) { ColdReset(); }, nullptr,
          &timer))) {
    LibBootServices->SetTimer(timer, TimerRelative, kResetDelay);
  }
  ZoFlashAnnounceTool();
  LibSystemTable->ConIn->Reset(LibSystemTable->ConIn, true);
  GuiMessageBox(u"", Text(Str::kZoFlashUpdateSucceeded));
  ColdReset();
}

void FlashTool::ZoFlashShowProcessing() {
  processing_ = true;
  gauge_done_ = 0;
  gauge_total_ = 1;
  Refresh();
  ZoFlashShowProgressGauge(true);
  GuiRedraw();
}

void FlashTool::ShowProgress(uint32_t done, uint32_t total) {
  // What was typed meanwhile is dropped, so that the pass that draws the gauge acts on nothing.
  LibSystemTable->ConIn->Reset(LibSystemTable->ConIn, false);
  gauge_done_ = done;
  gauge_total_ = total;
  GuiItemTreeInvalidate(Node(kZoFlashGauge));
  GuiItemTreeApplyPending(Node(kZoFlashGauge));
  GuiRedraw();
}
