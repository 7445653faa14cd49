#include "engine/forms/expression/evaluator.h"

#include "engine/core/hii/hii_strings.h"
#include "engine/core/variables/var_cache.h"
#include "engine/forms/expression/operators.h"
#include "engine/forms/expression/question_values.h"
#include "engine/forms/questions/link_targets.h"
#include "engine/forms/tables.h"

namespace {

// Deep enough for any real form; a rule that refers to itself ends here.
constexpr int kMaxRuleNesting = 8;

class Evaluator {
 public:
  explicit Evaluator(const ControlRecord& context, int rule_depth = 0)
      : context_(context),
        ExprActiveCheckOpcode(context.IsCheck() ? context.condition : nullptr),
        rule_depth_(rule_depth) {}

  EFI_STATUS Evaluate(const IfrOp* op, ExprStackEntry* result) {
    while (Push(Operand(*op))) op = op->Next();
    ExprStackEntry top = stack_.ExprValueStackPop();
    RETURN_IF_ERROR(stack_.Status());
    if (stack_.Size() != 0) return EFI_INVALID_PARAMETER;
    *result = std::move(top);
    return EFI_SUCCESS;
  }

  ExprStackEntry EvaluateValue(const IfrOp& owner) {
    // In a scope of its own the expression lasts to the end, whatever else lies there.
    const IfrOp* const end = owner.OpensScope() ? owner.ScopeEnd() : nullptr;
    for (const IfrOp* op = owner.Next(); op != end;) {
      if (!end && !op->IsExpression()) break;
      if (op->Code() == EFI_IFR_UNDEFINED_OP) return {};
      Push(ValueOperand(*op));
      if (EFI_ERROR(stack_.Status())) return {};
      op = op->Code() == EFI_IFR_MAP_OP ? op->NextSibling() : op->Next();
    }
    return stack_.ExprValueStackPop();
  }

 private:
  // Whether there was a value, and the evaluation can go on.
  bool Push(std::optional<ExprStackEntry> value) {
    if (value) stack_.ExprValueStackPush(std::move(*value));
    return value && !EFI_ERROR(stack_.Status());
  }

  void Check(EFI_STATUS status) {
    if (EFI_ERROR(status)) stack_.Fail(status);
  }

  // Carries out one opcode; nothing when it is not one of an expression.
  std::optional<ExprStackEntry> Operand(const IfrOp& op) {
    switch (op.Code()) {
      case EFI_IFR_EQ_ID_VAL_OP: {
        const auto test = op.As<EFI_IFR_EQ_ID_VAL>();
        return ExprStackEntry::Boolean(Question(test.QuestionId).number == test.Value);
      }
      case EFI_IFR_EQ_ID_ID_OP: {
        const auto test = op.As<EFI_IFR_EQ_ID_ID>();
        return ExprStackEntry::Boolean(Question(test.QuestionId1).number ==
                                       Question(test.QuestionId2).number);
      }
      case EFI_IFR_EQ_ID_VAL_LIST_OP:
        return ExprStackEntry::Boolean(QuestionIsInList(op));
      case EFI_IFR_QUESTION_REF1_OP:
        return Question(op.As<EFI_IFR_QUESTION_REF1>().QuestionId);
      case EFI_IFR_QUESTION_REF2_OP:
        return Question(stack_.PopId());
      case EFI_IFR_QUESTION_REF3_OP:
        return QuestionOfOtherFormSet(op);
      case EFI_IFR_THIS_OP:
        return This();
      case EFI_IFR_STRING_REF1_OP:
        return ExprStackEntry::String(Text(op.As<EFI_IFR_STRING_REF1>().StringId));
      case EFI_IFR_STRING_REF2_OP:
        return ExprStackEntry::String(Text(stack_.PopId()).value_or(u""));
      case EFI_IFR_RULE_REF_OP:
        return Rule(op.As<EFI_IFR_RULE_REF>().RuleId);
      default:
        return ExprApplyOperator(op, stack_);
    }
  }

  std::optional<ExprStackEntry> ValueOperand(const IfrOp& op) {
    switch (op.Code()) {
      case EFI_IFR_GET_OP:
        return Get(op.As<EFI_IFR_GET>());
      case EFI_IFR_SET_OP:
        return Set(op.As<EFI_IFR_SET>());
      case EFI_IFR_MAP_OP:
        return Map(op);
      case EFI_IFR_CONDITIONAL_OP: {
        // Here any number serves as the condition.
        const ExprStackEntry if_true = stack_.ExprValueStackPop();
        const ExprStackEntry if_false = stack_.ExprValueStackPop();
        return stack_.ExprValueStackPop().IsTrue() ? if_true : if_false;
      }
      default:
        return Operand(op);
    }
  }

  std::optional<std::u16string> Text(StringId id) const {
    return id == 0 ? std::nullopt : HiiGetStringById(context_.handle, id);
  }

  ExprStackEntry Question(uint16_t question_id, std::optional<PageId> page = std::nullopt) {
    ExprStackEntry value;
    Check(ExprGetQuestionValue(question_id, page.value_or(context_.page_id), &value));
    return value;
  }

  ExprStackEntry This() {
    ExprStackEntry value;
    Check(ExprGetThisValue(context_, ExprActiveCheckOpcode, &value));
    return value;
  }

  bool QuestionIsInList(const IfrOp& op) {
    const auto test = op.As<EFI_IFR_EQ_ID_VAL_LIST>();
    const auto value = static_cast<uint16_t>(Question(test.QuestionId).number);
    for (size_t i = 0; i < test.ListLength; ++i) {
      if (op.As<uint16_t>(sizeof test + i * sizeof value) == value) return true;
    }
    return false;
  }

  // The formset is named by its GUID or by its driver's device path; without a match it is ours.
  ExprStackEntry QuestionOfOtherFormSet(const IfrOp& op) {
    const uint16_t question_id = stack_.PopId();
    const auto ref = op.As<EFI_IFR_QUESTION_REF3>();
    const EFI_GUID formset = ref.Guid;
    if (const PageRecord* page = formset != EFI_GUID{} ? PageFindByFormSetGuid(formset) : nullptr) {
      return Question(question_id, page->page_id);
    }
    if (ref.DevicePath == 0) return Question(question_id);

    const std::optional<std::u16string> path = Text(ref.DevicePath);
    const std::vector<PageId> pages = path ? PagesFindByDevicePath(*path) : std::vector<PageId>();
    if (!path || pages.size() > 1) stack_.Fail(EFI_NOT_FOUND);
    return pages.empty() ? Question(question_id) : Question(question_id, pages.front());
  }

  ExprStackEntry Rule(uint8_t rule_id) {
    ExprStackEntry value;
    const PageRecord* page = PageFind(context_.page_id);
    if (page && rule_depth_ < kMaxRuleNesting) {
      for (const ControlRecord* rule : page->controls) {
        if (rule->type != ControlType::kRule || rule->question_id != rule_id || !rule->opcode) {
          continue;
        }
        Check(Evaluator(context_, rule_depth_ + 1).Evaluate(rule->opcode->Next(), &value));
        return value;
      }
    }
    stack_.Fail(EFI_NOT_FOUND);
    return value;
  }

  ExprStackEntry Get(const EFI_IFR_GET& place) {
    const std::optional<VarIndex> variable = VarFindByVarStoreId(place.VarStoreId, context_);
    if (!variable || place.VarStoreType > EFI_IFR_TYPE_DATE) return {};
    ExprStackEntry value{static_cast<ExprType>(place.VarStoreType)};
    Check(VarCacheGetValue(*variable, place.VarStoreInfo, IfrTypeSize(place.VarStoreType),
                           &value.number));
    return value;
  }

  ExprStackEntry Set(const EFI_IFR_SET& place) {
    const ExprStackEntry value = stack_.ExprValueStackPop();
    const ExprStackEntry present = Get(place);
    const std::optional<VarIndex> variable = VarFindByVarStoreId(place.VarStoreId, context_);
    const size_t width = IfrTypeSize(place.VarStoreType);
    // It runs with every redraw, which must not count as an edit.
    if (variable && value.IsScalar() && present.IsDefined() &&
        value.ToStorage(width) != present.ToStorage(width)) {
      Check(VarCacheSetValue(*variable, place.VarStoreInfo, width, &value.number));
    }
    return value;
  }

  // The scope holds pairs of a match and its result. Without a match, the last match stands in.
  ExprStackEntry Map(const IfrOp& map) {
    const ExprStackEntry value = stack_.ExprValueStackPop();
    ExprStackEntry match;
    const IfrOp* const end = map.ScopeEnd();
    for (const IfrOp* op = map.Next(); op < end && op->NextSibling() < end;) {
      const IfrOp* result = op->NextSibling();
      match = Term(*op);
      if (ExprCompareValues(value, match) == 0) return Term(*result);
      op = result->NextSibling();
    }
    return match;
  }

  // One opcode, with the rest of its expression when it opens a scope.
  ExprStackEntry Term(const IfrOp& first) {
    Push(Operand(first));
    for (const IfrOp& op : first.Children()) Push(Operand(op));
    return stack_.ExprValueStackPop();
  }

  const ControlRecord& context_;
  // The inconsistency or no-submit check whose expression this is; null for any other expression.
  const IfrOp* const ExprActiveCheckOpcode;
  const int rule_depth_;
  ExprValueStack stack_;
};

}  // namespace

EFI_STATUS ExprEvaluate(const ControlRecord& context, const IfrOp& owner, ExprStackEntry* result) {
  *result = {};
  if (!owner.IsGuard() && !owner.IsCheck() && owner.Code() != EFI_IFR_VALUE_OP) return EFI_SUCCESS;
  return Evaluator(context).Evaluate(owner.Next(), result);
}

ExprStackEntry ExprEvalValueExpression(const ControlRecord& context, const IfrOp& owner) {
  return Evaluator(context).EvaluateValue(owner);
}
