#include "engine/core/post/hook_defaults.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/boot/boot_now_menu.h"
#include "engine/core/lib/events.h"
#include "engine/core/post/boot_flow.h"
#include "engine/core/screen/screen_buffer.h"
#include "engine/core/screen/screen_style.h"
#include "engine/forms/tables.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/post_variables.h"
#include "platform/vendor/setup_variable.h"

namespace {

// The forms of the main formset that are tabs, and those that are reached by other means.
constexpr uint16_t kTabForms[] = {0x2713, 0x2714, 0x2719, 0x271A, 0x271D, 0x271F, 0x2721, 0x2722};
constexpr uint16_t kOffMenuForms[] = {0x2711, 0x2723};
constexpr EFI_GUID kOffMenuFormSetGuid = "941BC855-BF7E-4FCB-882F-7AEAD15C9D47"_guid;

struct FlowFormSet {
  BootFlow flow;
  EFI_GUID formset;
};

constexpr FlowFormSet kFlowFormSets[] = {
    {BootFlow::kFirmwareUi, kMainFormSetGuid},
    {BootFlow::kZoUpdate, kMainFormSetGuid},
    {BootFlow::kBoardSetup, kMainFormSetGuid},
};

bool IsMainForm(const PageRecord& page, std::span<const uint16_t> forms) {
  return PageFormSetGuid(page) == kMainFormSetGuid &&
         std::ranges::find(forms, page.form_id) != forms.end();
}

std::vector<EFI_GUID> CollectFormSets(BootFlow flow) {
  std::vector<EFI_GUID> formsets;
  for (const FlowFormSet& row : kFlowFormSets) {
    if (row.flow == flow) formsets.push_back(row.formset);
  }
  return formsets;
}

}  // namespace

EFI_STATUS EngineEntryDefaults() {
  EngineTextScreen().ScreenRows = kBasicScreenRows;
  EngineTextScreen().ScreenColumns = kBasicScreenColumns;
  EngineTextScreen().CurrentScreenStyle = {};
  return BootHandleOsIndications();
}

void BbsPopupMarkCalled() {
  const BbsPopupCalledVariable mark;
  // The mark is a courtesy to other drivers; the boot does not depend on it.
  (void)WriteVariable(mark.kName, mark.kGuid, mark.kAttributes, AsBytes(mark));
  BbsPopupBootSelected();
}

void SetupFilterControlsAtEntry() {
  for (PageRecord& page : EngineForms().PageTable) {
    if (IsMainForm(page, kTabForms)) page.parent_page_id = kRootPageId;
    if (IsMainForm(page, kOffMenuForms) || PageFormSetGuid(page) == kOffMenuFormSetGuid) {
      page.flags = (page.flags & ~kPageDynamic) | kPageNotTopLevel;
    }
  }
  if (!EnginePost().flow_formsets) EnginePost().flow_formsets = CollectFormSets(BootFlowRead());
}

std::span<const EFI_GUID> SetupFlowFormSets() {
  return EnginePost().flow_formsets ? *EnginePost().flow_formsets : std::span<const EFI_GUID>();
}

void HddSecuritySignalEvent(const EFI_GUID& guid) { SignalEventByGuid(guid); }
