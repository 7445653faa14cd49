#include "engine/forms/questions/conditions.h"

#include "engine/core/engine_state.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/forms/expression/evaluator.h"
#include "engine/forms/expression/question_values.h"
#include "engine/forms/tables.h"
#include "platform/uefi/handles.h"
#include "platform/vendor/post_services.h"
#include "strings/forms.h"

namespace {

bool Holds(const ControlRecord& context, const IfrOp& condition) {
  ExprStackEntry result;
  return !EFI_ERROR(ExprEvaluate(context, condition, &result)) && result.IsTrue();
}

// Suppression wins over graying, wherever either stands.
ControlCondResult EvalGuards(const ControlRecord& context, const IfrOp* outermost,
                             const IfrOp* target) {
  ControlCondResult result = ControlCondResult::kNone;
  if (!outermost || !target) return result;
  for (const IfrOp* scope : IfrEnclosingScopes(outermost, target)) {
    if (!scope->IsGuard() || !Holds(context, *scope)) continue;
    if (scope->Code() != EFI_IFR_GRAY_OUT_IF_OP) return ControlCondResult::kSuppressed;
    result = ControlCondResult::kGrayedOut;
  }
  return result;
}

ControlCondResult EvalCheck(const ControlRecord& check) {
  if (!check.condition || !Holds(check, *check.condition)) return ControlCondResult::kNone;
  return check.type == ControlType::kInconsistentIf ? ControlCondResult::kInconsistent
                                                    : ControlCondResult::kNoSubmit;
}

ControlCondResult EvalOverride(ControlOverride state) {
  if (EnginePost().SystemAccessLevel != AccessLevel::kUser) return ControlCondResult::kNone;
  if (state == ControlOverride::kGrayedForUser) return ControlCondResult::kGrayedOut;
  if (state == ControlOverride::kHiddenFromUser) return ControlCondResult::kSuppressed;
  return ControlCondResult::kNone;
}

// A read expression yields the question's value; the others matter for what they set.
void RunValueExpressions(const ControlRecord& question) {
  for (const IfrOp& op : question.opcode->Descendants()) {
    if (op.Code() == EFI_IFR_READ_OP) {
      const ExprStackEntry value = ExprEvalValueExpression(question, op);
      if (value.IsDefined()) ExprSetQuestionValue(question, value);
    } else if (op.Code() == EFI_IFR_WRITE_OP) {
      ExprEvalValueExpression(question, op);
    } else if (op.Code() == EFI_IFR_DEFAULT_OP && op.Next()->Code() == EFI_IFR_VALUE_OP) {
      ExprEvalValueExpression(question, *op.Next());
    }
  }
}

// Shows the message of the page's first check that gives `failure`.
bool ReportFailedCheck(const PageRecord& page, ControlCondResult failure, StringId title) {
  const auto* post = LocateProtocol<PostServicesProtocol>();
  if (!post) return false;
  for (const ControlRecord* control : page.controls) {
    if (!control->IsCheck() || ControlEvalCondition(*control) != failure) continue;
    const StringId message = control->condition->As<EFI_IFR_INCONSISTENT_IF>().Error;
    uint8_t button = 0;
    post->PostShowMessageBox(EngineText(title).c_str(), HiiText(control->handle, message).c_str(),
                             MessageBoxType::kOk, &button);
    return true;
  }
  return false;
}

}  // namespace

ControlCondResult ControlEvalCondition(const ControlRecord& control) {
  if (control.Has(kControlValueExpressions) && control.opcode) RunValueExpressions(control);
  if (control.Override() != ControlOverride::kNone) return EvalOverride(control.Override());
  if (control.IsCheck()) return EvalCheck(control);
  return EvalGuards(control, control.condition, control.opcode);
}

ControlCondResult OptionEvalCondition(const ControlRecord& question, const IfrOp* condition,
                                      const IfrOp* option) {
  return EvalGuards(question, condition, option);
}

bool PageCheckInconsistentIf(const PageRecord& page) {
  return ReportFailedCheck(page, ControlCondResult::kInconsistent, Str::kInconsistencyError);
}

bool FormsCheckNoSubmitIf() {
  return std::any_of(
      EngineForms().PageTable.begin(), EngineForms().PageTable.end(), [](const PageRecord& page) {
        return page.IsLive() &&
               ReportFailedCheck(page, ControlCondResult::kNoSubmit, Str::kSubmitError);
      });
}
