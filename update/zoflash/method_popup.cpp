#include "update/zoflash/method_popup.h"

#include "gui/setup/screen_stack.h"
#include "gui/setup/theme.h"
#include "strings/zo_flash.h"
#include "update/zoflash/internet_page.h"

namespace {

enum class Method : uint8_t { kNone = 0, kStorage = 1, kInternet = 2 };

enum : NodeId { kStorageButton = 1, kInternetButton };

GuiItemNode* popup = nullptr;
Method ZoFlashPendingMethod = Method::kNone;
// A method button chooses; the same button again, or Next, confirms.
void ConfirmStorage() {
  ZoFlashPendingMethod = Method::kNone;
  GuiShowCurrentScreen();
}

void ConfirmInternet() {
  if (!ZoFlashEnsureNetworkStack()) return;
  ZoFlashPendingMethod = Method::kNone;
  ZoFlashEnterInternetPage();
}

void ZoFlashMethodStorage() {
  if (ZoFlashPendingMethod == Method::kStorage) return ConfirmStorage();
  ZoFlashPendingMethod = Method::kStorage;
}

void ZoFlashMethodInternet() {
  if (ZoFlashPendingMethod == Method::kInternet) return ConfirmInternet();
  ZoFlashPendingMethod = Method::kInternet;
}

void ZoFlashMethodNext() {
  if (ZoFlashPendingMethod == Method::kStorage) return ConfirmStorage();
  if (ZoFlashPendingMethod == Method::kInternet) return ConfirmInternet();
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
     .handler = ZoFlashMethodStorage},
    {.key = kInternetButton,
     .type = Widget::kButton,
     .box = {256, 384, 512, 40},
     .style = theme::kBarButton,
     .text = Str::kZoFlashViaInternet,
     .handler = ZoFlashMethodInternet},
    theme::DialogButton(638, 504, Str::kZoFlashNext, ZoFlashMethodNext),
};

}  // namespace

void ZoFlashMethodPopupOpen() {
  ZoFlashPendingMethod = Method::kNone;
  GuiScreenBuild(popup, kPopup);
  GuiItemNode* storage = GuiItemFindById(popup, kStorageButton);
  GuiItemTreeShow(popup, storage ? &storage->item : nullptr);
}

void ZoFlashMethodForget() { ZoFlashPendingMethod = Method::kNone; }
