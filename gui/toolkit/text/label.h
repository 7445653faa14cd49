#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gui/toolkit/text/text_layout.h"
#include "gui/toolkit/views/component.h"
#include "platform/uefi/types.h"

// Text in a view of its own. The view supplies the colour (its foreground), the shadow flag and the
// glow style, and follows the size of the text when one of its auto-size flags is set.
//
// Only SetText resizes the view, so set the other properties first.
class CLabel : public CComponent {
 public:
  static constexpr ClassId kClassId{u"CLabel"};
  // Pixels between one line and the next, beyond the font size.
  static constexpr float kDefaultLineSpacingExtra = 4;

  explicit CLabel(CView* parent);

  // Keeps a copy. The text may hold colour escapes.
  void SetText(std::u16string_view text);
  const std::u16string& GetText() const { return text_; }
  // The text as it is shown: without its colour escapes.
  std::u16string_view GetShownText() const { return layout_.GetStrippedText(); }

  // In pixels; 0 or less selects the kit's default size.
  void SetFontSize(int size) { Change(font_size_, size); }
  int GetFontSize() const { return font_size_; }
  // None, or an id that is not in GuiFontTable, selects the table's first font.
  void SetFontId(const std::optional<EFI_GUID>& id) { Change(font_id_, id); }

  TextVerticalAlign GetVerticalAlign() const { return vertical_align_; }
  void SetVerticalAlign(TextVerticalAlign align) { Change(vertical_align_, align); }
  void SetHorizontalAlign(TextHorizontalAlign align) { Change(horizontal_align_, align); }
  void SetMultiLine(bool multi_line) { Change(multi_line_, multi_line); }
  void SetWordWrap(bool word_wrap) { Change(word_wrap_, word_wrap); }
  // A line advances by font size * factor + extra.
  void SetLineSpacingFactor(float factor) { Change(line_spacing_factor_, factor); }
  void SetLineSpacingExtra(float extra) { Change(line_spacing_extra_, extra); }

  void SetHorizontalPadding(int padding) { Change(horizontal_padding_, padding); }
  void SetVerticalPadding(int padding) { Change(vertical_padding_, padding); }
  void SetLeftIndent(int indent) { Change(left_indent_, indent); }
  void SetRightIndent(int indent) { Change(right_indent_, indent); }

  void SetGlowEnabled(bool enabled) { Change(glow_enabled_, enabled); }
  void SetGlowRadius(int radius) { Change(glow_radius_, radius); }
  void SetShadowMargin(int margin) { Change(shadow_margin_, margin); }
  void SetShadowColor(kit::Color color) { Change(shadow_color_, color); }

  // The width of `text` on one line in this label's font.
  int MeasureText(std::u16string_view text) const;
  // The font and size that the text is drawn in.
  kit::Paint GetTextPaint() const { return MakePaint(); }
  // Where Draw puts each character of the text, in the view's coordinates.
  std::vector<CTextLayout::PlacedCharacter> PlaceText() const;

  void Draw(kit::Canvas& canvas) override;

 private:
  template <typename T>
  void Change(T& property, const T& value) {
    if (property == value) return;
    property = value;
    Redraw();
  }

  void Redraw();
  void SizeViewToText();
  void DrawShadow(kit::Canvas& canvas, CTextLayout::Format format) const;
  kit::Paint MakePaint() const;
  CTextLayout::Format MakeFormat(int width, int height) const;

  std::u16string text_;
  CTextLayout layout_;

  int font_size_ = 18;
  std::optional<EFI_GUID> font_id_;
  TextVerticalAlign vertical_align_ = TextVerticalAlign::kCenter;
  TextHorizontalAlign horizontal_align_ = TextHorizontalAlign::kLeft;
  bool multi_line_ = true;
  bool word_wrap_ = true;
  float line_spacing_factor_ = 1;
  float line_spacing_extra_ = kDefaultLineSpacingExtra;

  int horizontal_padding_ = 0;
  int vertical_padding_ = 0;
  int left_indent_ = 0;
  int right_indent_ = 0;

  bool glow_enabled_ = false;
  int glow_radius_ = 0;
  int shadow_margin_ = 4;
  kit::Color shadow_color_ = kit::kBlack;
};
