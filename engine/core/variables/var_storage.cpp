// Engine variables in storage: plain UEFI variables, or values that a driver keeps.
#include "engine/core/lib/firmware.h"
#include "engine/core/variables/var_cache.h"
#include "engine/forms/storage/config_access.h"
#include "engine/forms/tables.h"
#include "platform/uefi/variables.h"

namespace {

void SettleAttributes(VariableRecord& variable) {
  if (variable.attributes == 0) variable.attributes = kNonVolatileRuntime;
}

EFI_STATUS Store(VarIndex index, VariableRecord& variable, ByteView data) {
  if (!VarIsDirectNvram(index, variable)) return VarWriteViaConfig(variable, data);
  SettleAttributes(variable);
  return WriteVariable(variable.name.c_str(), variable.guid, variable.attributes, data);
}

}  // namespace

Bytes VarReadByIndex(VarIndex index) {
  VariableRecord* variable = VariableFind(index);
  if (!variable) return {};
  if (variable->Has(kVariableCacheOnly)) {
    const Bytes cached = VarCacheGetCopy(index);
    return cached.empty() ? variable->initial_value : cached;
  }
  if (VarIsDirectNvram(index, *variable)) {
    SettleAttributes(*variable);
    return NvramReadVariableAlloc(variable->name.c_str(), variable->guid).value_or(Bytes());
  }
  Bytes value;
  return EFI_ERROR(VarReadViaConfig(*variable, 0, variable->size, &value)) ? Bytes() : value;
}

EFI_STATUS VarWriteByIndex(VarIndex index, ByteView data) {
  VariableRecord* variable = VariableFind(index);
  if (!variable || data.empty()) return EFI_INVALID_PARAMETER;
  VarForgetStoredRead();
  if (!variable->Has(kVariableNeverWritten)) {
    // The driver may call the browser back and so replace the cache entry that `data` views.
    RETURN_IF_ERROR(Store(index, *variable, ToBytes(data)));
  }
  VarCacheRefresh(index);
  return EFI_SUCCESS;
}

VariableRecord* VarFindStoreIdF017(VarIndex* index) {
  for (VarIndex n = 0; n < EngineForms().VariableTable.size(); ++n) {
    if (EngineForms().VariableTable[n].varstore_id != kResetPendingVarStoreId) continue;
    if (index) *index = n;
    return &EngineForms().VariableTable[n];
  }
  return nullptr;
}
