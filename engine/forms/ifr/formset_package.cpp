#include "engine/forms/ifr/formset_package.h"

#include "engine/forms/ifr/package_check.h"

EFI_STATUS FormSetPackage::Adopt(Bytes package) {
  RETURN_IF_ERROR(IfrCheckPackage(package));
  ifr = std::make_shared<const Bytes>(std::move(package));
  identity = FormSetGetClass(FormSet());
  parsed = false;
  return EFI_SUCCESS;
}

FormSetRecord FormSetGetClass(const IfrOp& formset) {
  FormSetRecord record{.guid = formset.As<EFI_IFR_FORM_SET>().Guid};
  for (const IfrOp& op : formset.Children()) {
    if (op.Code() != EFI_IFR_GUID_OP) continue;
    const auto extension = op.As<EFI_IFR_GUID_EXTENSION>();
    if (extension.ExtendOpCode == EFI_IFR_EXTEND_OP_CLASS) record.formset_class = extension.Value;
    if (extension.ExtendOpCode == EFI_IFR_EXTEND_OP_SUBCLASS) record.subclass = extension.Value;
  }
  return record;
}

std::vector<const IfrOp*> FormSetListForms(const IfrOp& formset) {
  std::vector<const IfrOp*> forms;
  const IfrOp* const end = formset.ScopeEnd();
  for (const IfrOp* op = formset.Next(); op < end;) {
    if (op->IsForm()) forms.push_back(op);
    op = op->IsForm() ? op->NextSibling() : op->Next();
  }
  return forms;
}
