#include "engine/forms/text_mode/application.h"

#include <utility>

#include "engine/forms/tables.h"
#include "engine/forms/text_mode/click_areas.h"
#include "engine/forms/text_mode/navigation.h"
#include "engine/front_end.h"

ApplicationObject::~ApplicationObject() {
  if (EngineForms().CurrentActionObject == action_.get())
    EngineForms().CurrentActionObject = nullptr;
  if (EngineForms().CurrentApplication == this) EngineForms().CurrentApplication = nullptr;
}

EFI_STATUS ApplicationObject::Initialize() {
  action_ = ActionObject::Create();
  if (!action_ || EngineForms().PageTable.empty()) return EFI_OUT_OF_RESOURCES;
  EngineForms().CurrentActionObject = action_.get();

  for (const PageRecord& record : EngineForms().PageTable) {
    current_page_ = record.page_id;
    AddPage(record);
  }
  BindInput();
  return EFI_SUCCESS;
}

EFI_STATUS ApplicationObject::AddPage(const PageRecord& record) {
  std::unique_ptr<PageObject>& slot = pages_.emplace_back();
  if (!record.IsLive()) return EFI_SUCCESS;
  std::unique_ptr<PageObject> page(new (std::nothrow) PageObject);
  if (!page) return EFI_OUT_OF_RESOURCES;
  RETURN_IF_ERROR(page->Initialize(record));
  slot = std::move(page);
  return EFI_SUCCESS;
}

void ApplicationObject::ReloadPages() {
  // Pages that have not changed are built again too, since any change may add or remove a tab.
  const std::vector<std::unique_ptr<PageObject>> old_pages = std::exchange(pages_, {});
  for (const PageRecord& record : EngineForms().PageTable) AddPage(record);
  for (size_t id = 0; id < old_pages.size(); ++id) {
    if (old_pages[id] && Page(id)) Page(id)->TakePlaceFrom(*old_pages[id]);
  }
  if (!CurrentPage()) LeaveWithdrawnPage();
  redraw = true;
}

void ApplicationObject::LeaveWithdrawnPage() {
  const std::vector<PageId> ancestry = PageAncestry(current_page_);
  for (const PageId id : ancestry) {
    if (ShowPage(id, PageChange::kGoto)) return;
  }
  const std::vector<PageId> tabs = PageListTabs();
  ShowPage(tabs.empty() ? kRootPageId : tabs.front(), PageChange::kGoto);
}

bool ApplicationObject::ShowPage(PageId id, PageChange change) {
  if (!Page(id)) return false;
  current_page_ = id;
  page_change = change;
  redraw = true;
  return true;
}

void ApplicationObject::BindInput() {
  for (const HotKeyEntry& entry : HotKeyTable) {
    HotKeyObject& key = hot_keys_.emplace_back();
    key.Initialize(entry);
    key.SetCallback([&entry](ControlCallbackData&) { entry.handler(); });
  }
  for (const HotClickEntry& entry : HotClickTable) {
    HotClickObject& click = hot_clicks_.emplace_back();
    click.Initialize(entry);
    if (!entry.handler) continue;
    click.SetCallback([this, &entry](ControlCallbackData&) { entry.handler(click_); });
  }
}

EFI_STATUS ApplicationObject::HandleAction(ActionObject& action) {
  for (HotKeyObject& key : hot_keys_) {
    if (!EFI_ERROR(key.HandleAction(action))) return EFI_SUCCESS;
  }
  if (action.IsMouse()) return OfferClick(action);
  return action.IsSilentKey() ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

EFI_STATUS ApplicationObject::OfferClick(ActionObject& action) {
  click_ = action.mouse;
  for (size_t row = 0; row < hot_clicks_.size(); ++row) {
    if (HotClickIsOnScreen(row) && !EFI_ERROR(hot_clicks_[row].HandleAction(action))) {
      return EFI_SUCCESS;
    }
  }
  return EFI_UNSUPPORTED;
}

PageObject* ApplicationCurrentPage(ApplicationObject& application) {
  return application.CurrentPage();
}

void ApplicationRequestRedraw(ApplicationObject& application) { application.redraw = true; }

void ApplicationRequestPageRedraw(ApplicationObject& application) {
  application.redraw = true;
  application.page_change = PageChange::kGoto;
}

void ApplicationSetExitRequest(ApplicationObject& application, bool exit) {
  application.exit = exit;
}

void ApplicationDeactivateControl(ApplicationObject& application) {
  PageObject* page = application.CurrentPage();
  ControlBase* control = page ? page->Frame(FrameType::kMain).SelectedControl() : nullptr;
  if (control) control->CancelEdit();
}

void ApplicationDestroy(ApplicationObject* application) { delete application; }
