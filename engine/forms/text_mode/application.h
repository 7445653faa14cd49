// The root of the text-mode browser: its pages, its input and the keys that work on all of them.
//
// It has no loop of its own. Whoever runs it makes it the CurrentApplication, offers each action to
// the current page and then to the application, draws, and honours `redraw` and `exit`.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/forms/forms_engine.h"
#include "engine/forms/text_mode/page_object.h"
#include "engine/forms/ui/bindings.h"

enum class PageChange : uint32_t { kNone = 0, kTab = 1, kGoto = 2 };

// Its members are the ApplicationObjectMethods: Initialize, AddPage, HandleAction, and Draw and
// SetCallback from ObjectBase, whose Draw draws nothing; construction and the destructor stand for
// Create and Destroy.
class ApplicationObject : public ObjectBase {
 public:
  ~ApplicationObject() override;

  // Builds a page for every record of the PageTable, and leaves the last one current.
  [[nodiscard]] EFI_STATUS Initialize();

  // A record without a live formset, or whose page cannot be built, leaves its slot empty.
  EFI_STATUS AddPage(const PageRecord& record);

  // Brings all pages up to date with the PageTable, after formsets have come, changed or gone.
  void ReloadPages();

  // Serves the hot keys and the click areas.
  EFI_STATUS HandleAction(ActionObject& action) override;

  // Null for an empty slot.
  PageObject* Page(size_t id) const { return id < pages_.size() ? pages_[id].get() : nullptr; }
  PageObject* CurrentPage() const { return Page(current_page_); }
  PageId CurrentPageId() const { return current_page_; }

  // Makes a page current and asks for a redraw. An empty slot is refused.
  bool ShowPage(PageId id, PageChange change);

  ActionObject& Action() { return *action_; }

  // Requests to whoever runs the browser.
  bool redraw = true;
  bool exit = false;
  PageChange page_change = PageChange::kNone;

 private:
  void BindInput();
  EFI_STATUS OfferClick(ActionObject& action);
  void LeaveWithdrawnPage();

  std::unique_ptr<ActionObject> action_;
  std::vector<std::unique_ptr<PageObject>> pages_;  // By page id.
  PageId current_page_ = kRootPageId;
  std::deque<HotKeyObject> hot_keys_;
  std::deque<HotClickObject> hot_clicks_;  // One for each row of the HotClickTable.
  ActionMouseData click_;                  // The event that they are being offered.
};

// Null when the current page has no live formset.
PageObject* ApplicationCurrentPage(ApplicationObject& application);

void ApplicationRequestRedraw(ApplicationObject& application);
// The same as after a change of page, for a dialog that has covered it.
void ApplicationRequestPageRedraw(ApplicationObject& application);
void ApplicationSetExitRequest(ApplicationObject& application, bool exit);

// Ends the edit of the selected control in the current page's main frame, if one is under way.
void ApplicationDeactivateControl(ApplicationObject& application);

// For an application that was made with `new`.
void ApplicationDestroy(ApplicationObject* application);
