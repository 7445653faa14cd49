#include "engine/forms/ui/popup_control.h"

#include "engine/core/hooks/hook_table.h"
#include "engine/core/screen/screen_buffer.h"
#include "engine/forms/ui/cell_text.h"

const ControlMethods PopupControlMethods = {CreateControl<PopupControl>};

namespace {

constexpr size_t kTitleStripRows = 2;  // Above the top border, which is the strip's third row.

}  // namespace

PopupControl::PopupControl(const ControlMethods& methods) : ControlBase(methods) {
  const ColourScheme colours = HookGetColourScheme();
  foreground_ = colours.popup_foreground;
  background_ = colours.popup_background;
}

void PopupControl::ShowModeless() {
  if (underlay_) underlay_->KeepLaterDrawing();
  Draw();
  if (underlay_) underlay_->NoteCovered();
}

void PopupControl::Erase() {
  if (underlay_) underlay_->Restore();
  underlay_.reset();
}

bool PopupControl::IsClickOutside(const ActionObject& action) const {
  const ActionCode code = action.Code();
  if (!action.IsMouse() || (code != ActionCode::kSelect && code != ActionCode::kClick)) {
    return false;
  }
  ActionMouseData mouse = action.mouse;
  if (body_text_ && mouse.row < row_) mouse.row += kTitleStripRows;
  return !Contains(mouse);
}

EFI_STATUS PopupControl::OnDraw() {
  if (!underlay_) underlay_.emplace();
  if (width_ > EngineTextScreen().ScreenColumns)
    width_ = static_cast<uint16_t>(EngineTextScreen().ScreenColumns - kScreenMargin);
  row_ = static_cast<uint16_t>(CellsLess(EngineTextScreen().ScreenRows, height_) / 2);
  column_ = static_cast<uint16_t>((EngineTextScreen().ScreenColumns - width_) / 2);

  const bool has_strip = body_text_ && row_ >= kTitleStripRows;
  if (has_strip) DrawTitleStrip();
  ScreenDrawWindow(Bounds(), Attribute(), /*shadow=*/true, /*frame=*/true);
  if (has_strip) {
    DrawSeparator(row_);
  } else if (wrap_title_ && StrCells(title_) + kPadding > width_) {
    size_t row = row_;
    for (const auto& line : StrWordWrap(title_, width_ - kPadding)) DrawCaption(row++, line);
  } else {
    DrawCaption(row_, title_);
  }
  if (body_text_ && !body_text_->empty()) DrawBodyText();
  return EFI_SUCCESS;
}

size_t PopupControl::InnerWidth() const { return CellsLess(width_, 2); }

void PopupControl::DrawSeparator(size_t row) const {
  ScreenDrawText(column_, row, Attribute(), u'├' + std::u16string(InnerWidth(), u'─') + u'┤');
}

void PopupControl::DrawCaption(size_t row, std::u16string_view text) const {
  if (text.empty()) return;
  const std::u16string caption = u' ' + Ellipsize(text, CellsLess(width_, kPadding)) + u' ';
  ScreenDrawText(column_ + CellsLess(width_, StrCells(caption)) / 2, row, Attribute(), caption);
}

void PopupControl::DrawTitleStrip() const {
  const ScreenRect box = Bounds();
  ScreenDrawWindow({box.left, box.top - kTitleStripRows, box.right, box.top}, Attribute(),
                   /*shadow=*/true, /*frame=*/true);
  DrawCaption(box.top - 1, title_);
}

void PopupControl::DrawBodyText() const {
  if (!body_text_) return;
  const ScreenRect box = Bounds();
  const std::vector<std::u16string> lines = SplitLines(*body_text_);
  ScreenDrawWindow({box.left, box.bottom, box.right, box.bottom + lines.size() + 1}, Attribute(),
                   /*shadow=*/true, /*frame=*/true);
  DrawSeparator(box.bottom);
  size_t row = box.bottom;
  for (const std::u16string& line : lines) {
    ScreenDrawTextAligned(Ellipsize(line, InnerWidth()), box.left + 1, box.right - 1, ++row,
                          Attribute(), ScreenAlignment::kCentre);
  }
}
