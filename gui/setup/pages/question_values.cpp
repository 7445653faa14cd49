#include "gui/setup/pages/question_values.h"

#include <algorithm>

#include "engine/core/hii/hii_strings.h"
#include "engine/core/lib/print.h"
#include "engine/core/variables/var_cache.h"
#include "engine/forms/questions/accessors.h"
#include "engine/forms/questions/conditions.h"
#include "engine/forms/questions/options.h"
#include "engine/forms/questions/values.h"
#include "gui/setup/pages/dynamic_lists.h"

namespace {

std::u16string ControlText(const ControlRecord& control, StringId id) {
  return control.handle && id != 0 ? HiiText(control.handle, id) : std::u16string();
}

std::optional<uint16_t> FindOption(const OptionVector& options, uint64_t value) {
  const auto option = std::find(options.begin(), options.end(), value);
  if (option == options.end()) return std::nullopt;
  return option - options.begin();
}

// Gives a question whose value is none of its options its default or, failing that, the smallest.
uint16_t RepairOneOf(const ControlRecord& control, const OptionVector& options) {
  if (control.defaults.Width() != 0) {
    const uint64_t standard = ItemValue(control.defaults.standard).AsInteger();
    const std::optional<uint16_t> index = FindOption(options, standard);
    if (index && !EFI_ERROR(ControlSetNumber(control, standard))) return *index;
  }
  const auto smallest = std::min_element(options.begin(), options.end());
  ControlSetNumber(control, *smallest);
  return smallest - options.begin();
}

ItemValue OneOfIndex(GuiItem& item) {
  const ControlRecord& control = *item.control;
  const ControlCondResult condition = ControlEvalCondition(control);
  if (condition != ControlCondResult::kNone && condition != ControlCondResult::kGrayedOut)
    return {};

  GuiItemLoadOptions(item);
  // The lists that delete an option are commands, and always rest on their first line.
  if (item.options.empty() || control.variable == EngineVarDeleteBootOption ||
      control.variable == EngineVarDeleteDriverOption) {
    return ItemValue::FromInteger(0);
  }
  if (const auto index = FindOption(item.options, ControlGetNumber(control))) {
    return ItemValue::FromInteger(*index);
  }
  // Writing to one position of an order would rearrange the others.
  const bool is_order =
      control.variable == EngineVarBootOrder || control.variable == EngineVarDriverOrder;
  return ItemValue::FromInteger(is_order ? 0 : RepairOneOf(control, item.options));
}

ItemOptionList OneOfTexts(GuiItem& item) {
  const OptionList source = ControlGetOptionList(*item.control);
  ItemOptionList list;
  for (const QuestionOption& option : source.options) {
    list.options.push_back({HiiText(source.strings, option.prompt)});
  }
  return list;
}

ItemNumericRange NumericRange(const ControlRecord& control) {
  const auto base = static_cast<NumericDisplayBase>(IfrGetDisplayFormat(control.opcode));
  const size_t unused_bits = 64 - 8 * std::clamp<size_t>(ControlGetStorageWidth(control), 1, 8);
  const auto extend = [&](uint64_t bound) -> uint64_t {
    if (base != NumericDisplayBase::kSignedDecimal) return bound;
    return static_cast<int64_t>(bound << unused_bits) >> unused_bits;
  };
  return {.minimum = extend(IfrGetMinimum(control.opcode)),
          .maximum = extend(IfrGetMaximum(control.opcode)),
          .step = IfrGetStep(control.opcode),
          .base = base};
}

}  // namespace

StringId GuiControlPromptId(const ControlRecord& control) {
  if (control.prompt != 0) return control.prompt;
  const StringId title = IfrGetTitleId(control.opcode);
  return title != 0 ? title : IfrGetPromptId(control.opcode);
}

std::u16string GuiControlPrompt(const ControlRecord& control) {
  return ControlText(control, GuiControlPromptId(control));
}

std::u16string GuiControlHelp(const ControlRecord& control) {
  return ControlText(control, control.help);
}

std::u16string GuiItemPrompt(const GuiItem& item) {
  const ListEntry* entry = item.list_entry.get();
  if (entry && entry->title) return *entry->title;
  const std::u16string prompt = GuiControlPrompt(*item.control);
  const bool numbered = entry && entry->control.type == ControlType::kOneOf;
  return numbered ? LibFormat(prompt, entry->number) : prompt;
}

std::u16string GuiItemHelp(const GuiItem& item) {
  const ListEntry* entry = item.list_entry.get();
  return entry && entry->help ? *entry->help : GuiControlHelp(*item.control);
}

ItemState GuiControlCondition(const ControlRecord& control) {
  switch (ControlEvalCondition(control)) {
    case ControlCondResult::kSuppressed:
      return ItemState::kHidden;
    case ControlCondResult::kGrayedOut:
      return ItemState::kDisabled;
    default:
      return ItemState::kNormal;
  }
}

ItemState GuiControlState(const ControlRecord& control) {
  const ItemState state = GuiControlCondition(control);
  return state == ItemState::kNormal && control.Has(kControlReadOnly) ? ItemState::kDisabled
                                                                      : state;
}

ItemValue GuiQuestionGetValue(GuiItem& item) {
  const ControlRecord& control = *item.control;
  switch (control.type) {
    case ControlType::kText:
      return ItemValue::FromText(ControlText(control, IfrGetTextTwoId(control.opcode)));
    case ControlType::kDate:
    case ControlType::kTime: {
      EFI_TIME time{};
      if (EFI_ERROR(DateTimeControlGetValue(control, &time))) return {};
      return ItemValue::FromTime(time);
    }
    case ControlType::kOneOf:
      return OneOfIndex(item);
    case ControlType::kCheckBox:
    case ControlType::kSwitch:
    case ControlType::kNumeric:
    case ControlType::kString: {
      const std::optional<Bytes> value = ControlGetValue(control);
      return ItemValue(value ? *value : Bytes(ControlGetStorageWidth(control)));
    }
    case ControlType::kPassword:
      return ItemValue::FromText({});
    default:
      return {};
  }
}

ItemOptionRecord GuiQuestionBuildOptionData(GuiItem& item) {
  const ControlRecord& control = *item.control;
  switch (control.type) {
    case ControlType::kOneOf:
      return OneOfTexts(item);
    case ControlType::kNumeric:
      return NumericRange(control);
    case ControlType::kString:
    case ControlType::kPassword:
      return ItemTextLimits{.min_length = static_cast<uint16_t>(IfrGetMinimum(control.opcode)),
                            .max_length = static_cast<uint16_t>(IfrGetMaximum(control.opcode))};
    default:
      return {};
  }
}

void GuiItemLoadOptions(GuiItem& item) {
  item.options.clear();
  for (const QuestionOption& option : ControlGetOptionList(*item.control).options) {
    item.options.push_back(option.value);
  }
}
