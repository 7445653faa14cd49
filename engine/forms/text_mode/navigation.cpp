#include "engine/forms/text_mode/navigation.h"

#include <algorithm>

#include "engine/core/post/hook_defaults.h"
#include "engine/core/screen/page_history.h"
#include "engine/core/variables/setup_actions.h"
#include "engine/forms/questions/conditions.h"
#include "engine/forms/tables.h"
#include "engine/forms/text_mode/application.h"

namespace {

bool IsTab(const PageRecord& page) {
  return page.IsLive() && page.page_id != kRootPageId && page.parent_page_id == kRootPageId &&
         !page.Has(kPageNotTopLevel);
}

void FocusQuestion(PageObject& page, uint16_t question_id) {
  const std::optional<size_t> position = PageFindControlByQuestionId(page.page_id, question_id);
  if (position) page.Frame(FrameType::kMain).Reveal(*page.Record().controls[*position]);
}

}  // namespace

std::vector<PageId> PageListTabs() {
  std::vector<PageId> tabs;
  const auto append = [&tabs](const EFI_GUID* formset) {
    for (const PageRecord& page : EngineForms().PageTable) {
      if (IsTab(page) && (!formset || PageFormSetGuid(page) == *formset)) {
        tabs.push_back(page.page_id);
      }
    }
  };
  for (const EFI_GUID& formset : SetupFlowFormSets()) append(&formset);
  if (SetupFlowFormSets().empty()) append(nullptr);
  return tabs;
}

std::vector<PageId> PageAncestry(PageId page) {
  std::vector<PageId> ancestry;
  // Forms that link to each other can be each other's parents.
  while (page != kRootPageId && PageFind(page) && std::ranges::count(ancestry, page) == 0) {
    ancestry.push_back(page);
    page = PageFind(page)->parent_page_id;
  }
  return ancestry;
}

void SubmenuGotoCallback(ControlBase& sender, ControlCallbackData& data) {
  if (data.kind != ControlCallbackData::Kind::kGoto || !EngineForms().CurrentApplication) return;
  if (!EngineForms().CurrentApplication->ShowPage(data.page, PageChange::kGoto)) return;
  const uint16_t question_id = sender.Record().target_question_id;
  if (question_id != 0)
    FocusQuestion(*EngineForms().CurrentApplication->CurrentPage(), question_id);
}

void PageTabChangeCallback(ControlBase&, ControlCallbackData& data) {
  if (data.kind != ControlCallbackData::Kind::kPageTab || !EngineForms().CurrentApplication) return;
  if (EngineForms().CurrentApplication->ShowPage(data.page, PageChange::kTab)) PageHistoryClear();
}

EFI_STATUS PageLeave() {
  PageObject* page =
      EngineForms().CurrentApplication ? EngineForms().CurrentApplication->CurrentPage() : nullptr;
  if (!page) return EFI_ABORTED;
  const PageRecord& record = page->Record();
  if (record.page_id != kRootPageId && record.parent_page_id == record.page_id) {
    return EFI_UNSUPPORTED;
  }

  uint32_t previous = record.parent_page_id;
  const EFI_STATUS history = PageHistoryFind(record.page_id, &previous);
  if (record.parent_page_id == kRootPageId) {
    RETURN_IF_ERROR(history);
  } else {
    if (PageCheckInconsistentIf(record)) return EFI_SUCCESS;
    page->Frame(FrameType::kMain).ScrollToTop();
  }
  if (!EngineForms().CurrentApplication->ShowPage(static_cast<PageId>(previous),
                                                  PageChange::kGoto)) {
    return EFI_ABORTED;
  }
  // A step up to a parent that the history does not know would make the child its way back.
  return EFI_ERROR(history) ? EFI_SUCCESS : PageHistoryPush(record.page_id, previous);
}

void PageGoBack() {
  const PageObject* page =
      EngineForms().CurrentApplication ? EngineForms().CurrentApplication->CurrentPage() : nullptr;
  if (!page) return;
  if (page->Record().parent_page_id == kRootPageId) {
    EngineForms().CurrentApplication->exit = SetupDiscardChangesConfirm();
  } else {
    PageLeave();
  }
}
