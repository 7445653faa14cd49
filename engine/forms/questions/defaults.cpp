#include "engine/forms/questions/defaults.h"

#include "engine/forms/expression/evaluator.h"
#include "engine/forms/questions/accessors.h"
#include "engine/forms/questions/values.h"
#include "engine/forms/tables.h"

namespace {

// Empty when the question has no constant default in that store.
ByteView ConstantDefault(const ControlDefault& defaults, uint16_t store_id) {
  if (store_id == EFI_HII_DEFAULT_CLASS_STANDARD) return defaults.standard;
  if (store_id == EFI_HII_DEFAULT_CLASS_MANUFACTURING) return defaults.manufacturing;
  for (const DefaultValueNode& node : defaults.extra) {
    if (node.default_id == store_id) return node.value;
  }
  return {};
}

EFI_STATUS ApplyDefault(const ControlRecord& question, uint16_t store_id) {
  const ByteView constant = ConstantDefault(question.defaults, store_id);
  if (!constant.empty()) RETURN_IF_ERROR(ControlSetValue(question, constant));
  if (!question.Has(kControlComputedDefault)) return EFI_SUCCESS;

  const Bytes computed = ControlEvalDefaultExpr(question);
  if (computed.empty()) return EFI_SUCCESS;
  RETURN_IF_ERROR(ControlSetValue(question, computed));
  if (store_id != EFI_HII_DEFAULT_CLASS_MANUFACTURING) return EFI_SUCCESS;
  return VarCacheWrite(EngineVarCache().VarCacheStdDefaults, question.variable,
                       IfrGetVarOffset(question), computed);
}

}  // namespace

EFI_STATUS PageApplyDefaultStore(const ControlRecord& control, uint16_t store_id) {
  const PageRecord* page = PageFind(control.page_id);
  if (!page || !page->IsLive()) return EFI_UNSUPPORTED;

  EFI_STATUS result = EFI_SUCCESS;
  for (const ControlRecord* question : page->controls) {
    if (ControlGetStorageWidth(*question) == 0) continue;
    const EFI_STATUS status = ApplyDefault(*question, store_id);
    if (!EFI_ERROR(result)) result = status;
  }
  return result;
}

Bytes ControlEvalDefaultExpr(const ControlRecord& control) {
  if (!control.opcode) return {};
  for (const IfrOp& op : control.opcode->Descendants()) {
    const IfrOp* expression =
        op.Code() == EFI_IFR_DEFAULT_OP ? op.Children().Find(EFI_IFR_VALUE_OP) : nullptr;
    if (!expression) continue;
    ExprStackEntry value;
    if (EFI_ERROR(ExprEvaluate(control, *expression, &value)) || !value.IsDefined()) break;
    return value.ToStorage(ControlGetStorageWidth(control));
  }
  return {};
}

EFI_STATUS VarCacheLoadDefaults(VarCacheList* list, uint32_t flags) {
  RETURN_IF_ERROR(VarCacheBuildList(*list));
  const uint16_t store_id = flags & kLoadManufacturingDefaults ? EFI_HII_DEFAULT_CLASS_MANUFACTURING
                                                               : EFI_HII_DEFAULT_CLASS_STANDARD;
  for (const PageRecord& page : EngineForms().PageTable) {
    if (!page.IsLive()) continue;
    for (const ControlRecord* control : page.controls) {
      const ByteView value = ConstantDefault(control->defaults, store_id);
      if (value.empty() || ControlGetStorageWidth(*control) == 0) continue;
      if (VarIsDirectNvram(control->variable, EngineForms().VariableTable[control->variable]))
        continue;
      RETURN_IF_ERROR(VarCacheWrite(*list, control->variable, IfrGetVarOffset(*control), value));
    }
  }
  return EFI_SUCCESS;
}
