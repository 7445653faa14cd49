#include "engine/forms/text_mode/controls/item_control.h"

#include "engine/core/hooks/hook_table.h"
#include "engine/core/screen/frame_helpers.h"
#include "engine/core/screen/screen_buffer.h"
#include "engine/core/screen/screen_style.h"
#include "engine/forms/questions/accessors.h"
#include "engine/forms/questions/callbacks.h"
#include "engine/forms/questions/values.h"
#include "engine/forms/text_mode/application.h"
#include "engine/forms/ui/cell_text.h"

EFI_STATUS ItemControl::Initialize(const ControlRecord& record) {
  RETURN_IF_ERROR(ControlBase::Initialize(record));
  if (record_.help == 0) record_.help = IfrGetHelpId(record.opcode);
  colours_ = HookGetColourScheme();
  foreground_ = colours_.unselected_foreground;
  background_ = colours_.unselected_background;
  value_offset_ = EngineTextScreen().CurrentScreenStyle.ValueOffset();
  refresh_.Start(record);
  return EFI_SUCCESS;
}

EFI_STATUS ItemControl::OnDraw() {
  const EFI_STATUS condition = DrawCondition();
  RETURN_IF_ERROR(condition);
  const uint8_t attribute = condition == kDrawnGrayedOut ? background_ | kGrayedForeground
                            : has_focus_                 ? FocusedAttribute()
                                                         : Attribute();
  RETURN_IF_ERROR(DrawItem(attribute));
  return condition;
}

uint8_t ItemControl::FocusedAttribute() const {
  return colours_.selected_background | colours_.selected_foreground;
}

uint8_t ItemControl::EditAttribute() const {
  return colours_.edit_background | colours_.edit_foreground;
}

size_t ItemControl::ValueWidth(size_t width) const { return CellsLess(width, value_offset_); }

void ItemControl::DrawPrompt(std::u16string_view prompt, uint8_t attribute) const {
  DrawText(column_, CellsLess(value_offset_, column_), prompt, attribute);
}

uint16_t ItemControl::PromptHeight(std::u16string_view prompt, const FrameLayout& frame) const {
  return WrappedHeight(prompt, CellsLess(value_offset_, frame.ControlColumn()));
}

uint16_t ItemControl::ControlGetPromptHeight(const FrameLayout& frame) const {
  return WrappedHeight(Prompt(), frame.ControlWidth());
}

ActionCode ItemControl::CodeOf(const ActionObject& action) const {
  return action.IsMouse() && !Contains(action.mouse) ? ActionCode::kNone : action.Code();
}

EFI_STATUS ItemControl::Refresh() {
  const PageObject* page =
      EngineForms().CurrentApplication ? EngineForms().CurrentApplication->CurrentPage() : nullptr;
  if (popup_open_ || (page && PageHasActiveControl(*page))) return EFI_UNSUPPORTED;
  return refresh_.Tick() ? ControlRefreshValue(record_) : EFI_UNSUPPORTED;
}

void ItemControl::StoreValue(ByteView value) {
  Report({.kind = ControlCallbackData::Kind::kValueChange,
          .variable = record_.variable,
          .offset = IfrGetVarOffset(record_),
          .value = value});
}

bool ItemControl::ReportValue(ByteView value) {
  const CallbackValues values = {.CallbackOldValue = CallbackSaveOldValue(record_)};
  StoreValue(value);
  return NotifyDriver(values);
}

bool ItemControl::NotifyDriver(const CallbackValues& values) {
  if (!record_.Has(kControlCallback)) return true;
  const ControlRecord question = record_;
  ControlInvokeCallback(question, question.question_id, EngineAction::kChanging, values);
  return Survives(question);
}

bool ItemControl::Survives(const ControlRecord& question) {
  if (!EngineForms().CurrentApplication) return true;
  const PageObject* page = EngineForms().CurrentApplication->Page(question.page_id);
  return page &&
         PageFindControlState(*page, question.question_id, question.opcode->Code(), question.key);
}
