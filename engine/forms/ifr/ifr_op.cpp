#include "engine/forms/ifr/ifr_op.h"

const IfrOp* IfrRange::Find(uint8_t code) const {
  for (const IfrOp& op : *this) {
    if (op.Code() == code) return &op;
  }
  return nullptr;
}

uint64_t IfrOp::Number(size_t offset, size_t width) const {
  constexpr size_t kBitsPerByte = 8;
  const auto number = As<uint64_t>(offset);
  return width >= sizeof number ? number : number & ((uint64_t{1} << width * kBitsPerByte) - 1);
}

const IfrOp* IfrOp::NextSibling() const { return OpensScope() ? ScopeEnd()->Next() : Next(); }

const IfrOp* IfrOp::ScopeEnd() const {
  if (!OpensScope()) return Next();
  size_t depth = 1;
  for (const IfrOp* op = Next();; op = op->Next()) {
    if (op->OpensScope()) ++depth;
    if (op->Code() == EFI_IFR_END_OP && --depth == 0) return op;
  }
}

bool IfrOp::IsQuestion() const {
  switch (Code()) {
    case EFI_IFR_ONE_OF_OP:
    case EFI_IFR_CHECKBOX_OP:
    case EFI_IFR_NUMERIC_OP:
    case EFI_IFR_PASSWORD_OP:
    case EFI_IFR_ACTION_OP:
    case EFI_IFR_REF_OP:
    case EFI_IFR_DATE_OP:
    case EFI_IFR_TIME_OP:
    case EFI_IFR_STRING_OP:
    case EFI_IFR_ORDERED_LIST_OP:
      return true;
    default:
      return false;
  }
}

bool IfrOp::IsGuard() const {
  return Code() == EFI_IFR_SUPPRESS_IF_OP || Code() == EFI_IFR_GRAY_OUT_IF_OP ||
         Code() == EFI_IFR_DISABLE_IF_OP;
}

bool IfrOp::IsCheck() const {
  return Code() == EFI_IFR_INCONSISTENT_IF_OP || Code() == EFI_IFR_NO_SUBMIT_IF_OP;
}

bool IfrOp::IsExpression() const {
  const auto between = [this](uint8_t first, uint8_t last) {
    return Code() >= first && Code() <= last;
  };
  return between(EFI_IFR_EQ_ID_VAL_OP, EFI_IFR_NOT_OP) ||
         between(EFI_IFR_TO_LOWER_OP, EFI_IFR_MAP_OP) ||
         between(EFI_IFR_MATCH_OP, EFI_IFR_SET_OP) || between(EFI_IFR_EQUAL_OP, EFI_IFR_SPAN_OP) ||
         Code() == EFI_IFR_VERSION_OP || Code() == EFI_IFR_CATENATE_OP ||
         Code() == EFI_IFR_SECURITY_OP || Code() == EFI_IFR_MATCH2_OP;
}

size_t IfrTypeSize(uint8_t type) {
  switch (type) {
    case EFI_IFR_TYPE_NUM_SIZE_8:
    case EFI_IFR_TYPE_NUM_SIZE_16:
    case EFI_IFR_TYPE_NUM_SIZE_32:
    case EFI_IFR_TYPE_NUM_SIZE_64:
      return size_t{1} << type;
    case EFI_IFR_TYPE_BOOLEAN:
      return sizeof(bool);
    case EFI_IFR_TYPE_TIME:
      return sizeof(EFI_HII_TIME);
    case EFI_IFR_TYPE_DATE:
      return sizeof(EFI_HII_DATE);
    case EFI_IFR_TYPE_STRING:
      return sizeof(StringId);
    case EFI_IFR_TYPE_REF:
      return sizeof(EFI_HII_REF);
    default:
      return 0;
  }
}

size_t IfrConditionExprLength(const IfrOp* condition) {
  if (!condition->IsGuard() && !condition->IsCheck()) return 0;
  const IfrOp* end = condition->Next();
  while (end->IsExpression()) end = end->NextSibling();
  return end->Data() - condition->Data();
}

std::vector<const IfrOp*> IfrEnclosingScopes(const IfrOp* first, const IfrOp* target) {
  std::vector<const IfrOp*> open;
  for (const IfrOp& op : IfrRange(first, target, IfrRange::Step::kIntoScopes)) {
    if (op.OpensScope()) open.push_back(&op);
    if (op.Code() == EFI_IFR_END_OP && !open.empty()) open.pop_back();
  }
  return open;
}
