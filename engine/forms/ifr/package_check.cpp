#include "engine/forms/ifr/package_check.h"

#include "engine/forms/ifr/ifr_op.h"

namespace {

size_t DefaultLength(const IfrOp& op) {
  // With a scope, the value may be an expression inside it.
  const size_t value = op.OpensScope() ? 0 : IfrTypeSize(op.As<EFI_IFR_DEFAULT>().Type);
  return sizeof(EFI_IFR_DEFAULT) + value;
}

// The least length that holds the fields which the engine reads from this opcode.
size_t RequiredLength(const IfrOp& op) {
  constexpr size_t kHeader = sizeof(EFI_IFR_OP_HEADER);
  constexpr size_t kRangeFields = 3;
  switch (op.Code()) {
    case EFI_IFR_FORM_SET_OP:
      return offsetof(EFI_IFR_FORM_SET, ClassGuid);
    case EFI_IFR_FORM_OP:
      return sizeof(EFI_IFR_FORM);
    case EFI_IFR_FORM_MAP_OP:
      return sizeof(EFI_IFR_FORM_MAP) + sizeof(EFI_IFR_FORM_MAP_METHOD);
    case EFI_IFR_VARSTORE_OP:
      return sizeof(EFI_IFR_VARSTORE);
    case EFI_IFR_VARSTORE_NAME_VALUE_OP:
      return sizeof(EFI_IFR_VARSTORE_NAME_VALUE);
    case EFI_IFR_VARSTORE_EFI_OP:
      return offsetof(EFI_IFR_VARSTORE_EFI, Size);
    case EFI_IFR_VARSTORE_DEVICE_OP:
      return sizeof(EFI_IFR_VARSTORE_DEVICE);
    case EFI_IFR_SUBTITLE_OP:
      return offsetof(EFI_IFR_SUBTITLE, Flags);
    case EFI_IFR_TEXT_OP:
      return sizeof(EFI_IFR_TEXT);
    case EFI_IFR_RESET_BUTTON_OP:
      return sizeof(EFI_IFR_RESET_BUTTON);
    case EFI_IFR_ONE_OF_OP:
      return sizeof(EFI_IFR_ONE_OF);
    case EFI_IFR_NUMERIC_OP:
      return sizeof(EFI_IFR_NUMERIC) +
             kRangeFields * IfrTypeSize(op.As<EFI_IFR_NUMERIC>().Flags & EFI_IFR_NUMERIC_SIZE);
    case EFI_IFR_CHECKBOX_OP:
      return sizeof(EFI_IFR_CHECKBOX);
    case EFI_IFR_DATE_OP:
    case EFI_IFR_TIME_OP:
      return sizeof(EFI_IFR_DATE);
    case EFI_IFR_PASSWORD_OP:
      return sizeof(EFI_IFR_PASSWORD);
    case EFI_IFR_STRING_OP:
      return offsetof(EFI_IFR_STRING, Flags);
    case EFI_IFR_ORDERED_LIST_OP:
      return offsetof(EFI_IFR_ORDERED_LIST, Flags);
    case EFI_IFR_ACTION_OP:
    case EFI_IFR_REF_OP:
      return sizeof(EFI_IFR_QUESTION);
    case EFI_IFR_ONE_OF_OPTION_OP:
      return sizeof(EFI_IFR_ONE_OF_OPTION) + IfrTypeSize(op.As<EFI_IFR_ONE_OF_OPTION>().Type);
    case EFI_IFR_DEFAULT_OP:
      return DefaultLength(op);
    case EFI_IFR_INCONSISTENT_IF_OP:
    case EFI_IFR_NO_SUBMIT_IF_OP:
      return sizeof(EFI_IFR_INCONSISTENT_IF);
    case EFI_IFR_REFRESH_ID_OP:
    case EFI_IFR_GUID_OP:
      return sizeof(EFI_IFR_GUID);
    case EFI_IFR_EQ_ID_VAL_OP:
    case EFI_IFR_EQ_ID_ID_OP:
      return sizeof(EFI_IFR_EQ_ID_VAL);
    case EFI_IFR_EQ_ID_VAL_LIST_OP:
      return sizeof(EFI_IFR_EQ_ID_VAL_LIST) +
             op.As<EFI_IFR_EQ_ID_VAL_LIST>().ListLength * sizeof(uint16_t);
    case EFI_IFR_GET_OP:
    case EFI_IFR_SET_OP:
      return sizeof(EFI_IFR_GET);
    case EFI_IFR_REFRESH_OP:
    case EFI_IFR_RULE_OP:
    case EFI_IFR_RULE_REF_OP:
    case EFI_IFR_TO_STRING_OP:
    case EFI_IFR_FIND_OP:
    case EFI_IFR_SPAN_OP:
    case EFI_IFR_UINT8_OP:
      return kHeader + sizeof(uint8_t);
    case EFI_IFR_QUESTION_REF1_OP:
    case EFI_IFR_STRING_REF1_OP:
    case EFI_IFR_UINT16_OP:
      return kHeader + sizeof(uint16_t);
    case EFI_IFR_UINT32_OP:
      return kHeader + sizeof(uint32_t);
    case EFI_IFR_UINT64_OP:
      return kHeader + sizeof(uint64_t);
    default:
      return kHeader;
  }
}

// The opcode at `offset`, or null when it is cut off or too short.
const IfrOp* SoundOpcodeAt(ByteView package, size_t offset) {
  const auto header = LoadAs<EFI_IFR_OP_HEADER>(package, offset);
  if (!header || !RangeFits(offset, header->Length, package.size())) return nullptr;
  const IfrOp* op = IfrOp::At(&package[offset]);
  return op->Length() >= RequiredLength(*op) ? op : nullptr;
}

}  // namespace

EFI_STATUS IfrCheckPackage(ByteView package) {
  const auto header = LoadAs<EFI_HII_PACKAGE_HEADER>(package);
  if (!header || header->Type != EFI_HII_PACKAGE_FORMS) return EFI_UNSUPPORTED;
  if (header->Length > package.size()) return EFI_INVALID_PARAMETER;
  package = package.first(header->Length);

  size_t offset = sizeof *header;
  const IfrOp* formset = SoundOpcodeAt(package, offset);
  if (!formset || formset->Code() != EFI_IFR_FORM_SET_OP || !formset->OpensScope()) {
    return EFI_INVALID_PARAMETER;
  }

  size_t depth = 0;
  do {
    const IfrOp* op = SoundOpcodeAt(package, offset);
    if (!op) return EFI_INVALID_PARAMETER;
    if (op->OpensScope()) ++depth;
    if (op->Code() == EFI_IFR_END_OP) --depth;
    offset += op->Length();
  } while (depth > 0);
  return EFI_SUCCESS;
}
