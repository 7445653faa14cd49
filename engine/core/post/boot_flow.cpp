#include "engine/core/post/boot_flow.h"

#include <algorithm>

#include "engine/core/boot/launch.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/lib/events.h"
#include "engine/core/logo/sign_on.h"
#include "engine/core/post/post_keys.h"
#include "engine/core/post/post_screen.h"
#include "engine/core/post/post_services.h"
#include "engine/core/post/post_state.h"
#include "engine/forms/passwords/setup_passwords.h"
#include "engine/forms/tables.h"
#include "platform/uefi/variables.h"

namespace {

constexpr char16_t kBootFlowName[] = u"BootFlow";
constexpr EFI_GUID kTpmBootFlowGuid = "B6460A49-0AC1-484F-AE58-F16EB239DB3D"_guid;
constexpr EFI_GUID kBeforeBuiltInShellEventGuid = "06449BC5-4494-4F8C-8773-1D2464C0E7EC"_guid;

constexpr BootFlowPage kMainPage = {.formset_class = 1, .form_id = 0x2714};
constexpr BootFlowPage kErrorPage = {.formset_class = 0xF00C, .form_id = 1};
constexpr BootFlowPage kRecoveryPage = {.formset_class = 0x40, .form_id = 1};
constexpr BootFlowPage kFlashUpdatePage = {.formset_class = 0x79, .form_id = 1};

constexpr BootFlowEntry kBootFlowTable[] = {
    {.flow = BootFlow::kNormal, .take_callback_result = true},
    {.flow = BootFlow::kZoUpdate,
     .page = kMainPage,
     .go_to_page = true,
     .take_callback_result = true},
    {.flow = BootFlow::kBoardSetup,
     .page = kMainPage,
     .go_to_page = true,
     .take_callback_result = true},
    {.flow = BootFlow::kError, .page = kErrorPage, .go_to_page = true, .launch_fallback = true},
    {.flow = BootFlow::kRecovery,
     .page = kRecoveryPage,
     .go_to_page = true,
     .take_callback_result = true,
     .launch_fallback = true},
    {.flow = BootFlow::kFlashUpdate,
     .page = kFlashUpdatePage,
     .go_to_page = true,
     .take_callback_result = true,
     .launch_fallback = true},
    {.flow = BootFlow::kFirmwareUi,
     .page = kMainPage,
     .go_to_page = true,
     .take_callback_result = true,
     .launch_fallback = true},
    {.flow = BootFlow::kProvidedImage,
     .take_callback_result = true,
     .callback = BootFlowShowProvidedImage},
    {.flow = BootFlow::kHotKeyOption,
     .take_callback_result = true,
     .callback = BootFlowBootHotKeyOption},
    {.flow = BootFlow::kBootMenu, .take_callback_result = true, .callback = BootFlowBootMenu},
    {.flow = BootFlow::kKeyProvider,
     .take_callback_result = true,
     .callback = BootFlowRunKeyProvider},
    {.flow = BootFlow::kResume,
     .take_callback_result = true,
     .no_boot_stop = true,
     .boot_at_once = true},
    {.flow = BootFlow::kFastBoot,
     .take_callback_result = true,
     .launch_fallback = true,
     .boot_at_once = true,
     .callback = BootFlowFastBoot},
};

// Null for a flow that the table lacks. A request of the TPM's driver outranks all others.
const BootFlowEntry* CurrentEntry() {
  BootFlow flow =
      ReadVariableAs<BootFlow>(u"TPMBootFlow", kTpmBootFlowGuid).value_or(BootFlow::kNormal);
  if (flow == BootFlow::kNormal) flow = BootFlowRead();
  const auto entry = std::ranges::find(kBootFlowTable, flow, &BootFlowEntry::flow);
  return entry != std::end(kBootFlowTable) ? entry : nullptr;
}

void ShowMessage(const BootFlowEntry& entry) {
  PostResetTextConsole();
  EFI_EVENT closing_timer = nullptr;  // Closes itself along with the box.
  PostShowTimedNotice(u"", EngineText(entry.message).c_str(), entry.message_seconds,
                      &closing_timer);
}

bool IsPage(const PageRecord& page, const BootFlowPage& wanted) {
  if (page.form_id != wanted.form_id || page.formset >= EngineForms().FormSetRecordTable.size())
    return false;
  const FormSetRecord& formset = EngineForms().FormSetRecordTable[page.formset];
  return formset.formset_class == wanted.formset_class &&
         formset.subclass == wanted.formset_subclass;
}

}  // namespace

BootFlow BootFlowRead() {
  return ReadVariableAs<BootFlow>(kBootFlowName, kBootFlowGuid).value_or(BootFlow::kNormal);
}

EFI_STATUS BootFlowWrite(BootFlow flow) {
  return WriteVariable(kBootFlowName, kBootFlowGuid, kVolatileBoot, AsBytes(flow));
}

EFI_STATUS BootFlowHandlePost() {
  const BootFlowEntry* entry = CurrentEntry();
  return entry ? BootFlowRunEntry(*entry) : EFI_SUCCESS;
}

EFI_STATUS BootFlowRunEntry(const BootFlowEntry& entry) {
  const EFI_STATUS result = entry.callback ? entry.callback() : EFI_SUCCESS;
  if (entry.message != 0) ShowMessage(entry);
  if (entry.go_to_page && entry.page.formset_class != 0) BootFlowSelectSetupPage(entry);

  if (!entry.boot_at_once) return entry.take_callback_result ? result : EFI_UNSUPPORTED;
  EnginePost().EnterSetupFlag = false;
  return EFI_NOT_STARTED;
}

EFI_STATUS BootFlowHandleNoBoot() {
  const BootFlowEntry* entry = CurrentEntry();
  if (!entry) return EFI_SUCCESS;
  if (entry->page.formset_class != 0) {
    BootFlowSelectSetupPage(*entry);
    return EFI_NOT_STARTED;
  }
  if (entry->launch_fallback) {
    BootLaunchFilePath(kRemovableMediaFile);
    SignalEventByGuid(kBeforeBuiltInShellEventGuid);
    BootLaunchFvFile(kBuiltInShellFileGuid);
  }
  return entry->no_boot_stop ? EFI_NOT_STARTED : EFI_UNSUPPORTED;
}

void BootFlowSelectSetupPage(const BootFlowEntry& entry) {
  for (uint32_t page = 0; page < EngineForms().PageTable.size(); ++page) {
    if (!IsPage(EngineForms().PageTable[page], entry.page)) continue;
    EnginePost().EnterSetupFlag = true;
    EnginePost().RequestedStartPage = page;
    return;
  }
}

EFI_STATUS BootFlowBootMenu() {
  const InstalledPasswords installed = PasswordGetInstalled();
  const bool barred = installed.user && (!installed.administrator ||
                                         EnginePost().SystemAccessLevel == AccessLevel::kUser);
  if (!barred) {
    EnginePost().PostState = POST_STATE_BOOT_MENU;
    EnginePost().EnterSetupFlag = true;
  }
  return EFI_SUCCESS;
}

EFI_STATUS BootFlowFastBoot() {
  EnginePost().PostBootFlow = BootFlow::kFastBoot;
  return EFI_SUCCESS;
}

EFI_STATUS BootHandleOsIndications() {
  constexpr char16_t kIndications[] = u"OsIndications";
  constexpr uint64_t kBootToFirmwareUi = 1;

  // A platform that has locked this variable has announced its own support.
  (void)WriteVariable(u"OsIndicationsSupported", kGlobalVariableGuid, kVolatileRuntime,
                      AsBytes(kBootToFirmwareUi));

  const auto indications = ReadVariableAs<uint64_t>(kIndications, kGlobalVariableGuid);
  if (indications) {
    if (!(*indications & kBootToFirmwareUi)) return EFI_SUCCESS;
    RETURN_IF_ERROR(BootFlowWrite(BootFlow::kFirmwareUi));
  }
  const uint64_t remaining = indications.value_or(0) & ~kBootToFirmwareUi;
  return WriteVariable(kIndications, kGlobalVariableGuid, kNonVolatileRuntime, AsBytes(remaining));
}
