#include "engine/forms/ifr/var_stores.h"

#include <algorithm>

#include "engine/core/hii/hii_strings.h"
#include "engine/core/variables/engine_variables.h"
#include "engine/forms/ifr/table_builder.h"
#include "engine/forms/questions/accessors.h"
#include "engine/forms/tables.h"
#include "platform/uefi/variables.h"

namespace {

// A name has to fit 40 characters with its terminator in the snapshot of the user's defaults.
constexpr size_t kMaxNameLength = 39;

constexpr uint16_t kDefaultVarStoreId = 0;
constexpr uint16_t kNoVarStoreInfo = 0xFFFF;

std::u16string WidenName(ByteView ascii) {
  ascii = ascii.first(std::min(ascii.size(), kMaxNameLength));
  return {ascii.begin(), std::find(ascii.begin(), ascii.end(), 0)};
}

VariableRecord DecodeVarStore(const IfrOp& op) {
  VariableRecord store;
  if (op.Code() == EFI_IFR_VARSTORE_OP) {
    const auto fields = op.As<EFI_IFR_VARSTORE>();
    store.guid = EFI_GUID(fields.Guid);  // By value: the field is not aligned.
    store.varstore_id = fields.VarStoreId;
    store.size = fields.Size;
    store.name = WidenName(op.Tail(sizeof fields));
    return store;
  }

  // A name/value store is an EFI store cut off behind its GUID.
  const auto fields = op.As<EFI_IFR_VARSTORE_EFI>();
  store.guid = fields.Guid;
  store.varstore_id = fields.VarStoreId;
  store.flags = kVariableNameValue;
  if (op.Code() == EFI_IFR_VARSTORE_EFI_OP) {
    store.flags = kVariableEfiStore;
    store.attributes = fields.Attributes;
    store.size = fields.Size;
    store.name = WidenName(op.Tail(sizeof fields));
  }
  return store;
}

bool NamesComeFromQuestions(const VariableRecord& store) {
  return store.flags != 0 && store.name.empty();
}

// Whether a store that a formset declares is the variable at `index`.
bool IsSameStore(const VariableRecord& store, uint32_t index) {
  const VariableRecord& known = EngineForms().VariableTable[index];
  if (known.guid != store.guid) return false;
  if (NamesComeFromQuestions(store)) {
    return known.flags == store.flags && (!known.handle || known.handle == store.handle) &&
           (known.name.empty() || known.varstore_id == store.varstore_id);
  }
  if (known.Has(kVariableNameValue) || known.name != store.name) return false;
  return known.handle == store.handle || index == EngineVarSetup ||
         VarIsDirectNvram(index, known) || (!known.handle && known.size == store.size);
}

uint32_t FindOrAddStore(const VariableRecord& store) {
  for (uint32_t index = 0; index < EngineForms().VariableTable.size(); ++index) {
    if (!IsSameStore(store, index)) continue;
    VariableRecord& known = EngineForms().VariableTable[index];
    known.handle = store.handle;
    known.varstore_id = store.varstore_id;
    known.flags = store.flags | (known.flags & (kVariableNeverWritten | kVariableCacheOnly));
    if (!NamesComeFromQuestions(store)) known.size = store.size;
    return index;
  }
  return VariableTableAppend(store);
}

uint32_t FindOrAddSetupVariable(const EFI_GUID& formset) {
  if (const auto index = VarFindSetupByGuid(formset)) return *index;
  VariableRecord setup;
  setup.guid = formset;
  setup.name = u"Setup";
  setup.attributes = kNonVolatileRuntime;
  return VariableTableAppend(std::move(setup));
}

VariableRecord& TemporaryVariable(FormSetPackage& package) {
  if (!package.temporary_variable) {
    VariableRecord variable;
    variable.guid = package.identity.guid;
    variable.name = u"Temporary";
    variable.flags = kVariableCacheOnly | kVariableNeverWritten;
    package.temporary_variable = VariableTableAppend(std::move(variable));
  }
  return EngineForms().VariableTable[*package.temporary_variable];
}

}  // namespace

VarStoreBinder::VarStoreBinder(FormSetPackage& package) : package_(package) {
  stores_.push_back({kDefaultVarStoreId, FindOrAddSetupVariable(package.identity.guid), false});
  for (const IfrOp& op : package.FormSet().Descendants()) {
    if (op.Code() == EFI_IFR_VARSTORE_OP || op.Code() == EFI_IFR_VARSTORE_NAME_VALUE_OP ||
        op.Code() == EFI_IFR_VARSTORE_EFI_OP) {
      IfrParseVarStore(op);
    }
  }
}

void VarStoreBinder::IfrParseVarStore(const IfrOp& op) {
  VariableRecord store = DecodeVarStore(op);
  store.handle = package_.handle;
  stores_.push_back({static_cast<uint16_t>(store.varstore_id), FindOrAddStore(store),
                     NamesComeFromQuestions(store)});
}

void VarStoreBinder::BindQuestion(ControlRecord& question) {
  const auto header = question.opcode->As<EFI_IFR_QUESTION>().Question;
  question.var_offset = header.VarStoreInfo;
  const std::optional<uint32_t> variable = header.VarStoreInfo == kNoVarStoreInfo
                                               ? std::nullopt
                                               : VarStoreIdToVarIndex(header.VarStoreId, question);
  if (!variable) return QuestionBindTemporary(package_, question);
  question.variable = *variable;
  if (FindStore(header.VarStoreId)->one_variable_per_name) question.var_offset = 0;
}

std::optional<uint32_t> VarStoreBinder::VarStoreIdToVarIndex(uint16_t varstore_id,
                                                             const ControlRecord& question) {
  const VarStoreIdNode* store = FindStore(varstore_id);
  if (!store) return std::nullopt;
  return store->one_variable_per_name ? BindNamedValue(*store, question) : store->variable;
}

const VarStoreBinder::VarStoreIdNode* VarStoreBinder::FindStore(uint16_t varstore_id) const {
  const auto store = std::find_if(stores_.begin(), stores_.end(), [&](const VarStoreIdNode& node) {
    return node.varstore_id == varstore_id;
  });
  return store == stores_.end() ? nullptr : &*store;
}

// Each name of a store is a variable of its own; the first takes the store's record.
uint32_t VarStoreBinder::BindNamedValue(const VarStoreIdNode& store,
                                        const ControlRecord& question) {
  VariableRecord value = EngineForms().VariableTable[store.variable];
  value.name_id = question.opcode->As<EFI_IFR_QUESTION>().Question.VarStoreInfo;
  value.name = HiiText(package_.handle, value.name_id).substr(0, kMaxNameLength);
  value.size = static_cast<uint16_t>(IfrGetDeclaredWidth(*question.opcode));

  for (uint32_t index = store.variable; index < EngineForms().VariableTable.size(); ++index) {
    VariableRecord& known = EngineForms().VariableTable[index];
    const bool same_store = known.guid == value.guid && known.flags == value.flags &&
                            (!known.handle || known.handle == value.handle);
    if (same_store &&
        (known.name == value.name || (index == store.variable && known.name.empty()))) {
      known = std::move(value);
      return index;
    }
  }
  return VariableTableAppend(std::move(value));
}

bool QuestionLacksStorage(const IfrOp& question) {
  return question.IsQuestion() &&
         question.As<EFI_IFR_QUESTION>().Question.VarStoreInfo == kNoVarStoreInfo;
}

void QuestionBindTemporary(FormSetPackage& package, ControlRecord& question) {
  const size_t width = IfrGetDeclaredWidth(*question.opcode);
  if (width == 0) return;

  VariableRecord& variable = TemporaryVariable(package);
  FormSetPackage::TemporarySlot& slot = package.temporary_slots[question.question_id];
  if (slot.width != width && variable.size + width < kNoVarStoreInfo) {
    slot = {.offset = variable.size, .width = width};
    variable.size = static_cast<uint16_t>(variable.size + width);
    Bytes initial = question.defaults.standard;
    initial.resize(width);
    variable.initial_value.insert(variable.initial_value.end(), initial.begin(), initial.end());
  }
  // The store was made above, when the slot was taken.
  // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
  question.variable = *package.temporary_variable;
  question.var_offset = slot.offset;
}
