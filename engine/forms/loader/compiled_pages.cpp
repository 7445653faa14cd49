#include "engine/forms/loader/compiled_pages.h"

#include <map>

#include "engine/core/hii/hii_strings.h"
#include "engine/core/setup_data/setup_data.h"
#include "engine/forms/ifr/table_builder.h"
#include "engine/forms/ifr/var_stores.h"
#include "engine/forms/loader/compiled_layout.h"
#include "engine/forms/loader/hii_packages.h"
#include "engine/forms/questions/accessors.h"
#include "engine/forms/questions/refresh_events.h"
#include "engine/forms/questions/values.h"
#include "engine/forms/tables.h"
#include "platform/base/byte_reader.h"
#include "platform/vendor/setup_variable.h"

namespace {

// The forms of the board's formset that the root page links to: its tabs.
constexpr uint16_t kRootLinkForms[] = {10003, 10004, 10009, 10010, 10013, 10015, 10017, 10018};

// The root page's own links were compiled against a formset that holds one plain link for each
// top-level page, behind a formset opcode without class GUIDs.
constexpr size_t kFirstRootLinkOffset =
    sizeof(EFI_HII_PACKAGE_HEADER) + offsetof(EFI_IFR_FORM_SET, ClassGuid);

template <typename Layout>
Layout Decode(ByteView record) {
  return ByteReader(record).Read<Layout>();
}

ControlRecord DecodeControl(ByteView record) {
  ByteReader in(record);
  const auto fields = in.Read<CompiledControl>();
  ControlRecord control;
  control.type = ControlType{static_cast<uint16_t>(fields.type & CompiledControl::kTypeMask)};
  control.flags = fields.flags;
  control.question_id = fields.question_id;
  control.prompt = fields.prompt;
  control.help = fields.help;
  control.device_path = fields.device_path;
  control.variable = VariableFind(fields.variable) ? fields.variable : 0;
  control.target_question_id = fields.target_question_id;
  if (fields.target_page_id < CompiledSetupData().pages.size()) {
    control.target_page_id = fields.target_page_id;
  }

  ControlDefault& defaults = control.defaults;
  defaults.manufacturing = ToBytes(in.Bytes(fields.default_width));
  defaults.standard = ToBytes(in.Bytes(fields.default_width));
  for (size_t i = 0; i < fields.extra_default_count; ++i) {
    const uint16_t store = in.U16();
    defaults.extra.push_back({store, ToBytes(in.Bytes(fields.default_width))});
  }
  if (!in.Ok()) defaults = {};
  return control;
}

void DecodePage(const SetupData::Page& compiled, PageRecord& page) {
  const auto fields = Decode<CompiledPage>(compiled.record);
  page.formset = fields.formset;
  page.form_id = fields.form_id;
  page.title = fields.title;
  page.title_line = fields.title_line;
  page.flags = fields.flags;
  page.focus_key = fields.focus_key;
  if (fields.parent_page_id < CompiledSetupData().pages.size()) {
    page.parent_page_id = fields.parent_page_id;
  }
  page.controls.reserve(compiled.controls.size());
  for (const ByteView record : compiled.controls) {
    PageAppendEntry(page, DecodeControl(record)).key = Decode<CompiledControl>(record).key;
  }
}

VariableRecord DecodeVariable(ByteView record) {
  const auto fields = Decode<CompiledVariable>(record);
  VariableRecord variable;
  variable.guid = fields.guid;
  variable.name = StoredText(AsBytes(fields.name));
  variable.attributes = fields.attributes;
  variable.varstore_id = fields.varstore_id;
  variable.flags = fields.flags;
  variable.name_id = fields.name_id;
  variable.size = fields.size;
  return variable;
}

// Compiled offsets are trusted only where the live package has an opcode of the right kind.
class OpcodeIndex {
 public:
  explicit OpcodeIndex(const FormSetPackage& package)
      : ifr_(*package.ifr), starts_opcode_(ifr_.size()) {
    for (const IfrOp& op : package.FormSet().Descendants()) {
      starts_opcode_[op.Data() - ifr_.data()] = true;
    }
  }

  const IfrOp* At(uint64_t offset) const {
    return offset < ifr_.size() && starts_opcode_[offset] ? IfrOp::At(&ifr_[offset]) : nullptr;
  }

  bool Fits(const CompiledControl& compiled, const ControlRecord& control) const {
    const IfrOp* opcode = At(compiled.opcode);
    const IfrOp* condition = At(compiled.condition);
    if ((compiled.opcode != 0 && !opcode) || (compiled.condition != 0 && !condition)) return false;
    if (control.IsCheck()) return condition && IfrGetControlType(*condition) == control.type;
    if (!opcode || control.type == ControlType::kCommandLine) return true;
    const std::optional<ControlType> type = IfrGetControlType(*opcode);
    if (control.IsLink()) return type == ControlType::kLink;
    return type == (control.type == ControlType::kSwitch ? ControlType::kCheckBox : control.type);
  }

 private:
  const Bytes& ifr_;
  std::vector<bool> starts_opcode_;
};

bool IsCompiledFrom(const FormSetPackage& package, const OpcodeIndex& opcodes,
                    const PageRecord& page) {
  const SetupData& data = CompiledSetupData();
  if (package.ifr->size() != data.formsets[page.formset].package_length) return false;
  for (size_t i = 0; i < page.controls.size(); ++i) {
    const auto compiled = Decode<CompiledControl>(data.pages[page.page_id].controls[i]);
    if (!opcodes.Fits(compiled, *page.controls[i])) return false;
  }
  return true;
}

void BindStorage(FormSetPackage& package, ControlRecord& question) {
  VariableRecord& variable = EngineForms().VariableTable[question.variable];
  question.var_offset = question.opcode->As<EFI_IFR_QUESTION>().Question.VarStoreInfo;
  if (QuestionLacksStorage(*question.opcode)) return QuestionBindTemporary(package, question);
  if (!variable.handle) variable.handle = package.handle;
  if (variable.Has(kVariableNameValue)) question.var_offset = 0;
}

void BindPage(FormSetPackage& package, const OpcodeIndex& opcodes, PageRecord& page) {
  page.handle = package.handle;
  for (size_t i = 0; i < page.controls.size(); ++i) {
    const auto compiled =
        Decode<CompiledControl>(CompiledSetupData().pages[page.page_id].controls[i]);
    ControlRecord& control = *page.controls[i];
    control.handle = package.handle;
    control.ifr = package.ifr;
    control.opcode = control.IsCheck() ? nullptr : opcodes.At(compiled.opcode);
    control.condition = opcodes.At(compiled.condition);
    if (!control.opcode) continue;

    if (control.type == ControlType::kCheckBox) control.type = CheckboxGetControlType(control);
    if (control.opcode->IsQuestion() && !control.IsLink()) BindStorage(package, control);
    if (control.Has(kControlRefreshEvent) && EFI_ERROR(ControlRegisterRefreshEvent(control))) {
      control.flags &= ~kControlRefreshEvent;
    }
  }
}

// The compiled pages that are forms of this package and that no other package has taken.
std::vector<PageRecord*> CompiledPagesOf(const FormSetPackage& package) {
  std::vector<uint16_t> form_ids;
  for (const IfrOp* form : FormSetListForms(package.FormSet())) {
    form_ids.push_back(IfrGetFormId(*form));
  }
  std::sort(form_ids.begin(), form_ids.end());

  std::vector<PageRecord*> pages;
  for (size_t id = kRootPageId + 1; id < CompiledSetupData().pages.size(); ++id) {
    PageRecord& page = EngineForms().PageTable[id];
    if (!page.IsLive() && page.formset < CompiledSetupData().formsets.size() &&
        EngineForms().FormSetRecordTable[page.formset] == package.identity &&
        std::binary_search(form_ids.begin(), form_ids.end(), page.form_id)) {
      pages.push_back(&page);
    }
  }
  return pages;
}

// A store that none of the pages' questions uses still belongs to the formset that declares it.
void BindUnusedStores(const FormSetPackage& package) {
  for (const IfrOp& op : package.FormSet().Children()) {
    if (op.Code() != EFI_IFR_VARSTORE_OP) continue;
    const auto store = op.As<EFI_IFR_VARSTORE>();
    for (VariableRecord& variable : EngineForms().VariableTable) {
      if (!variable.handle && variable.varstore_id == store.VarStoreId &&
          variable.guid == store.Guid) {
        variable.handle = package.handle;
      }
    }
  }
}

void BindFormSet(FormSetPackage& package) {
  const std::vector<PageRecord*> pages = CompiledPagesOf(package);
  if (pages.empty()) return;
  const OpcodeIndex opcodes(package);
  for (const PageRecord* page : pages) {
    if (!IsCompiledFrom(package, opcodes, *page)) return;
  }
  for (PageRecord* page : pages) BindPage(package, opcodes, *page);
  BindUnusedStores(package);
  package.parsed = true;
}

void BindRootPage() {
  const SetupData& data = CompiledSetupData();
  std::map<uint64_t, EFI_HII_HANDLE> formset_at;
  for (size_t id = kRootPageId + 1; id < data.pages.size(); ++id) {
    const PageRecord& page = EngineForms().PageTable[id];
    if (!page.IsLive() || page.parent_page_id != kRootPageId) continue;
    formset_at.emplace(kFirstRootLinkOffset + formset_at.size() * kIfrRefLength, page.handle);
  }

  PageRecord& root = EngineForms().PageTable[kRootPageId];
  root.handle = EngineHii().EngineHiiHandle;
  for (size_t i = 0; i < root.controls.size(); ++i) {
    ControlRecord& control = *root.controls[i];
    control.handle = EngineHii().EngineHiiHandle;
    if (!control.IsLink()) continue;
    control.flags &= ~kControlUsable;
    const auto found =
        formset_at.find(Decode<CompiledControl>(data.pages[kRootPageId].controls[i]).opcode);
    if (found == formset_at.end()) continue;
    const auto formset = FormSetPackageFind(found->second)->FormSet().As<EFI_IFR_FORM_SET>();
    RootLinkBind(control, found->second, formset.FormSetTitle, formset.Help);
  }
}

void AddTabLinks() {
  for (const PageRecord& page : EngineForms().PageTable) {
    if (page.page_id != kRootPageId && page.IsLive() && PageFormSetGuid(page) == kMainFormSetGuid &&
        std::count(std::begin(kRootLinkForms), std::end(kRootLinkForms), page.form_id) > 0) {
      RootPageAddLink(page, page.title);
    }
  }
}

}  // namespace

void CompiledTablesDecode() {
  const SetupData& data = CompiledSetupData();
  for (const ByteView record : data.variables)
    EngineForms().VariableTable.push_back(DecodeVariable(record));
  for (const SetupData::FormSet& formset : data.formsets) {
    const auto fields = Decode<CompiledFormSet>(formset.record);
    FormSetRecordAppend({fields.guid, fields.formset_class, fields.subclass});
  }
  for (const ByteView record : data.special_guids) {
    const auto fields = Decode<CompiledSpecialGuid>(record);
    EngineForms().SpecialGuidList.push_back(
        {fields.guid, StoredText(AsBytes(fields.paths)), fields.flags, SpecialKind{fields.kind}});
  }
  for (const SetupData::Page& compiled : data.pages) {
    PageRecord* page = PageTableAppend();
    if (!page) break;
    DecodePage(compiled, *page);
    const EFI_GUID& formset = PageFormSetGuid(*page);
    if (!FormSetIsStatic(formset)) EngineForms().StaticFormSetGuidList.push_back(formset);
  }
}

void CompiledPagesBind() {
  for (FormSetPackage& package : EngineForms().FormSetPackages) {
    if (package.ifr) BindFormSet(package);
  }
  BindRootPage();
  AddTabLinks();
}
