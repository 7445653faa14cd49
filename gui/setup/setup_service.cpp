#include "gui/setup/setup_service.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "engine/core/hii/hii_strings.h"
#include "engine/core/lib/events.h"
#include "engine/core/lib/pool.h"
#include "engine/core/variables/setup_actions.h"
#include "engine/core/variables/var_cache.h"
#include "engine/forms/tables.h"
#include "engine/front_end.h"
#include "gui/setup/dialogs/message_box.h"
#include "gui/setup/dialogs/profile_page.h"
#include "gui/setup/dialogs/text_input.h"
#include "gui/setup/dialogs/usb_volumes.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/setup_session.h"
#include "gui/toolkit/front_end_calls.h"
#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/runtime/reaper.h"
#include "gui/toolkit/views/desktop.h"
#include "platform/uefi/handles.h"
#include "strings/setup_dialogs.h"

namespace {

EFI_STATUS WriteVariableByIndex(uint32_t index, const void* data, size_t size) {
  if (!data) return EFI_INVALID_PARAMETER;
  return VarWriteByIndex(index, {static_cast<const uint8_t*>(data), size});
}

void* ReadVariableByIndex(uint32_t index, size_t* size) {
  const Bytes value = VarReadByIndex(index);
  void* copy = value.empty() ? nullptr : LibAllocPool(value.size());
  if (copy) std::memcpy(copy, value.data(), value.size());
  if (size) *size = copy ? value.size() : 0;
  return copy;
}

// The protocol that this driver installs for the board's modules, with the tables that its
// GetVariableTables hands out: they stay valid until it is called again.
struct SetupService {
  SetupServiceProtocol protocol = {
      .GetVariableTables = SvcGetVariableTables,
      .WriteVariable = WriteVariableByIndex,
      .ReadVariable = ReadVariableByIndex,
      .MessageBox = SvcMessageBox,
      .GetCachedVariable = SvcGetCachedVariable,
      .GetEditCommitFlags = SvcGetEditCommitFlags,
      .Reserved = [] { return EFI_SUCCESS; },
      .TextInputPopup = SvcTextInputPopup,
      .LaunchUserProfile = SvcLaunchUserProfile,
      .LoadDefaults = SvcLoadDefaults,
  };
  std::vector<SetupCacheEntry> cache;
  std::vector<uint32_t> variables;
};
SetupService setup_service;

// The count, the offsets and the records, in one block.
std::vector<uint32_t> PackVariableTable() {
  constexpr size_t kRecordWords = sizeof(SetupVariableRecord) / sizeof(uint32_t);
  const size_t count = EngineForms().VariableTable.size();
  std::vector<uint32_t> table(1 + count + count * kRecordWords);
  table[0] = count;
  for (size_t i = 0; i < count; ++i) {
    const VariableRecord& variable = EngineForms().VariableTable[i];
    SetupVariableRecord record = {variable.guid, {}, variable.attributes, variable.varstore_id};
    variable.name.copy(record.name, std::size(record.name) - 1);
    const size_t word = 1 + count + i * kRecordWords;
    table[1 + i] = word * sizeof(uint32_t);
    std::memcpy(&table[word], &record, sizeof record);
  }
  return table;
}

}  // namespace

EFI_STATUS SetupServiceInstall() {
  if (!HandleProtocol<SetupServiceProtocol>(gImageHandle)) {
    RETURN_IF_ERROR(InstallProtocol(gImageHandle, &setup_service.protocol));
  }
  return SignalEventByGuid(kSetupServiceReadyGuid);
}

EFI_STATUS SvcGetVariableTables(SetupVariableTables* tables) {
  if (!tables) return EFI_INVALID_PARAMETER;
  std::vector<SetupCacheEntry>& cache = setup_service.cache;
  std::vector<uint32_t>& variables = setup_service.variables;
  cache.assign(EngineForms().VariableTable.size(), {});
  VarCacheList& current = EngineVarCache().VarCacheCurrent;
  for (size_t i = 0; i < std::min(cache.size(), current.size()); ++i) {
    cache[i] = {current[i].data(), current[i].size()};
  }
  variables = PackVariableTable();
  *tables = {cache.data(), variables.data()};
  return EFI_SUCCESS;
}

uint8_t SvcMessageBox(const MessageBoxRequest* request, MessageBoxType type) {
  PostServicesProtocol* services = LocateProtocol<PostServicesProtocol>();
  if (!request || !services) return kMessageBoxFailed;
  const std::u16string title = HiiText(request->hii_handle, request->title_id);
  const std::u16string text = HiiText(request->hii_handle, request->text_id);
  uint8_t answer = 0;
  const EFI_STATUS status =
      services->PostShowMessageBox(title.c_str(), text.c_str(), type, &answer);
  return EFI_ERROR(status) ? kMessageBoxFailed : answer;
}

EFI_STATUS SvcGetCachedVariable(const char16_t* name, const EFI_GUID* guid, void** buffer,
                                size_t* size) {
  if (!name || !guid || !buffer || !size) return EFI_INVALID_PARAMETER;
  VarCacheList& current = EngineVarCache().VarCacheCurrent;
  for (size_t i = 0; i < std::min(EngineForms().VariableTable.size(), current.size()); ++i) {
    if (EngineForms().VariableTable[i].guid != *guid || EngineForms().VariableTable[i].name != name)
      continue;
    *buffer = current[i].data();
    *size = current[i].size();
    return EFI_SUCCESS;
  }
  return EFI_NOT_FOUND;
}

uint32_t SvcGetEditCommitFlags() { return GuiFrontEnd.EditCommitFlags; }

EFI_STATUS SvcTextInputPopup(void* hii_handle, uint16_t title_id, uint16_t prompt_id,
                             char16_t* text, uint16_t max_length) {
  if (!text) return EFI_INVALID_PARAMETER;
  if (!CDesktop::Instance().IsOpen()) return EFI_NOT_READY;
  const std::optional<std::u16string> edited = GuiTextInputPopup(
      static_cast<EFI_HII_HANDLE>(hii_handle), title_id, prompt_id,
      std::u16string_view(text, std::find(text, text + max_length, u'\0')), max_length);
  // A closed popup leaves the caller's buffer as it was.
  if (edited) text[edited->copy(text, max_length)] = u'\0';
  return EFI_SUCCESS;
}

EFI_STATUS SvcLaunchUserProfile(UserProfileCallback callback) {
  if (!callback) return EFI_INVALID_PARAMETER;
  if (!CDesktop::Instance().IsOpen()) return EFI_NOT_READY;
  UsbVolumeScan();
  if (UsbVolumeList.usb_volumes.empty()) {
    GuiMessageBoxIds(Str::kUserProfileUnavailableTitle, Str::kUserProfileNeedsDrive);
    return EFI_LOAD_ERROR;
  }
  const Reaper::Hold hold;
  GuiItemNode* const screen = GuiScreens().GuiMainScreen;
  GuiItem* const item = GuiScreens().GuiMainScreenItem;
  ProfilePageBuild(callback);
  // The page's modal loop is ended only by the page itself.
  if (!GuiSession().ProfilePageRoot) return EFI_UNSUPPORTED;
  GuiShowAsMainScreen(GuiSession().ProfilePageRoot);
  CInputManager::Instance().RunModalLoop();
  GuiShowAsMainScreen(screen, item);
  return EFI_SUCCESS;
}

EFI_STATUS SvcLoadDefaults() {
  if (EngineVarCache().VarCacheStdDefaults.empty()) return EFI_NOT_READY;
  SetupLoadDefaults(EngineVarCache().VarCacheStdDefaults);
  return EFI_SUCCESS;
}
