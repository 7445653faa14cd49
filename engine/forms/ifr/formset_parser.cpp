#include "engine/forms/ifr/formset_parser.h"

#include "engine/forms/browser/form_browser.h"
#include "engine/forms/ifr/form_links.h"
#include "engine/forms/ifr/question_parser.h"
#include "engine/forms/ifr/table_builder.h"
#include "engine/forms/ifr/var_stores.h"
#include "engine/forms/questions/accessors.h"
#include "engine/forms/questions/refresh_events.h"
#include "engine/forms/tables.h"

namespace {

// A formset that is reached through links only.
constexpr EFI_GUID kUnlistedFormSetGuid = "337F4407-5AEE-4B83-B2A7-4EADCA3088CD"_guid;

// Finds the outermost of the conditions that are open while opcodes are walked in order.
class ConditionTracker {
 public:
  explicit ConditionTracker(const IfrOp* outer = nullptr) : outer_(outer) {}

  const IfrOp* At(const IfrOp& op) {
    if (outer_) return outer_;
    if (open_ && &op >= open_end_) open_ = nullptr;
    if (!open_ && op.IsGuard()) {
      open_ = &op;
      open_end_ = op.ScopeEnd();
    }
    return open_;
  }

 private:
  const IfrOp* const outer_;
  const IfrOp* open_ = nullptr;
  const IfrOp* open_end_ = nullptr;
};

bool HasValueExpressions(const IfrOp& question) {
  const IfrRange scope = question.Descendants();
  return scope.Find(EFI_IFR_MAP_OP) || scope.Find(EFI_IFR_READ_OP) || scope.Find(EFI_IFR_WRITE_OP);
}

// Turns the opcodes of one form into the controls of its page.
class FormParser {
 public:
  FormParser(const FormSetPackage& package, VarStoreBinder& stores, const FormLinkMap& links,
             PageRecord& page)
      : package_(package), stores_(stores), links_(links), page_(page) {}

  void IfrParseForm(const IfrOp& form, const IfrOp* formset_condition) {
    ConditionTracker conditions(formset_condition);
    const IfrOp* const end = form.ScopeEnd();
    for (const IfrOp* op = form.Next(); op < end;) {
      const IfrOp* condition = conditions.At(*op);
      const std::optional<ControlType> type = IfrGetControlType(*op);
      if (type && EFI_ERROR(AddControl(*type, *op, condition))) return;
      // Any scope but a subtitle's belongs to the control that opens it.
      op = type && type != ControlType::kSubtitle ? op->NextSibling() : op->Next();
    }
  }

 private:
  ControlRecord NewControl(ControlType type) const {
    ControlRecord control;
    control.handle = package_.handle;
    control.type = type;
    control.flags = kControlUsable;
    if (locked_) control.flags |= kControlReadOnly;
    control.ifr = package_.ifr;
    return control;
  }

  void AddCheck(const IfrOp& check) {
    // Both kinds of check have a control type.
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
    ControlRecord control = NewControl(*IfrGetControlType(check));
    control.condition = &check;
    PageAppendEntry(page_, std::move(control));
  }

  EFI_STATUS AddControl(ControlType type, const IfrOp& op, const IfrOp* condition) {
    if (op.IsCheck()) {
      AddCheck(op);
      return EFI_SUCCESS;
    }
    if (op.Code() == EFI_IFR_LOCKED_OP) locked_ = true;
    if (op.Code() == EFI_IFR_MODAL_TAG_OP) page_.flags |= kPageModal;

    ControlRecord control = NewControl(type);
    control.opcode = &op;
    control.condition = condition;
    IfrParseQuestion(control);
    if (type == ControlType::kRule) {
      control.question_id = op.As<EFI_IFR_RULE>().RuleId;
      control.condition = op.Next();
    } else if (type == ControlType::kLink) {
      SetLinkTarget(control);
    } else if (op.IsQuestion()) {
      stores_.BindQuestion(control);
    }
    if (op.IsQuestion() && page_.Has(kPageStandardMap) && HasValueExpressions(op)) {
      control.flags |= kControlValueExpressions;
    }

    const ControlRecord& added = PageAppendEntry(page_, std::move(control));
    if (op.IsQuestion()) AddChecksOf(op);
    return added.Has(kControlRefreshEvent) ? ControlRegisterRefreshEvent(added) : EFI_SUCCESS;
  }

  // Each follows its question directly, which is how its expression finds "this".
  void AddChecksOf(const IfrOp& question) {
    for (const IfrOp& op : question.Descendants()) {
      if (op.IsCheck()) AddCheck(op);
    }
  }

  void SetLinkTarget(ControlRecord& link) const {
    constexpr uint16_t kThisForm = 0;
    const auto ref = link.opcode->As<EFI_IFR_REF4>();
    link.target_page_id =
        ref.FormId == kThisForm ? page_.page_id : links_.FormIdToPageId(ref.FormId);
    link.target_question_id = ref.QuestionId;
  }

  const FormSetPackage& package_;
  VarStoreBinder& stores_;
  const FormLinkMap& links_;
  PageRecord& page_;
  bool locked_ = false;
};

// A form map has a title for each method; the standard method's wins over the first.
void SetTitle(PageRecord& page, const IfrOp& form) {
  if (form.Code() == EFI_IFR_FORM_OP) {
    page.title = IfrGetTitleId(&form);
    return;
  }
  using Method = EFI_IFR_FORM_MAP_METHOD;
  page.title = form.As<Method>(sizeof(EFI_IFR_FORM_MAP)).MethodTitle;
  for (size_t at = sizeof(EFI_IFR_FORM_MAP); at < form.Length(); at += sizeof(Method)) {
    const auto method = form.As<Method>(at);
    if (method.MethodIdentifier != EFI_HII_STANDARD_FORM_GUID) continue;
    page.title = method.MethodTitle;
    page.flags |= kPageStandardMap;
    return;
  }
}

std::vector<FormPage> AddPages(const FormSetPackage& package) {
  std::vector<FormPage> forms;
  const size_t known_formsets = EngineForms().FormSetRecordTable.size();
  const uint16_t formset = FormSetRecordFindOrAdd(package.identity);
  const bool seen_before = formset < known_formsets;

  for (const IfrOp* form : FormSetListForms(package.FormSet())) {
    const uint16_t form_id = IfrGetFormId(*form);
    PageRecord* page =
        seen_before ? PageReuseWithdrawnSlot(package.identity.guid, form_id) : nullptr;
    if (!page) page = PageTableAppend();
    if (!page) break;
    page->handle = package.handle;
    page->formset = formset;
    page->form_id = form_id;
    SetTitle(*page, *form);
    forms.push_back({form, page});
  }
  return forms;
}

// Decides where the first page of another driver's formset appears.
void PlaceTopPage(PageRecord& page, const FormSetPackage& package) {
  const EFI_GUID& guid = package.identity.guid;
  const bool listed = guid != EFI_HII_DRIVER_HEALTH_FORMSET_GUID && guid != kUnlistedFormSetGuid;
  page.title = IfrGetTitleId(&package.FormSet());
  if (EngineForms().ActiveSendForm) {
    const bool is_tab = EngineForms().ActiveSendForm->formset
                            ? guid == *EngineForms().ActiveSendForm->formset
                            : listed;
    if (!is_tab) page.flags |= kPageNotTopLevel;
    return;
  }
  page.flags |= kPageNotTopLevel;
  if (listed) {
    page.flags |= kPageDynamic;
    page.parent_page_id = EngineForms().DynamicPageParentId;
  }
}

void AddControls(FormSetPackage& package, std::span<const FormPage> forms, VarStoreBinder& stores) {
  const FormLinkMap links = FormSetBuildFormLinks(package.identity.guid, forms);
  ConditionTracker conditions;
  const IfrOp* op = package.FormSet().Next();
  for (const auto [form, page] : forms) {
    for (; op < form; op = op->Next()) conditions.At(*op);
    FormParser(package, stores, links, *page).IfrParseForm(*form, conditions.At(*form));
    op = form->NextSibling();
  }
}

}  // namespace

EFI_STATUS IfrParseFormSet(FormSetPackage& package) {
  package.parsed = true;
  const EFI_GUID class_guid = package.FormSet().As<EFI_IFR_FORM_SET>().ClassGuid;
  if (class_guid != EFI_HII_PLATFORM_SETUP_FORMSET_GUID &&
      class_guid != EFI_HII_DRIVER_HEALTH_FORMSET_GUID) {
    return EFI_ABORTED;
  }

  VarStoreBinder stores(package);
  const std::vector<FormPage> forms = AddPages(package);
  if (forms.empty()) return EFI_NOT_FOUND;
  AddControls(package, forms, stores);

  PageRecord& top = *forms.front().page;
  RootPageAddLink(top);
  if (!FormSetIsStatic(package.identity.guid)) PlaceTopPage(top, package);
  const bool is_driver_health = package.identity.guid == EFI_HII_DRIVER_HEALTH_FORMSET_GUID;
  return is_driver_health && !EngineForms().ActiveSendForm ? EFI_ABORTED : EFI_SUCCESS;
}
