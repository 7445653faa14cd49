#include "tests/support/screen_fit.h"

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <tuple>

#include "gui/toolkit/controls/button.h"
#include "gui/toolkit/text/label.h"
#include "gui/toolkit/views/desktop.h"
#include "gui/toolkit/views/view.h"
#include "platform/kit/typeface.h"

namespace {

// A pixel that a glyph covers less than this much is the edge of its smoothing, not its ink.
constexpr uint8_t kInkCoverage = 0x40;
constexpr uint32_t kOpaqueAlpha = 0xFF000000;

bool IsBlank(char32_t character) { return character <= U' '; }

std::string Utf8(std::u16string_view text) {
  std::string out;
  for (std::u16string_view rest = text; !rest.empty();) {
    const char32_t c = kit::TakeCharacter(rest);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

// A text on the screen, in the order in which the compositor draws it.
struct ShownText {
  const CView* view;
  const CLabel* label;
  size_t order;
  size_t layer;       // The desktop's child that it belongs to.
  kit::IntRect clip;  // What its clipping ancestors leave of the screen.
  kit::IntRect ink;   // All of its lines.
  std::vector<kit::IntRect> lines;
};

// A view that hides what was drawn before it wherever it lies.
struct Cover {
  kit::IntRect area;
  size_t order;
  size_t layer;
};

// A button with a frame, and the texts inside it.
struct FramedButton {
  const CView* view;
  kit::IntRect frame;
};

class Walk {
 public:
  void Visit(const CView& view, kit::IntRect clip, size_t layer) {
    if (!view.GetVisible() || view.GetAlpha() == 0) return;
    const kit::IntRect bounds = view.GetPixelBounds();
    const size_t order = next_order_++;
    CComponent* component = view.GetComponent();
    // A row that a list has scrolled out of sight is looked at too, but for the place that it
    // would share with others when it is in sight.
    const bool across_clip = bounds.left < clip.right && clip.left < bounds.right;
    if (component && component->As<CLabel>() && across_clip) {
      AddText(view, *component->As<CLabel>(), order, layer, clip);
    }
    if (component && component->As<CButton>() && view.GetBordered()) {
      const int inset = component->As<CButton>()->GetFrameInset();
      buttons_.push_back({&view, bounds.Inset(inset)});
    }
    const kit::IntRect inner = view.GetClipChildren() ? bounds.Intersection(clip) : clip;
    for (const CView* child : view.GetChildren()) Visit(*child, inner, layer);
    if (view.GetOpaque() || (view.GetBackgroundColor() & kOpaqueAlpha) == kOpaqueAlpha) {
      covers_.push_back({bounds.Intersection(clip), order, layer});
    }
  }

  std::vector<TextFault> Faults() {
    for (const ShownText& text : texts_) CheckOverlaps(text);
    for (const FramedButton& button : buttons_) CheckPadding(button);
    return std::move(faults_);
  }

 private:
  using GlyphKey = std::tuple<const kit::Typeface*, char32_t, float>;

  // Where a glyph's ink lies, relative to its pen position.
  kit::IntRect InkOf(const kit::Typeface& typeface, char32_t character, float size) {
    const GlyphKey key{&typeface, character, size};
    if (const auto found = known_ink_.find(key); found != known_ink_.end()) return found->second;

    const kit::Mask& mask = typeface.FindGlyph(character, size).image;
    kit::IntRect ink;
    for (int y = mask.bounds.top; y < mask.bounds.bottom; ++y) {
      for (int x = mask.bounds.left; x < mask.bounds.right; ++x) {
        if (*mask.At(x, y) >= kInkCoverage) ink = ink.Union(kit::IntRect::FromXywh(x, y, 1, 1));
      }
    }
    return known_ink_[key] = ink;
  }

  void AddText(const CView& view, const CLabel& label, size_t order, size_t layer,
               kit::IntRect clip) {
    const std::u16string text(label.GetShownText());
    if (text.empty()) return;
    const kit::Paint paint = label.GetTextPaint();
    const kit::IntRect bounds = view.GetPixelBounds();
    if (!paint.typeface) return Report("no font", text, bounds, {});

    ShownText shown{&view, &label, order, layer, clip, {}, {}};
    size_t placed_ink = 0;
    for (const CTextLayout::PlacedCharacter& placed : label.PlaceText()) {
      if (IsBlank(placed.character)) continue;
      ++placed_ink;
      const kit::IntRect ink = InkOf(*paint.typeface, placed.character, paint.text_size)
                                   .Offset(kit::RoundToPixel(placed.pen.x) + view.GetScreenX(),
                                           kit::RoundToPixel(placed.pen.y) + view.GetScreenY());
      if (shown.lines.size() <= placed.line) shown.lines.resize(placed.line + 1);
      shown.lines[placed.line] = shown.lines[placed.line].Union(ink);
      shown.ink = shown.ink.Union(ink);
    }

    std::u16string missing;
    size_t characters = 0;
    for (std::u16string_view rest = text; !rest.empty();) {
      const char32_t character = kit::TakeCharacter(rest);
      if (IsBlank(character)) continue;
      ++characters;
      if (!paint.typeface->HasCharacter(character) && character <= 0xFFFF) {
        missing.push_back(static_cast<char16_t>(character));
      }
    }
    if (!missing.empty()) Report("no glyph for \"" + Utf8(missing) + "\"", text, bounds, {});
    if (placed_ink < characters) {
      Report("cut: " + std::to_string(characters - placed_ink) + " characters not drawn", text,
             bounds, shown.ink);
    }
    if (!bounds.Contains(shown.ink)) {
      Report("drawn past its view", text, bounds, shown.ink);
      if (!bounds.Intersection(clip).IsEmpty()) texts_.push_back(std::move(shown));
      return;
    }
    // Rows that a list has scrolled half out of sight are cut at its edge on purpose; across the
    // text, a clipping ancestor cuts only what does not fit.
    const bool across = shown.ink.left < clip.left || shown.ink.right > clip.right;
    const bool wholly_in_view = clip.top <= bounds.top && bounds.bottom <= clip.bottom;
    if (across || (wholly_in_view && !clip.Contains(shown.ink))) {
      Report("cut by a clipping view", text, clip, shown.ink);
    }
    if (!bounds.Intersection(clip).IsEmpty()) texts_.push_back(std::move(shown));
  }

  // Against the texts drawn before it.
  void CheckOverlaps(const ShownText& upper) {
    for (const ShownText& lower : texts_) {
      if (lower.order >= upper.order) break;
      if (lower.layer != upper.layer) continue;
      for (const kit::IntRect& a : lower.lines) {
        for (const kit::IntRect& b : upper.lines) {
          const kit::IntRect shared =
              a.Intersection(b).Intersection(lower.clip).Intersection(upper.clip);
          if (shared.IsEmpty() || IsHidden(lower, shared)) continue;
          Report("over \"" + Utf8(lower.label->GetShownText()) + "\"",
                 std::u16string(upper.label->GetShownText()), a, b);
        }
      }
    }
  }

  // Whether a view drawn after `lower`, and so no ancestor of it, hides it there: then the two do
  // not meet on the screen, whether that view lies below `upper` or over both.
  bool IsHidden(const ShownText& lower, const kit::IntRect& shared) const {
    return std::ranges::any_of(covers_, [&](const Cover& cover) {
      return cover.layer == lower.layer && cover.order > lower.order && cover.area.Contains(shared);
    });
  }

  void CheckPadding(const FramedButton& button) {
    const kit::IntRect room = kit::IntRect{
        button.frame.left + kButtonTextPaddingX, button.frame.top + kButtonTextPaddingY,
        button.frame.right - kButtonTextPaddingX, button.frame.bottom - kButtonTextPaddingY};
    for (const ShownText& text : texts_) {
      if (!text.view->IsDescendantOf(button.view) || text.ink.IsEmpty()) continue;
      if (!room.Contains(text.ink)) {
        Report("touches its button's frame", std::u16string(text.label->GetShownText()),
               button.frame, text.ink);
      }
    }
  }

  void Report(std::string what, std::u16string_view text, kit::IntRect box, kit::IntRect ink) {
    faults_.push_back({std::move(what), std::u16string(text), box, ink});
  }

  size_t next_order_ = 0;
  std::vector<ShownText> texts_;
  std::vector<Cover> covers_;
  std::vector<FramedButton> buttons_;
  std::vector<TextFault> faults_;
  std::map<GlyphKey, kit::IntRect> known_ink_;  // For the life of one walk, as the fonts are.
};

std::string Describe(const kit::IntRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.Width()) +
         "x" + std::to_string(r.Height());
}

}  // namespace

std::vector<TextFault> FindTextFaults() {
  const CView* screen = CDesktop::Instance().GetScreenView();
  const CView* desktop = CDesktop::Instance().GetView();
  if (!screen || !desktop) return {};
  // What lies behind the screen or popup in front was looked at when it was in front itself.
  const CView* front = desktop->GetLastChild();
  while (front && !front->GetVisible()) front = front->GetPrevSibling();

  Walk walk;
  const kit::IntRect whole = screen->GetPixelBounds();
  size_t layer = 0;
  if (front) walk.Visit(*front, whole, layer++);
  for (const CView* child : screen->GetChildren()) {
    if (child != desktop) walk.Visit(*child, whole, layer++);
  }
  return walk.Faults();
}

std::string DescribeTextFaults(const std::vector<TextFault>& faults) {
  std::ostringstream out;
  for (const TextFault& fault : faults) {
    std::u16string text = fault.text;
    for (size_t at = 0; (at = text.find(u'\n', at)) != std::u16string::npos;) {
      text.replace(at, 1, u"\\n");
    }
    out << "  \"" << Utf8(text) << "\": " << fault.what << "; box " << Describe(fault.box);
    if (!fault.ink.IsEmpty()) out << ", text " << Describe(fault.ink);
    out << "\n";
  }
  return out.str();
}
