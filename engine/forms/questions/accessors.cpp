#include "engine/forms/questions/accessors.h"

#include "engine/core/variables/engine_variables.h"
#include "engine/forms/questions/options.h"

namespace {

// In the scope of a check box, asks for it to be drawn as a switch.
constexpr EFI_GUID kSwitchMarkerGuid = "7FDE1BF0-D936-4E50-AEF6-56A16D461CB6"_guid;

enum class RangeField { kMinimum, kMaximum, kStep };

bool Is(const IfrOp* op, uint8_t code) { return op && op->Code() == code; }

size_t NumericWidth(const IfrOp& op) {
  return IfrTypeSize(op.As<EFI_IFR_NUMERIC>().Flags & EFI_IFR_NUMERIC_SIZE);
}

uint64_t NumericRange(const IfrOp& op, RangeField field) {
  const size_t width = NumericWidth(op);
  return op.Number(sizeof(EFI_IFR_NUMERIC) + static_cast<size_t>(field) * width, width);
}

bool HasPrompt(const IfrOp* op) {
  return op && (op->IsQuestion() || op->Code() == EFI_IFR_RESET_BUTTON_OP);
}

}  // namespace

std::optional<ControlType> IfrGetControlType(const IfrOp& op) {
  // clang-format off
  switch (op.Code()) {
    case EFI_IFR_SUBTITLE_OP:        return ControlType::kSubtitle;
    case EFI_IFR_TEXT_OP:            return ControlType::kText;
    case EFI_IFR_ONE_OF_OP:          return ControlType::kOneOf;
    case EFI_IFR_CHECKBOX_OP:        return ControlType::kCheckBox;
    case EFI_IFR_NUMERIC_OP:         return ControlType::kNumeric;
    case EFI_IFR_PASSWORD_OP:        return ControlType::kPassword;
    case EFI_IFR_ACTION_OP:          return ControlType::kAction;
    case EFI_IFR_RESET_BUTTON_OP:    return ControlType::kResetButton;
    case EFI_IFR_REF_OP:             return ControlType::kLink;
    case EFI_IFR_DATE_OP:            return ControlType::kDate;
    case EFI_IFR_TIME_OP:            return ControlType::kTime;
    case EFI_IFR_STRING_OP:          return ControlType::kString;
    case EFI_IFR_ORDERED_LIST_OP:    return ControlType::kOrderedList;
    case EFI_IFR_RULE_OP:            return ControlType::kRule;
    case EFI_IFR_INCONSISTENT_IF_OP: return ControlType::kInconsistentIf;
    case EFI_IFR_NO_SUBMIT_IF_OP:    return ControlType::kNoSubmitIf;
    case EFI_IFR_LOCKED_OP:
    case EFI_IFR_MODAL_TAG_OP:       return ControlType::kPlaceholder;
    default:                         return std::nullopt;
  }
  // clang-format on
}

uint16_t IfrGetPromptId(const IfrOp* op) {
  return HasPrompt(op) ? op->As<EFI_IFR_QUESTION>().Question.Header.Prompt : 0;
}

uint16_t IfrGetHelpId(const IfrOp* op) {
  return HasPrompt(op) || Is(op, EFI_IFR_TEXT_OP) ? op->As<EFI_IFR_TEXT>().Statement.Help : 0;
}

uint16_t IfrGetTitleId(const IfrOp* op) {
  if (Is(op, EFI_IFR_FORM_OP)) return op->As<EFI_IFR_FORM>().FormTitle;
  if (Is(op, EFI_IFR_SUBTITLE_OP)) return op->As<EFI_IFR_SUBTITLE>().Statement.Prompt;
  if (Is(op, EFI_IFR_FORM_SET_OP)) return op->As<EFI_IFR_FORM_SET>().FormSetTitle;
  return 0;
}

uint16_t IfrGetTextTwoId(const IfrOp* op) {
  return Is(op, EFI_IFR_TEXT_OP) ? op->As<EFI_IFR_TEXT>().TextTwo : 0;
}

uint64_t IfrGetMinimum(const IfrOp* op) {
  if (Is(op, EFI_IFR_NUMERIC_OP)) return NumericRange(*op, RangeField::kMinimum);
  if (Is(op, EFI_IFR_PASSWORD_OP)) return op->As<EFI_IFR_PASSWORD>().MinSize;
  if (Is(op, EFI_IFR_STRING_OP)) return op->As<EFI_IFR_STRING>().MinSize;
  return 0;
}

uint64_t IfrGetMaximum(const IfrOp* op) {
  if (Is(op, EFI_IFR_NUMERIC_OP)) return NumericRange(*op, RangeField::kMaximum);
  if (Is(op, EFI_IFR_PASSWORD_OP)) return op->As<EFI_IFR_PASSWORD>().MaxSize;
  if (Is(op, EFI_IFR_STRING_OP)) return op->As<EFI_IFR_STRING>().MaxSize;
  return 0;
}

uint64_t IfrGetStep(const IfrOp* op) {
  return Is(op, EFI_IFR_NUMERIC_OP) ? NumericRange(*op, RangeField::kStep) : 0;
}

uint8_t IfrGetDisplayFormat(const IfrOp* op) {
  return Is(op, EFI_IFR_NUMERIC_OP) ? op->As<EFI_IFR_NUMERIC>().Flags & EFI_IFR_DISPLAY : 0;
}

uint16_t IfrGetDefaultStoreId(const IfrOp* op) {
  return Is(op, EFI_IFR_RESET_BUTTON_OP) ? op->As<EFI_IFR_RESET_BUTTON>().DefaultId : 0;
}

size_t IfrGetStorageWidth(const IfrOp* op) {
  if (!op) return 0;
  switch (op->Code()) {
    case EFI_IFR_ONE_OF_OP:
    case EFI_IFR_NUMERIC_OP:
      return NumericWidth(*op);
    case EFI_IFR_CHECKBOX_OP:
      return sizeof(bool);
    case EFI_IFR_PASSWORD_OP:
    case EFI_IFR_STRING_OP:
      return IfrGetMaximum(op) * sizeof(char16_t);
    case EFI_IFR_DATE_OP:
      return sizeof(EFI_HII_DATE);
    case EFI_IFR_TIME_OP:
      return sizeof(EFI_HII_TIME);
    default:
      return 0;
  }
}

size_t IfrGetDeclaredWidth(const IfrOp& op) {
  if (op.Code() != EFI_IFR_ORDERED_LIST_OP) return IfrGetStorageWidth(&op);
  const IfrOp* option = op.Descendants().Find(EFI_IFR_ONE_OF_OPTION_OP);
  return op.As<EFI_IFR_ORDERED_LIST>().MaxContainers * IfrGetOptionValueSize(option).size;
}

size_t ControlGetStorageWidth(const ControlRecord& control) {
  return control.opcode ? IfrGetDeclaredWidth(*control.opcode) : 0;
}

size_t ControlGetValueWidth(const ControlRecord& control) {
  switch (control.type) {
    case ControlType::kText:
      return sizeof(StringId);
    case ControlType::kDate:
      return sizeof(EFI_HII_DATE);
    case ControlType::kTime:
      return sizeof(EFI_HII_TIME);
    case ControlType::kOneOf:
    case ControlType::kCheckBox:
    case ControlType::kNumeric:
    case ControlType::kPassword:
    case ControlType::kString:
      return IfrGetStorageWidth(control.opcode);
    case ControlType::kOrderedList:
      return control.opcode ? control.opcode->As<EFI_IFR_ORDERED_LIST>().MaxContainers : 0;
    default:
      return 0;
  }
}

ControlType CheckboxGetControlType(const ControlRecord& control) {
  if (!control.opcode) return ControlType::kCheckBox;
  for (const IfrOp& op : control.opcode->Descendants()) {
    if (op.Code() != EFI_IFR_GUID_OP) continue;
    if (op.As<EFI_IFR_GUID>().Guid == kSwitchMarkerGuid) return ControlType::kSwitch;
  }
  return ControlType::kCheckBox;
}

bool PasswordControlIsEncoded(const ControlRecord& control) {
  return control.variable == EngineVarPassword || control.variable == EngineVarDriveSecurity;
}
