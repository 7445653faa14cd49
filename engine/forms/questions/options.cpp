#include "engine/forms/questions/options.h"

#include "engine/core/hii/hii_strings.h"
#include "engine/forms/questions/conditions.h"
#include "strings/forms.h"

namespace {

std::vector<const IfrOp*> OptionsOnOffer(const ControlRecord& control) {
  std::vector<const IfrOp*> options;
  if (!control.opcode) return options;

  const IfrOp* suppress = nullptr;
  const IfrOp* suppress_end = nullptr;
  for (const IfrOp& op : control.opcode->Descendants()) {
    if (suppress && &op >= suppress_end) suppress = nullptr;
    if (!suppress && op.Code() == EFI_IFR_SUPPRESS_IF_OP) {
      suppress = &op;
      suppress_end = op.ScopeEnd();
    }
    if (op.Code() == EFI_IFR_ONE_OF_OPTION_OP &&
        OptionEvalCondition(control, suppress, &op) != ControlCondResult::kSuppressed) {
      options.push_back(&op);
    }
  }
  return options;
}

}  // namespace

OptionList ControlGetOptionList(const ControlRecord& control) {
  OptionList list;
  list.strings = control.handle;
  if (!control.opcode) return list;

  const auto header = control.opcode->As<EFI_IFR_QUESTION>().Question;
  if (header.Flags & EFI_IFR_FLAG_CALLBACK) {
    list.has_callback = true;
    list.question_id = header.QuestionId;
  }
  if (control.opcode->Code() == EFI_IFR_CHECKBOX_OP) {
    list.strings = EngineHii().EngineHiiHandle;
    list.options = {{Str::kDisabled, 0}, {Str::kEnabled, 1}};
  } else {
    list.options = OptionListCollect(control);
  }
  return list;
}

std::vector<QuestionOption> OptionListCollect(const ControlRecord& control) {
  std::vector<QuestionOption> options;
  for (const IfrOp* op : OptionsOnOffer(control)) {
    const auto option = op->As<EFI_IFR_ONE_OF_OPTION>();
    options.push_back({option.Option, op->Number(sizeof option, IfrGetOptionValueSize(op).size)});
  }
  return options;
}

OptionValueSize ControlGetOptionValueSize(const ControlRecord& control) {
  const std::vector<const IfrOp*> options = OptionsOnOffer(control);
  return IfrGetOptionValueSize(options.empty() ? nullptr : options.front());
}

OptionValueSize IfrGetOptionValueSize(const IfrOp* option) {
  if (!option) return {};
  const uint8_t type = option->As<EFI_IFR_ONE_OF_OPTION>().Type;
  if (type > EFI_IFR_TYPE_NUM_SIZE_64) return {};
  return {type, IfrTypeSize(type)};
}
