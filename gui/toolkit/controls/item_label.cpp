#include "gui/toolkit/controls/item_label.h"

#include "gui/toolkit/runtime/screen_scale.h"

CLabel* CreateItemLabel(CView* parent, TextVerticalAlign align, int32_t font_size) {
  CLabel* label = CreateComponent<CLabel>(parent);
  label->SetFontSize(GuiScaledY(font_size));
  label->SetVerticalAlign(align);
  label->GetView()->SetForegroundColor(kItemTextColor);
  return label;
}

void KeepToOneLine(CLabel& label) {
  label.SetMultiLine(false);
  label.SetWordWrap(false);
}

void ApplyItemFont(const CSetupItem& item, CLabel& label) {
  if (item.GetFont()) label.SetFontId(item.GetFont());
  if (item.GetFontSize() != 0) label.SetFontSize(item.GetFontSize());
}

void ShowTextColor(CLabel& label, uint32_t color) {
  if (color != 0) label.GetView()->SetForegroundColor(color);
}

void FitLabelWidth(const CSetupItem& item, CLabel& label) {
  CView* view = label.GetView();
  if (!view->GetAutoWidth()) view->SetWidth(item.GetContentView()->GetWidth());
}

void FitLabelHeight(const CSetupItem& item, CLabel& label) {
  CView* view = label.GetView();
  if (!view->GetAutoHeight()) view->SetHeight(item.GetContentView()->GetHeight());
}

void FitItemToLabel(CSetupItem& item, const CLabel& label) {
  const CView* text = label.GetView();
  const CView* content = item.GetContentView();
  const bool empty = label.GetText().empty();
  if (text->GetAutoHeight()) {
    const int32_t bottom = content->GetY() + text->GetHeight();
    item.GetView()->SetHeight(empty ? 0 : bottom + item.GetVerticalPadding());
  }
  if (text->GetAutoWidth()) {
    const int32_t right = content->GetX() + text->GetWidth();
    item.GetView()->SetWidth(empty ? 0 : right + item.GetHorizontalPadding());
  }
}
