// The user's defaults: a count, then a header and a value for each variable.
#include <algorithm>

#include "engine/core/engine_state.h"
#include "engine/core/hooks/hook_table.h"
#include "engine/core/variables/var_defaults.h"
#include "engine/forms/questions/accessors.h"
#include "engine/forms/tables.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/vendor/password_variables.h"

namespace {

constexpr size_t kNameCapacity = 40;

#pragma pack(push, 1)
struct VarSnapshotRecord {
  uint32_t index;
  uint16_t size;
  uint8_t guid[sizeof(EFI_GUID)];
  char16_t name[kNameCapacity];
};
#pragma pack(pop)
static_assert(offsetof(VarSnapshotRecord, name) == 22 && sizeof(VarSnapshotRecord) == 102);

// These describe the machine as it is, or are the snapshot itself.
constexpr VarIndex kLeftOut[] = {EngineVarSnapshot,    EngineVarCallbackList,
                                 EngineVarBootOrder,   EngineVarLegacyDevOrder,
                                 EngineVarBootManager, EngineVarBootNowCount};

bool IsLeftOut(VarIndex index) {
  return std::find(std::begin(kLeftOut), std::end(kLeftOut), index) != std::end(kLeftOut);
}

VarSnapshotRecord Describe(VarIndex index, size_t size) {
  const VariableRecord& variable = EngineForms().VariableTable[index];
  const ByteView name = AsBytes(std::u16string_view(variable.name).substr(0, kNameCapacity - 1));
  ByteWriter out;
  out.U32(index).U16(static_cast<uint16_t>(size)).Guid(variable.guid).Append(name);
  // The name is cut to fit, so the writer holds exactly one record.
  // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
  return *LoadAs<VarSnapshotRecord>(out.Fill(sizeof(VarSnapshotRecord) - out.Size()).View());
}

// Whether a record has the GUID and name of a variable.
bool Names(const VarSnapshotRecord& record, VarIndex index) {
  constexpr size_t kStart = offsetof(VarSnapshotRecord, guid);
  const VarSnapshotRecord expected = Describe(index, 0);
  const ByteView identity = AsBytes(record).subspan(kStart);
  return std::equal(identity.begin(), identity.end(), AsBytes(expected).subspan(kStart).begin());
}

// Makes the password bytes of `value` those of `source`, or zero where `source` is too short.
void CarryPasswords(VarIndex index, ByteView source, Bytes& value) {
  const auto carry = [&](size_t offset, size_t size) {
    for (size_t i = offset; i < std::min(offset + size, value.size()); ++i) {
      value[i] = i < source.size() ? source[i] : 0;
    }
  };
  if (index == EngineVarPassword) carry(0, kPasswordFieldsSize);
  if (index == EngineVarDriveSecurity) {
    carry(offsetof(IdeSecDevVariable, user_password), sizeof(IdeSecDevVariable));
  }
  for (const ControlRecord& control : EngineForms().ControlTable) {
    if (control.type == ControlType::kPassword && control.opcode && control.variable == index) {
      carry(IfrGetVarOffset(control), IfrGetStorageWidth(control.opcode));
    }
  }
}

// The numbers of other drivers' variables depend on the order in which the drivers arrive.
std::optional<VarIndex> FindVariable(const VarSnapshotRecord& record) {
  const size_t count =
      std::min(EngineForms().VariableTable.size(), EngineVarCache().VarCacheCurrent.size());
  if (record.index < count &&
      EngineVarCache().VarCacheCurrent[record.index].size() == record.size &&
      Names(record, record.index)) {
    return VarIndex{record.index};
  }
  for (VarIndex index = 0; index < count; ++index) {
    if (EngineForms().VariableTable[index].size == record.size && Names(record, index))
      return index;
  }
  return std::nullopt;
}

}  // namespace

EFI_STATUS VarCacheTakeSnapshot() {
  if (EngineVarCache().VarCacheCurrent.size() <= EngineVarSnapshot) return EFI_NOT_READY;
  ByteWriter records;
  uint32_t count = 0;
  for (VarIndex index = 0; index < EngineForms().VariableTable.size(); ++index) {
    Bytes value = VarCacheGetCopy(index);
    if (IsLeftOut(index) || value.size() > UINT16_MAX) continue;
    CarryPasswords(index, {}, value);
    records.Append(AsBytes(Describe(index, value.size()))).Append(value);
    ++count;
  }
  return VarWriteByIndex(EngineVarSnapshot, ByteWriter().U32(count).Append(records.View()).View());
}

void VarCacheRestoreSnapshot() {
  const Bytes snapshot = VarCacheGetCopy(EngineVarSnapshot);
  if (snapshot.empty()) return;
  ByteReader in(snapshot);
  for (uint32_t count = in.U32(); count > 0; --count) {
    const auto record = in.Read<VarSnapshotRecord>();
    Bytes value = ToBytes(in.Bytes(record.size));
    if (!in.Ok()) break;
    const std::optional<VarIndex> index = FindVariable(record);
    if (!index || IsLeftOut(*index) || value.empty()) continue;
    CarryPasswords(*index, EngineVarCache().VarCacheCurrent[*index], value);
    VarCacheWrite(EngineVarCache().VarCacheCurrent, *index, 0, value);
  }
  HookRun(HOOK_SNAPSHOT_RESTORED);
  EngineVarCache().ResetRequiredFlag = true;
}
