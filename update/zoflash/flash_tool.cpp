// The ZO Flash tool's life: it starts with `ZoFlashStart`, shows its screen over setup and ends
// when the user leaves it.

#include "update/zoflash/flash_tool.h"

#include "engine/core/hii/hii_strings.h"
#include "engine/core/lib/firmware.h"
#include "engine/core/lib/print.h"
#include "gui/setup/dialogs/message_box.h"
#include "gui/setup/flash_tool.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/tree/item_controls.h"
#include "platform/base/text.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/hob.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/board_variables.h"
#include "platform/vendor/post_variables.h"
#include "strings/zo_flash.h"
#include "update/zoflash/flash_tool_screen.h"
#include "update/zoflash/internet_page.h"

namespace {

constexpr char16_t kFirstFolder[] = u"fs0:\\";

// The routines of the tool's screens are plain functions, which find the tool here. It lives from
// its start until it is left. The holder itself is never destroyed: when the program's statics
// go, the screens among which the tool's tree is installed may be gone already.
union ToolHolder {
  ToolHolder() : tool() {}
  ~ToolHolder() {}  // NOLINT(modernize-use-equals-default): it must not destroy `tool`.
  std::unique_ptr<FlashTool> tool;
};
ToolHolder running;

EFI_BOOT_MODE BootMode() {
  const EFI_HOB_HANDOFF_INFO_TABLE* hand_off = GetHobList();
  return hand_off ? hand_off->BootMode : BOOT_WITH_FULL_CONFIGURATION;
}

[[noreturn]] void ResetNow() {
  LibRuntimeServices->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
  for (;;) {
  }
}

std::u16string RunningModelText() {
  const auto* protocol = LocateProtocol<FlashUpdateProtocol>();
  return protocol && protocol->record ? Widen(ZoFlashRecordText(protocol->record->model))
                                      : std::u16string();
}

}  // namespace

bool ZoFlashBootedForTheTool() {
  const EFI_BOOT_MODE mode = BootMode();
  return mode == BOOT_ON_FLASH_UPDATE || mode == BOOT_IN_RECOVERY_MODE;
}

bool ZoFlashBootedForFlashUpdate() { return BootMode() == BOOT_ON_FLASH_UPDATE; }

FlashTool::FlashTool() : methods_(*this) {}

FlashTool::~FlashTool() { GuiItemTreeFree(root_); }

FlashTool* FlashTool::Running() { return running.tool.get(); }

InternetPage& FlashTool::Internet() {
  if (!internet_) internet_ = std::make_unique<InternetPage>(*this);
  return *internet_;
}

EFI_STATUS FlashTool::Start() {
  ZoFlashListShown = !EFI_ERROR(UsbVolumeScan()) && !UsbVolumeList.volumes.empty();
  if (!ZoFlashListShown) UsbVolumeListFree();

  const auto control = ReadVariableAs<SiBoardItemControlVariable>(
      SiBoardItemControlVariable::kName, SiBoardItemControlVariable::kGuid);
  ZoFlashHidePicture = control && control->hide_brand_picture != 0;
  ZoFlashInternetOffered = control && control->internet_update != 0;

  browser_.Open(kFirstFolder);
  ShowPathOfFolder();
  running_model_ = RunningModelText();
  BuildScreen();

  saved_screen_ = GuiScreens().GuiMainScreen;
  saved_item_ = GuiScreens().GuiMainScreenItem;
  Show(ListToFocus());
  ZoFlashShowProgressGauge(false);

  ZoFlashUpdateOnFlashBoot();
  if (ZoFlashInternetOffered && !ZoFlashBootedForTheTool()) methods_.Open();

  // Whatever attributes the request was written with, the answer has these.
  constexpr uint8_t kNotRequested = 0;
  (void)DeleteVariable(EnterZoUpdateVariable::kName, EnterZoUpdateVariable::kGuid);
  return WriteVariable(EnterZoUpdateVariable::kName, EnterZoUpdateVariable::kGuid,
                       EFI_VARIABLE_NON_VOLATILE | EFI_VARIABLE_BOOTSERVICE_ACCESS,
                       AsBytes(kNotRequested));
}

GuiItemNode* FlashTool::Node(NodeId id) const { return GuiItemFindById(root_, id); }

void FlashTool::Show(NodeId focus) {
  GuiItemNode* focused = focus ? Node(focus) : nullptr;
  GuiShowAsMainScreen(root_, focused ? &focused->item : nullptr);
}

void FlashTool::ShowScreen() { Show(ListToFocus()); }

void FlashTool::Refresh() { GuiItemTreeRefresh(root_); }

void FlashTool::ShowPathOfFolder() {
  path_line_ = EngineText(Str::kZoFlashFilePath) + browser_.ShownFolder();
}

void FlashTool::ZoFlashRefreshFileList() {
  ShowPathOfFolder();
  Refresh();
  ZoFlashShowProgressGauge(false);
  Show(ListToFocus());
}

bool FlashTool::Leave() {
  if (writing_) return false;
  if (GuiMessageBoxIds(Str::kZoFlashBoxTitle, Str::kZoFlashLeaveQuestion, MessageBoxType::kYesNo) !=
      BoxAnswer::kFirstButton) {
    GuiShowCurrentScreen();
    return false;
  }
  // After a boot for the tool there is nothing else to go back to.
  if (ZoFlashBootedForTheTool() || !saved_screen_) ResetNow();
  GuiShowAsMainScreen(saved_screen_, saved_item_);
  methods_.Forget();
  return true;
}

void FlashTool::OnDriveChosen(uint32_t row) {
  if (writing_) return;
  browser_.Open(LibFormat(u"fs%d:\\", row));
  ZoFlashRefreshFileList();
}

void FlashTool::OnInternetButton() {
  if (!writing_) Internet().Open();
}

void ZoFlashLeave() {
  if (running.tool && running.tool->Leave()) running.tool.reset();
}

EFI_STATUS ZoFlashStart() {
  // A tool that was not left, because setup ended under it, is forgotten first.
  running.tool.reset();
  running.tool = std::make_unique<FlashTool>();
  return running.tool->Start();
}
