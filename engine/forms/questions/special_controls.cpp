#include "engine/forms/questions/special_controls.h"

#include "engine/forms/tables.h"

namespace {

// The comparison with which a suppress-if or gray-out-if begins, or null.
const IfrOp* FirstTest(const IfrOp& condition) {
  if (condition.Code() != EFI_IFR_SUPPRESS_IF_OP && condition.Code() != EFI_IFR_GRAY_OUT_IF_OP) {
    return nullptr;
  }
  const IfrOp* test = condition.Next();
  if (test->Code() == EFI_IFR_NOT_OP) test = test->Next();
  const bool compares =
      test->Code() == EFI_IFR_EQ_ID_VAL_OP || test->Code() == EFI_IFR_EQ_ID_VAL_LIST_OP;
  return compares ? test : nullptr;
}

const ControlRecord* TestedQuestion(const ControlRecord& control, const IfrOp* test) {
  return test ? FormSetFindQuestion(control.page_id, test->As<EFI_IFR_EQ_ID_VAL>().QuestionId)
              : nullptr;
}

const SpecialGuidEntry* FindSpecialEntry(const EFI_GUID& guid) {
  for (const SpecialGuidEntry& entry : EngineForms().SpecialGuidList) {
    if (entry.guid == guid) return &entry;
  }
  return nullptr;
}

}  // namespace

size_t SpecialKeyOffset(const IfrOp& test) {
  return test.Code() == EFI_IFR_EQ_ID_VAL_OP ? offsetof(EFI_IFR_EQ_ID_VAL, Value)
                                             : sizeof(EFI_IFR_EQ_ID_VAL_LIST);
}

std::optional<SpecialControl> ControlFindSpecialEq(const ControlRecord& control) {
  if (!control.condition || !control.opcode) return std::nullopt;
  for (const IfrOp* scope : IfrEnclosingScopes(control.condition, control.opcode)) {
    const IfrOp* test = FirstTest(*scope);
    const ControlRecord* question = TestedQuestion(control, test);
    if (!question || SpecialKeyOffset(*test) >= test->Length()) continue;
    if (const SpecialGuidEntry* entry =
            FindSpecialEntry(EngineForms().VariableTable[question->variable].guid)) {
      return SpecialControl{test, question->variable, entry,
                            test->As<uint16_t>(SpecialKeyOffset(*test))};
    }
  }
  return std::nullopt;
}

uint16_t ControlGetSpecialValue(const ControlRecord& control, const SpecialGuidEntry** entry) {
  const std::optional<SpecialControl> special = ControlFindSpecialEq(control);
  if (!special) return kNotSpecial;
  if (entry) *entry = special->entry;
  return special->key;
}

uint32_t CondGetRefVarIndex(const ControlRecord& control) {
  if (!control.condition) return 0;
  const ControlRecord* question = TestedQuestion(control, FirstTest(*control.condition));
  return question ? question->variable : 0;
}

std::optional<uint16_t> SuppressIfGetEqValue(const IfrOp* condition, const IfrOp* op) {
  if (!condition || !op || condition->Code() != EFI_IFR_SUPPRESS_IF_OP) return std::nullopt;
  const std::vector<const IfrOp*> scopes = IfrEnclosingScopes(condition, op);
  if (scopes.empty() || scopes.front() != condition) return std::nullopt;

  const IfrOp* innermost = *std::find_if(scopes.rbegin(), scopes.rend(), [](const IfrOp* scope) {
    return scope->Code() == EFI_IFR_SUPPRESS_IF_OP;
  });
  const IfrRange expression(innermost->Next(),
                            IfrOp::At(innermost->Data() + IfrConditionExprLength(innermost)),
                            IfrRange::Step::kIntoScopes);
  const IfrOp* test = expression.Find(EFI_IFR_EQ_ID_VAL_OP);
  if (!test) return std::nullopt;
  return uint16_t{test->As<EFI_IFR_EQ_ID_VAL>().Value};
}
