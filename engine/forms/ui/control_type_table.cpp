#include "engine/forms/ui/control_type_table.h"

#include "engine/core/engine_state.h"
#include "engine/core/variables/var_cache.h"
#include "engine/forms/passwords/password_control.h"
#include "engine/forms/passwords/password_questions.h"
#include "engine/forms/tables.h"
#include "engine/forms/text_mode/controls/command_controls.h"
#include "engine/forms/text_mode/controls/date_control.h"
#include "engine/forms/text_mode/controls/numeric_control.h"
#include "engine/forms/text_mode/controls/ordered_list_control.h"
#include "engine/forms/text_mode/controls/page_tab_control.h"
#include "engine/forms/text_mode/controls/submenu_control.h"
#include "engine/forms/text_mode/controls/text_control.h"
#include "engine/forms/text_mode/controls/time_control.h"
#include "engine/forms/text_mode/navigation.h"
#include "engine/forms/ui/string_control.h"
#include "engine/forms/ui/subtitle_control.h"

namespace {

constexpr ControlTypeRow ControlTypeTable[] = {
    {ControlType::kPageTabs, &PageTabControlMethods, PageTabChangeCallback},
    {ControlType::kLink, &SubmenuControlMethods, SubmenuGotoCallback},
    {ControlType::kCommandLine, &CommandItemControlMethods},
    {ControlType::kText, &TextControlMethods},
    {ControlType::kString, &StringControlMethods, ControlValueCallback},
    {ControlType::kDate, &RewritableControlMethods.DateControlMethods},
    {ControlType::kTime, &RewritableControlMethods.TimeControlMethods},
    {ControlType::kOneOf, &OptionPopupControlMethods, ControlValueCallback},
    {ControlType::kCheckBox, &OptionPopupControlMethods, ControlValueCallback},
    {ControlType::kSubtitle, &SubtitleControlMethods},
    {ControlType::kNumeric, &RewritableControlMethods.NumericControlMethods, ControlValueCallback},
    {ControlType::kOrderedList, &OrderedListControlMethods, ControlValueCallback},
    {ControlType::kPassword, &PasswordControlMethods, PasswordValueCallback},
    {ControlType::kAction, &ActionControlMethods},
    {ControlType::kResetButton, &ResetButtonControlMethods},
};

bool Concerns(const ControlCallbackData& data, ControlCallbackData::Kind kind) {
  return data.kind == kind && data.variable < EngineForms().VariableTable.size();
}

}  // namespace

std::unique_ptr<ControlBase> ControlTypeRow::Create() const {
  std::unique_ptr<ControlBase> control = methods->Create();
  if (control && callback) {
    control->SetCallback([callback = callback, &sender = *control](ControlCallbackData& data) {
      callback(sender, data);
    });
  }
  return control;
}

const ControlTypeRow* ControlTypeFind(ControlType type) {
  for (const ControlTypeRow& row : ControlTypeTable) {
    if (row.type == type) return &row;
  }
  return nullptr;
}

void ControlValueCallback(ControlBase& sender, ControlCallbackData& data) {
  if (!Concerns(data, ControlCallbackData::Kind::kValueChange)) return;
  if (sender.Record().Has(kControlResetRequired)) EngineVarCache().ResetRequiredFlag = true;
  data.result = VarCacheSetValue(data.variable, data.offset, data.value.size(), data.value.data());
}

void PasswordValueCallback(ControlBase& sender, ControlCallbackData& data) {
  if (!Concerns(data, ControlCallbackData::Kind::kPassword)) return;
  data.result = PasswordStore(sender.Record(), data.text);
}
