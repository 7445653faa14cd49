#include "gui/toolkit/text/label.h"

#include <algorithm>

#include "gui/toolkit/text/font_table.h"
#include "gui/toolkit/views/view.h"
#include "platform/kit/typeface.h"

namespace {

// Added to the height of a label that sizes itself, for descenders and accents.
constexpr int kHeightAllowance = 4;

// How much of the shadow margin stays clear of the shadow's offset.
constexpr int kShadowClearance = 2;

// Whether the label chooses its own width; one that chooses both wraps at its parent's width.
bool FitsWidth(const CView& view) {
  return view.GetAutoSize() || (view.GetAutoWidth() && !view.GetAutoHeight());
}

// How far the first glyph's ink reaches left of its pen, as a J's hook does, in whole pixels. A
// label as wide as its text adds that much on either side, where the hook would be cut off.
int LeadingOverhang(std::u16string_view text, const kit::Paint& paint) {
  if (text.empty() || !paint.typeface) return 0;
  const char32_t first = kit::TakeCharacter(text);
  return std::max(0, -paint.typeface->FindGlyph(first, paint.text_size).image.bounds.left);
}

// A label that is as high as its text keeps up to half of its allowance above a top-aligned text,
// where the accents of capitals rise past the font's ascent (centred text has that room already),
// but no more than the last line's descenders leave free below it.
int AccentRoom(const kit::Paint& paint, float line_advance) {
  const kit::FontMetrics metrics = kit::GetFontMetrics(paint);
  const float spare = kHeightAllowance + line_advance - (metrics.descent - metrics.ascent);
  return std::clamp(static_cast<int>(spare), 0, kHeightAllowance / 2);
}

CTextLayout::Mode ModeOf(bool multi_line, bool word_wrap) {
  using enum CTextLayout::Mode;
  if (multi_line) return word_wrap ? kWrapAtWords : kWrapAtCharacters;
  return word_wrap ? kOneLineAtWord : kOneLineAtCharacter;
}

}  // namespace

CLabel::CLabel(CView* parent) {
  SetClassId(&kClassId);
  CreateView(parent)->SetHasContent(true);
}

void CLabel::SetText(std::u16string_view text) {
  if (text.empty() && text_.empty()) return;
  if (text != text_) {
    text_ = text;
    layout_.SetText(text_);
    Redraw();
  }
  SizeViewToText();
}

int CLabel::MeasureText(std::u16string_view text) const {
  return TextMeasureWidth(text, MakePaint());
}

std::vector<CTextLayout::PlacedCharacter> CLabel::PlaceText() const {
  const CView* view = GetView();
  if (text_.empty() || !view) return {};
  return layout_.Place(MakeFormat(view->GetWidth(), view->GetHeight()), MakePaint());
}

void CLabel::Draw(kit::Canvas& canvas) {
  if (text_.empty()) return;
  const CView& view = *GetView();
  const CTextLayout::Format format = MakeFormat(view.GetWidth(), view.GetHeight());
  if (view.GetShadow()) DrawShadow(canvas, format);

  kit::Paint paint = MakePaint();
  paint.color = view.GetForegroundColor();
  if (glow_enabled_) paint.blur = {static_cast<float>(glow_radius_), view.GetGlowStyle()};
  layout_.Draw(canvas, format, paint);
}

void CLabel::Redraw() {
  if (CView* view = GetView()) view->MarkDirty();
}

void CLabel::SizeViewToText() {
  CView* view = GetView();
  if (!view) return;
  const bool fits_height = view->GetAutoSize() || view->GetAutoHeight();
  const bool fits_width = FitsWidth(*view);
  const int shadow_room = view->GetShadow() ? 2 * shadow_margin_ : 0;
  const kit::Paint paint = MakePaint();

  if (fits_height) {
    // A label that also chooses its width wraps at its parent's.
    const CView* room = view->GetAutoSize() && view->GetParent() ? view->GetParent() : view;
    const float text_height = layout_.GetTextHeight(MakeFormat(room->GetWidth(), 0), paint);
    const int height =
        static_cast<int>(text_height) + 2 * vertical_padding_ + kHeightAllowance + shadow_room;
    if (height != view->GetHeight()) view->SetHeight(height);
  }
  if (fits_width) {
    const std::u16string_view text = layout_.GetStrippedText();
    const int text_width = TextMeasureWidth(text, paint) + 2 * LeadingOverhang(text, paint);
    const int width = text_width + 2 * horizontal_padding_ + right_indent_ + shadow_room;
    if (width != view->GetWidth()) view->SetWidth(width);
  }
}

void CLabel::DrawShadow(kit::Canvas& canvas, CTextLayout::Format format) const {
  const auto offset = static_cast<float>(shadow_margin_ - kShadowClearance);
  format.box = format.box.Offset(offset, offset);
  format.frame = format.frame.Offset(offset, offset);
  kit::Paint paint = MakePaint();
  paint.color = shadow_color_;
  paint.blur = {.radius = offset};
  layout_.Draw(canvas, format, paint, CTextLayout::Escapes::kIgnore);
}

kit::Paint CLabel::MakePaint() const {
  kit::Paint paint{.anti_alias = true, .typeface = GuiFindTypeface(font_id_)};
  if (font_size_ > 0) paint.text_size = static_cast<float>(font_size_);
  return paint;
}

CTextLayout::Format CLabel::MakeFormat(int width, int height) const {
  const CView* view = GetView();
  const bool fits_height = view && (view->GetAutoSize() || view->GetAutoHeight());
  const kit::Paint paint = MakePaint();
  const float advance = paint.text_size * line_spacing_factor_ + line_spacing_extra_;
  const int accent_room =
      fits_height && vertical_align_ == TextVerticalAlign::kTop ? AccentRoom(paint, advance) : 0;
  const int hook_room = view && FitsWidth(*view) && horizontal_align_ == TextHorizontalAlign::kLeft
                            ? LeadingOverhang(layout_.GetStrippedText(), paint)
                            : 0;
  return {.box = kit::Rect::FromXywh(left_indent_ + horizontal_padding_ + hook_room,
                                     vertical_padding_ + accent_room,
                                     width - 2 * horizontal_padding_ - right_indent_,
                                     height - 2 * vertical_padding_ - accent_room),
          .mode = ModeOf(multi_line_, word_wrap_),
          .vertical_align = vertical_align_,
          .horizontal_align = horizontal_align_,
          .frame = kit::Rect::FromSize(width, height),
          .line_spacing_factor = line_spacing_factor_,
          .line_spacing_extra = line_spacing_extra_};
}
