#include "engine/forms/ifr/question_parser.h"

#include <optional>

#include "engine/core/hii/hii_strings.h"
#include "engine/forms/questions/accessors.h"
#include "engine/forms/questions/special_controls.h"
#include "engine/forms/questions/values.h"

namespace {

constexpr uint32_t kRefreshPeriodsPerSecond = 5;
constexpr uint32_t kLongestRefreshPeriod = 255;

void SetRefreshPeriod(ControlRecord& control, uint32_t period) {
  control.flags &= ~kControlRefreshPeriodMask;
  control.flags |= std::min(period, kLongestRefreshPeriod) << kControlRefreshPeriodShift;
}

void SetDefault(ControlRecord& control, uint16_t store, uint8_t type, ByteView raw) {
  const size_t width =
      control.IsLink() ? sizeof(EFI_HII_REF) : IfrGetDeclaredWidth(*control.opcode);
  if (width == 0) return;

  ControlDefault& defaults = control.defaults;
  defaults.standard.resize(width);
  defaults.manufacturing.resize(width);
  Bytes value = IfrDecodeTypedValue(control.handle, type, raw, width);
  if (store == EFI_HII_DEFAULT_CLASS_STANDARD) {
    defaults.standard = std::move(value);
  } else if (store == EFI_HII_DEFAULT_CLASS_MANUFACTURING) {
    defaults.manufacturing = std::move(value);
  } else {
    defaults.extra.push_back({store, std::move(value)});
  }
}

void ParseOption(ControlRecord& control, const IfrOp& op) {
  const auto option = op.As<EFI_IFR_ONE_OF_OPTION>();
  const ByteView value = op.Tail(sizeof option);
  if (option.Flags & EFI_IFR_OPTION_DEFAULT) {
    SetDefault(control, EFI_HII_DEFAULT_CLASS_STANDARD, option.Type, value);
  }
  if (option.Flags & EFI_IFR_OPTION_DEFAULT_MFG) {
    SetDefault(control, EFI_HII_DEFAULT_CLASS_MANUFACTURING, option.Type, value);
  }
}

// The integer that makes up the whole of a value expression, or null.
const IfrOp* LoneConstant(const IfrOp& value) {
  const IfrOp* first = value.Next();
  const bool is_integer = first->Code() >= EFI_IFR_UINT8_OP && first->Code() <= EFI_IFR_UINT64_OP;
  return is_integer && first->Next()->Code() == EFI_IFR_END_OP ? first : nullptr;
}

void ParseDefault(ControlRecord& control, const IfrOp& op) {
  const auto fields = op.As<EFI_IFR_DEFAULT>();
  const IfrOp* expression = op.Children().Find(EFI_IFR_VALUE_OP);
  if (!expression) {
    if (fields.Type != EFI_IFR_TYPE_OTHER) {
      SetDefault(control, fields.DefaultId, fields.Type, op.Tail(sizeof fields));
    }
  } else if (const IfrOp* constant = LoneConstant(*expression)) {
    SetDefault(control, fields.DefaultId, constant->Code() - EFI_IFR_UINT8_OP,
               constant->Tail(sizeof(EFI_IFR_OP_HEADER)));
  } else {
    control.flags |= kControlComputedDefault;
  }
}

void ParseCheckBoxDefaults(ControlRecord& control) {
  constexpr bool kChecked = true;
  const uint8_t flags = control.opcode->As<EFI_IFR_CHECKBOX>().Flags;
  if (flags & EFI_IFR_CHECKBOX_DEFAULT) {
    SetDefault(control, EFI_HII_DEFAULT_CLASS_STANDARD, EFI_IFR_TYPE_BOOLEAN, AsBytes(kChecked));
  }
  if (flags & EFI_IFR_CHECKBOX_DEFAULT_MFG) {
    SetDefault(control, EFI_HII_DEFAULT_CLASS_MANUFACTURING, EFI_IFR_TYPE_BOOLEAN,
               AsBytes(kChecked));
  }
}

void ParseQuestionOpcode(ControlRecord& control) {
  const auto header = control.opcode->As<EFI_IFR_QUESTION>().Question;
  control.question_id = header.QuestionId;
  if (header.Flags & EFI_IFR_FLAG_READ_ONLY) control.flags |= kControlReadOnly;
  if (header.Flags & EFI_IFR_FLAG_CALLBACK) control.flags |= kControlCallback;
  if (header.Flags & EFI_IFR_FLAG_RESET_REQUIRED) control.flags |= kControlResetRequired;

  switch (control.type) {
    case ControlType::kCheckBox:
      control.type = CheckboxGetControlType(control);
      ParseCheckBoxDefaults(control);
      break;
    case ControlType::kDate:
    case ControlType::kTime:
      if (DateTimeControlGetStorage(control) == DateTimeStorage::kClock) {
        SetRefreshPeriod(control, kRefreshPeriodsPerSecond);
      }
      break;
    case ControlType::kAction:
      if (SuppressIfGetEqValue(control.condition, control.opcode) == kPeriodicActionKey) {
        SetRefreshPeriod(control, 1);
      }
      break;
    default:
      break;
  }
}

void ParseScope(ControlRecord& control) {
  for (const IfrOp& op : control.opcode->Descendants()) {
    switch (op.Code()) {
      case EFI_IFR_ONE_OF_OPTION_OP:
        ParseOption(control, op);
        break;
      case EFI_IFR_DEFAULT_OP:
        ParseDefault(control, op);
        break;
      case EFI_IFR_LOCKED_OP:
        control.flags |= kControlReadOnly;
        break;
      case EFI_IFR_REFRESH_OP:
        SetRefreshPeriod(control,
                         op.As<EFI_IFR_REFRESH>().RefreshInterval * kRefreshPeriodsPerSecond);
        break;
      case EFI_IFR_REFRESH_ID_OP:
        control.flags |= kControlRefreshEvent;
        break;
      case EFI_IFR_VARSTORE_DEVICE_OP:
        control.device_path = op.As<EFI_IFR_VARSTORE_DEVICE>().DevicePath;
        break;
      default:
        break;
    }
  }
}

}  // namespace

void IfrParseQuestion(ControlRecord& control) {
  const IfrOp& op = *control.opcode;
  const bool is_statement = op.Code() == EFI_IFR_SUBTITLE_OP || op.Code() == EFI_IFR_TEXT_OP;
  control.prompt = is_statement ? op.As<EFI_IFR_TEXT>().Statement.Prompt : IfrGetPromptId(&op);
  control.help = IfrGetHelpId(&op);
  control.question_id = IfrGetDefaultStoreId(&op);
  if (op.IsQuestion()) ParseQuestionOpcode(control);
  // The scope of a subtitle holds other controls, not its own properties.
  if (op.Code() != EFI_IFR_SUBTITLE_OP) ParseScope(control);
}

Bytes IfrDecodeTypedValue(EFI_HII_HANDLE handle, uint8_t type, ByteView value, size_t width) {
  Bytes bytes;
  if (type == EFI_IFR_TYPE_STRING) {
    const std::u16string text = HiiText(handle, LoadAs<StringId>(value).value_or(0));
    bytes = ToBytes(AsBytes(text));
  } else {
    const size_t size = type == EFI_IFR_TYPE_BUFFER ? value.size() : IfrTypeSize(type);
    bytes = ToBytes(value.first(std::min(size, value.size())));
  }
  bytes.resize(width);
  return bytes;
}
