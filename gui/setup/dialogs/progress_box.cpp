#include "gui/setup/dialogs/progress_box.h"

#include <algorithm>

#include "engine/core/hii/hii_strings.h"
#include "engine/core/lib/print.h"
#include "gui/setup/pointer_device.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/setup_session.h"
#include "gui/setup/theme.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/toolkit/front_end_calls.h"
#include "gui/toolkit/views/desktop.h"
#include "strings/setup_dialogs.h"

namespace {

constexpr size_t kComplete = 100;
constexpr size_t kMostDots = 3;
constexpr uint32_t kPointerCursorHidden = 0;

ItemValue GaugeValue(const GuiItem&) {
  return ItemValue::FromInteger(GuiSession().progress_box.shown_percentage);
}

enum : NodeId { kTitle = 1, kMessage, kProgress, kGauge };

constexpr GuiItemTableRow kProgressBox[] = {
    {.type = Widget::kPage, .box = theme::kFullScreen},
    theme::Shade(),
    theme::Band(284, 200),
    {.key = kTitle, .type = Widget::kText, .box = {225, 298, 574}, .style = theme::kTitle},
    {.key = kMessage, .type = Widget::kText, .box = {225, 336, 574}, .style = theme::kBody},
    {.key = kProgress, .type = Widget::kText, .box = {225, 446, 574}, .style = theme::kNote},
    {.key = kGauge,
     .type = Widget::kProgressBar,
     .box = {225, 420, 574, 16},
     .style = theme::kProgressBar,
     .bind = GaugeValue},
};

// The line never says 100: from there on, dots show that the work is being finished.
std::u16string ProgressLine(size_t percentage) {
  std::u16string line =
      LibFormat(u"%s%d%%", EngineText(Str::kProgressPrefix), std::min(percentage, kComplete - 1));
  if (percentage >= kComplete) {
    OpenProgressBox& progress = GuiSession().progress_box;
    line.append(progress.dots, u'.');
    progress.dots = (progress.dots + 1) % (kMostDots + 1);
  }
  return line;
}

void ShowPointer(bool shown) {
  CDesktop::Instance().GetCursor()->GetView()->SetVisible(shown);
  if (const CPointerDevice* pointer = GuiGetPointerDevice()) {
    PointerDeviceProtocol& device = pointer->GetProtocol();
    device.SetCursorOwner(&device, shown ? kPointerCursorDrawnByCaller : kPointerCursorHidden);
  }
}

void Draw(size_t percentage) {
  OpenProgressBox& progress = GuiSession().progress_box;
  progress.shown_percentage = std::min(percentage, kComplete);
  GuiItemTreeInvalidate(GuiItemFindById(GuiSession().GuiProgressBoxRoot, kGauge));
  GuiItemTreeShow(GuiSession().GuiProgressBoxRoot);
  GuiExchangeRunningDialog(&progress.running);
  GuiRedraw();
}

}  // namespace

void GuiProgressBoxBuild() { GuiScreenBuild(GuiSession().GuiProgressBoxRoot, kProgressBox); }

void GuiProgressBoxSetTexts(std::u16string_view title, std::u16string_view message,
                            std::u16string_view progress) {
  GuiItemSetText(GuiItemFindById(GuiSession().GuiProgressBoxRoot, kTitle), title);
  GuiItemSetText(GuiItemFindById(GuiSession().GuiProgressBoxRoot, kMessage), message);
  GuiItemSetText(GuiItemFindById(GuiSession().GuiProgressBoxRoot, kProgress), progress);
}

void GuiProgressBox(ProgressBoxOperation operation, std::u16string_view title,
                    std::u16string_view message, size_t percentage) {
  switch (operation) {
    case ProgressBoxOperation::kOpen:
      ShowPointer(false);
      GuiProgressBoxSetTexts(title, message, {});
      return Draw(percentage);
    case ProgressBoxOperation::kUpdate:
      GuiProgressBoxSetTexts(title, message, ProgressLine(percentage));
      return Draw(percentage);
    case ProgressBoxOperation::kClose:
      ShowPointer(true);
      GuiExchangeRunningDialog(nullptr);
      GuiItemTreeDetachControls(GuiSession().GuiProgressBoxRoot);
      return GuiShowCurrentScreen();
  }
}

EFI_STATUS GuiProgressBoxService(ProgressBoxOperation operation, const char16_t* title,
                                 const char16_t* message, const char16_t*, size_t percentage,
                                 void**, DialogKeyEntry* key) {
  if (!CDesktop::Instance().IsOpen()) return EFI_NOT_READY;
  if (operation == ProgressBoxOperation::kUpdate && !key) return EFI_UNSUPPORTED;
  GuiProgressBox(operation, title ? title : u"", message ? message : u"", percentage);
  return EFI_SUCCESS;
}
