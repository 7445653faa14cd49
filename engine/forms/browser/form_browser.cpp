#include "engine/forms/browser/form_browser.h"

#include "engine/core/boot/legacy_order.h"
#include "engine/core/engine_state.h"
#include "engine/core/post/post_keys.h"
#include "engine/core/post/post_screen.h"
#include "engine/core/screen/screen_style.h"
#include "engine/core/variables/var_cache.h"
#include "engine/forms/loader/hii_packages.h"
#include "engine/forms/loader/package_queue.h"
#include "engine/forms/storage/config_access.h"
#include "engine/forms/storage/driver_calls.h"
#include "engine/forms/tables.h"
#include "engine/forms/text_mode/application.h"
#include "engine/front_end.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/console.h"
#include "platform/vendor/post_services.h"

namespace {

void RefuseNestedSendForm() {
  if (const auto* post = LocateProtocol<PostServicesProtocol>()) {
    post->PostShowMessageBox(u"SendForm Unsupported",
                             u"SendForm Not suppored Nestedly or from Valid Setup Context!",
                             MessageBoxType::kOk, nullptr);
  }
}

EFI_STATUS RunSetup(SendFormRequest request) {
  EngineForms().ActiveSendForm = std::move(request);
  const ScopeExit forget_request([] { EngineForms().ActiveSendForm.reset(); });
  if (EngineVarCache().VarCacheCurrent.empty()) {
    VarCacheFreeList();
    RETURN_IF_ERROR(VarCacheLoad());
  }

  // Setup waits for input, which is allowed at the lowest priority only.
  LibBootServices->RaiseTPL(TPL_HIGH_LEVEL);
  LibBootServices->RestoreTPL(TPL_APPLICATION);
  PatchTitleAndVersionStrings();
  if (LibSystemTable->ConIn) LibSystemTable->ConIn->Reset(LibSystemTable->ConIn, false);
  PostKeyCheckTimerClose();

  const ScopedValue keep_request(EnginePost().EnterSetupFlag, EnginePost().EnterSetupFlag);
  return GuiSetupEntry();
}

// The parameters keep the protocol's names. The form and the screen area go unused, as setup shows
// the formsets whole on the whole screen, and no action request is reported back.
EFI_STATUS SendForm(EFI_FORM_BROWSER2_PROTOCOL*, EFI_HII_HANDLE* Handles, size_t HandleCount,
                    const EFI_GUID* FormSetGuid, [[maybe_unused]] uint16_t FormId,
                    [[maybe_unused]] const EFI_SCREEN_DESCRIPTOR* ScreenDimensions,
                    [[maybe_unused]] EFI_BROWSER_ACTION_REQUEST* ActionRequest) {
  if (EngineForms().CurrentApplication || EnginePost().SetupActiveFlag ||
      EngineForms().ActiveSendForm) {
    RefuseNestedSendForm();
    return EFI_UNSUPPORTED;
  }
  const ScopeExit clean_up([] {
    PackageNotifyQueueClear();
    VarCacheFreeList();
  });
  if (!Handles || HandleCount == 0) return EFI_INVALID_PARAMETER;
  if (!EnginePost().PostScreenStarted) PostStartScreen();

  SendFormRequest request;
  if (FormSetGuid) request.formset = *FormSetGuid;
  for (EFI_HII_HANDLE handle : std::span(Handles, HandleCount)) {
    if (HiiGetFormPackage(handle)) request.handles.push_back(handle);
  }
  return request.handles.empty() ? EFI_NOT_FOUND : RunSetup(std::move(request));
}

bool IsBufferStore(const VariableRecord& variable) {
  return !variable.Has(kVariableEfiStore) && !variable.Has(kVariableNameValue);
}

// Several drivers may declare one store; the one that is being called means its own.
std::optional<VarIndex> FindNamedStore(const EFI_GUID& guid, const char16_t* name) {
  std::optional<VarIndex> found;
  for (VarIndex index = 0; name && index < EngineForms().VariableTable.size(); ++index) {
    const VariableRecord& variable = EngineForms().VariableTable[index];
    if (variable.guid != guid || !IsBufferStore(variable) || variable.name != name) continue;
    if (variable.handle == EngineForms().CurrentCallbackContext.handle) return index;
    found = index;
  }
  return found;
}

// The store of the question at hand. A link, an action or a configuration call has none, and its
// variable number 0 must not lead a driver into the board's settings: it means its first store.
std::optional<VarIndex> FindContextStore() {
  const auto [handle, question_variable] = EngineForms().CurrentCallbackContext;
  const VariableRecord* variable = VariableFind(question_variable);
  if (!variable) return std::nullopt;
  if (variable->handle == handle || (variable->handle && question_variable != EngineVarSetup)) {
    return question_variable;
  }
  for (VarIndex index = 0; handle && index < EngineForms().VariableTable.size(); ++index) {
    if (EngineForms().VariableTable[index].handle == handle &&
        IsBufferStore(EngineForms().VariableTable[index]))
      return index;
  }
  return std::nullopt;
}

// The answer is a configuration without its header.
EFI_STATUS Retrieve(const VariableRecord& variable, ByteView value, size_t* size, char16_t* data) {
  std::u16string header;
  std::u16string response;
  RETURN_IF_ERROR(VarBuildConfigHeader(variable, &header));
  RETURN_IF_ERROR(ConfigRespFromBlock(variable, value, header, &response));
  response.erase(0, header.size() + 1);

  const size_t needed = (response.size() + 1) * sizeof(char16_t);
  if (std::exchange(*size, needed) < needed) return EFI_BUFFER_TOO_SMALL;
  std::memcpy(data, response.c_str(), needed);
  return EFI_SUCCESS;
}

EFI_STATUS Update(VarIndex index, const Bytes& value, const char16_t* data) {
  const VariableRecord& variable = EngineForms().VariableTable[index];
  if (variable.Has(kVariableNameValue)) return EFI_UNSUPPORTED;
  if (!data) return EFI_INVALID_PARAMETER;

  // The cache may hold only as much of a store as its questions' defaults reach.
  Bytes updated = value;
  updated.resize(std::max<size_t>(value.size(), variable.size));
  RETURN_IF_ERROR(ConfigRespToBlock(data, updated));
  if (updated == value || (index == EngineVarLegacyDevOrder && !BbsCurrentGroup())) {
    return EFI_SUCCESS;
  }
  return VarCacheSetValue(index, 0, updated.size(), updated.data());
}

// The parameters keep the protocol's names.
EFI_STATUS BrowserCallback(EFI_FORM_BROWSER2_PROTOCOL*, size_t* ResultsDataSize,
                           char16_t* ResultsData, bool RetrieveData, const EFI_GUID* VariableGuid,
                           const char16_t* VariableName) {
  if (!EngineConfigCalls().InFormCallback && !EngineConfigCalls().InConfigCall)
    return EFI_UNSUPPORTED;
  if (!ResultsDataSize || (*ResultsDataSize != 0 && !ResultsData)) return EFI_INVALID_PARAMETER;

  const std::optional<VarIndex> index =
      VariableGuid ? FindNamedStore(*VariableGuid, VariableName) : FindContextStore();
  if (!index) return VariableGuid ? EFI_NOT_FOUND : EFI_SUCCESS;
  const VariableRecord& variable = EngineForms().VariableTable[*index];
  if (variable.Has(kVariableEfiStore)) return EFI_INVALID_PARAMETER;

  const Bytes value = VarCacheGetCopy(*index);
  if (value.empty()) return EFI_SUCCESS;
  return RetrieveData ? Retrieve(variable, value, ResultsDataSize, ResultsData)
                      : Update(*index, value, ResultsData);
}

}  // namespace

EFI_FORM_BROWSER2_PROTOCOL FormBrowser2Protocol = {SendForm, BrowserCallback};

void FormBrowser2RemoveExisting() {
  const std::vector<EFI_HANDLE> handles = LocateHandles(EFI_FORM_BROWSER2_PROTOCOL::kGuid);
  if (handles.empty()) return;
  UninstallProtocol(handles.front(), HandleProtocol<EFI_FORM_BROWSER2_PROTOCOL>(handles.front()));
}
