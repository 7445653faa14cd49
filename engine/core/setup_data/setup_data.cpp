#include "engine/core/setup_data/setup_data.h"

#include "engine/core/driver_entry.h"
#include "engine/core/logo/logo_state.h"
#include "engine/core/logo/progress_bar.h"
#include "engine/core/variables/var_cache.h"
#include "engine/core/variables/var_defaults.h"
#include "engine/forms/loader/loader.h"
#include "engine/forms/questions/callbacks.h"
#include "engine/forms/tables.h"
#include "platform/base/scope_exit.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/firmware_files.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/loaded_image.h"
#include "platform/uefi/volume_image.h"

namespace {

std::optional<EFI_GUID> FirmwareFileOf(const EFI_LOADED_IMAGE_PROTOCOL& image) {
  const auto node = DevicePathFindNode(DevicePathBytes(image.FilePath), NodeKind::kFirmwareFile);
  return node ? LoadAs<EFI_GUID>(node->Data()) : std::nullopt;
}

// A machine that has never run setup has no password variable, or the short one of an older
// firmware.
EFI_STATUS CompletePasswordVariable() {
  if (VarReadByIndex(EngineVarPassword).size() >= kPasswordVariableSize) return EFI_SUCCESS;
  Bytes value = VarCacheGetCopy(EngineVarPassword);
  value.resize(kPasswordVariableSize);
  RETURN_IF_ERROR(VarWriteByIndex(EngineVarPassword, value));
  VarCacheEntryReload(EngineVarCache().VarCacheMfgDefaults[EngineVarPassword], EngineVarPassword);
  VarCacheEntryReload(EngineVarCache().VarCacheStdDefaults[EngineVarPassword], EngineVarPassword);
  return EFI_SUCCESS;
}

}  // namespace

SetupData& CompiledSetupData() { return EngineDriver().loaded_data; }

EFI_STATUS SetupDataLoad(EFI_HANDLE image) {
  const auto* loaded = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(image);
  if (!loaded) return EFI_UNSUPPORTED;
  const bool has_volume =
      HandleHasProtocol(loaded->DeviceHandle, EFI_FIRMWARE_VOLUME2_PROTOCOL::kGuid);
  const std::optional<EFI_GUID> file = FirmwareFileOf(*loaded);
  if (!has_volume || !file) return EFI_UNSUPPORTED;

  for (size_t instance = 0;; ++instance) {
    Bytes section;
    RETURN_IF_ERROR(ReadHandleSection(loaded->DeviceHandle, *file,
                                      EFI_SECTION_FREEFORM_SUBTYPE_GUID, instance, section));
    if (LoadAs<EFI_GUID>(section) != kSetupDataSectionGuid) continue;
    section.erase(section.begin(), section.begin() + sizeof(EFI_GUID));
    return SetupDataAdopt(std::move(section));
  }
}

EFI_STATUS SetupDataAdopt(Bytes block) {
  std::optional<SetupData> data = SetupDataParse(block);
  if (!data) return EFI_VOLUME_CORRUPTED;
  EngineDriver().loaded_block = std::move(block);
  EngineDriver().loaded_data = std::move(*data);
  return EFI_SUCCESS;
}

void SetupDataUnload() {
  EngineDriver().loaded_data = {};
  EngineDriver().loaded_block = Bytes();
}

void SetupDataBindTables() {
  SetupTablesReset();
  EngineLogo().PostProgressBar = {};
}

EFI_STATUS SetupDataGetPage(size_t index, PageRecord** page) {
  if (EngineForms().PageTable.empty()) return EFI_NOT_READY;
  if (index >= EngineForms().PageTable.size()) return EFI_INVALID_PARAMETER;
  *page = &EngineForms().PageTable[index];
  return EFI_SUCCESS;
}

bool PageIsModal(size_t index) {
  PageRecord* page = nullptr;
  return !EFI_ERROR(SetupDataGetPage(index, &page)) && page->Has(kPageModal);
}

EFI_STATUS SetupStartUp() {
  const ScopeExit drop_start_up_copy(VarCacheFreeList);
  RETURN_IF_ERROR(HiiLoadAllFormSets());
  CallbackControlsNotifyAll(EngineAction::kFormOpen);
  RETURN_IF_ERROR(VarLoadBootDefaults());
  RETURN_IF_ERROR(VarCacheLoad(&EngineVarCache().VarCacheStdDefaults));
  CallbackControlsNotifyAll(EngineAction::kRetrieve);
  return CompletePasswordVariable();
}
