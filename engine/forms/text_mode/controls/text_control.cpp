/*
 * Shows a static prompt with a second text beside it, or a horizontal rule for a separator. Both
 * strings are fetched anew for measuring and for drawing, so a changed text shows at the next
 * draw. The timer is the one action it handles.
 */
#include "engine/forms/text_mode/controls/text_control.h"

#include <algorithm>

#include "engine/core/hii/hii_strings.h"
#include "engine/forms/questions/accessors.h"
#include "engine/forms/ui/cell_text.h"

const ControlMethods TextControlMethods = {CreateControl<TextControl>};

namespace {

constexpr char16_t kRuleCell = u'─';

}  // namespace

EFI_STATUS TextControl::Initialize(const ControlRecord& record) {
  RETURN_IF_ERROR(ItemControl::Initialize(record));
  // Set after the base has initialized, so that the dimmed colour is the one that stays.
  foreground_ = kGrayedForeground;
  return EFI_SUCCESS;
}

// An absent string leaves the former one in place, whereas a present but empty one replaces it.
void TextControl::SetStrings(std::optional<std::u16string> prompt,
                             std::optional<std::u16string> second) {
  if (prompt) prompt_ = std::move(prompt);
  if (second) second_ = std::move(*second);
}

void TextControl::ReadStrings() {
  SetStrings(HiiGetStringById(record_.handle, record_.prompt),
             HiiGetStringById(record_.handle, IfrGetTextTwoId(record_.opcode)));
}

// Having no brackets, it may use one cell of the frame's margin.
size_t TextControl::SecondWidth(size_t width) const { return ValueWidth(width + 1); }

uint16_t TextControl::GetControlHeight(const FrameLayout& frame) {
  ReadStrings();
  // The two texts stand side by side, so the taller one decides: a prompt of 1 row and a second
  // text of 3 give 3.
  return std::max(PromptHeight(prompt_.value_or(u""), frame),
                  WrappedHeight(second_, SecondWidth(frame.ControlWidth())));
}

EFI_STATUS TextControl::DrawItem(uint8_t attribute) {
  ReadStrings();
  if (!prompt_) return EFI_UNSUPPORTED;
  // The rule is drawn only if the second text is empty too; otherwise the separator prompt is
  // drawn as ordinary text.
  if (*prompt_ == kSeparatorPrompt && second_.empty()) {
    DrawText(column_, width_, std::u16string(CellsLess(width_, 1), kRuleCell), attribute);
    return EFI_SUCCESS;
  }
  DrawPrompt(*prompt_, attribute);
  DrawText(ValueColumn(), SecondWidth(width_), second_, attribute);
  return EFI_SUCCESS;
}

EFI_STATUS TextControl::OnAction(ActionObject& action) {
  return action.IsTimer() ? RefreshText() : EFI_UNSUPPORTED;
}
