#include "update/zoflash/method_popup.h"

#include "gui/setup/screen_stack.h"
#include "gui/setup/theme.h"
#include "strings/zo_flash.h"
#include "update/zoflash/flash_tool.h"
#include "update/zoflash/internet_page.h"

namespace {

enum : NodeId { kStorageButton = 1, kInternetButton };

MethodPopup* Popup() {
  FlashTool* tool = FlashTool::Running();
  return tool ? &tool->Methods() : nullptr;
}
void OnStorage() {
  if (MethodPopup* popup = Popup()) popup->ZoFlashMethodStorage();
}
void OnInternet() {
  if (MethodPopup* popup = Popup()) popup->ZoFlashMethodInternet();
}
void OnNext() {
  if (MethodPopup* popup = Popup()) popup->ZoFlashMethodNext();
}

constexpr GuiItemTableRow kPopup[] = {
    theme::PopupRoot(),
    theme::Shade(),
    theme::Band(229, 330),
    {.type = Widget::kText,
     .box = {256, 243, 512},
     .style = theme::kTitle,
     .text = Str::kZoFlashMethodTitle},
    {.type = Widget::kText,
     .box = {256, 280, 512},
     .style = theme::kBody,
     .text = Str::kZoFlashMethodPrompt},
    {.type = Widget::kSeparator, .box = {256, 310, 512, 10}, .style = theme::kSeparator},
    {.key = kStorageButton,
     .type = Widget::kButton,
     .box = {256, 336, 512, 40},
     .style = theme::kBarButton,
     .text = Str::kZoFlashViaStorage,
     .handler = OnStorage},
    {.key = kInternetButton,
     .type = Widget::kButton,
     .box = {256, 384, 512, 40},
     .style = theme::kBarButton,
     .text = Str::kZoFlashViaInternet,
     .handler = OnInternet},
    theme::DialogButton(638, 504, Str::kZoFlashNext, OnNext),
};

}  // namespace

MethodPopup::~MethodPopup() { GuiItemTreeFree(popup_); }

void MethodPopup::ZoFlashBuildPageTree() { GuiScreenBuild(popup_, kPopup); }

void MethodPopup::Open() {
  ZoFlashPendingMethod = Method::kNone;
  ZoFlashBuildPageTree();
  GuiItemNode* storage = GuiItemFindById(popup_, kStorageButton);
  GuiItemTreeShow(popup_, storage ? &storage->item : nullptr);
}

void MethodPopup::ConfirmStorage() {
  ZoFlashPendingMethod = Method::kNone;
  GuiShowCurrentScreen();
}

void MethodPopup::ConfirmInternet() {
  if (!ZoFlashEnsureNetworkStack()) return;
  ZoFlashPendingMethod = Method::kNone;
  tool_.Internet().Open();
}

void MethodPopup::ZoFlashMethodStorage() {
  if (ZoFlashPendingMethod == Method::kStorage) return ConfirmStorage();
  ZoFlashPendingMethod = Method::kStorage;
}

void MethodPopup::ZoFlashMethodInternet() {
  if (ZoFlashPendingMethod == Method::kInternet) return ConfirmInternet();
  ZoFlashPendingMethod = Method::kInternet;
}

void MethodPopup::ZoFlashMethodNext() {
  if (ZoFlashPendingMethod == Method::kStorage) return ConfirmStorage();
  if (ZoFlashPendingMethod == Method::kInternet) return ConfirmInternet();
}
