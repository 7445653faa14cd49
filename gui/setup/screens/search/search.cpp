#include "gui/setup/screens/search/search.h"

#include <algorithm>
#include <optional>

#include "engine/core/engine_state.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/post/action_code.h"
#include "engine/front_end.h"
#include "gui/setup/dialogs/message_box.h"
#include "gui/setup/hot_keys.h"
#include "gui/setup/pages/dynamic_lists.h"
#include "gui/setup/pages/engine_pages.h"
#include "gui/setup/pages/question_rows.h"
#include "gui/setup/pages/question_values.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/screens/advanced/advanced_pages.h"
#include "gui/setup/screens/zo_mode.h"
#include "gui/setup/setup_session.h"
#include "gui/setup/theme.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/setup/tree/item_values.h"
#include "gui/toolkit/controls/button.h"
#include "gui/toolkit/controls/edit_box.h"
#include "gui/toolkit/input/input_manager.h"
#include "platform/base/scope_exit.h"
#include "strings/advanced_mode.h"
#include "strings/search.h"

namespace {

// Forms of lists, tools and read-outs, whose questions are reached from their own pages only.
constexpr uint16_t kUnsearchedForms[] = {10082, 10005, 10081, 10261, 10038, 10025, 10022, 10023,
                                         10024, 10259, 10027, 10028, 10275, 10041, 10069, 10070,
                                         10075, 10072, 10073, 10053, 10054, 10055, 10056};

// Found in the English prompt, whatever the language on show.
constexpr char kSearchLanguage[] = "en-US";
constexpr size_t kQuotedQueryLength = 100;

bool IsSearchedPage(const PageRecord& page) {
  return page.IsLive() && page.form_id != 0 && PageFormSetGuid(page) == kMainFormSetGuid &&
         std::find(std::begin(kUnsearchedForms), std::end(kUnsearchedForms), page.form_id) ==
             std::end(kUnsearchedForms);
}

bool IsSearchedControl(const ControlRecord& control) {
  switch (control.type) {
    case ControlType::kOneOf:
    case ControlType::kCheckBox:
    case ControlType::kSwitch:
    case ControlType::kNumeric:
    case ControlType::kString:
      return !GuiIsListTemplate(control) && control.list_index == 0;
    default:
      return false;
  }
}

std::u16string UpperCaseAscii(std::u16string_view text) {
  std::u16string upper(text);
  for (char16_t& c : upper) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return upper;
}

std::u16string EnglishPrompt(const ControlRecord& control) {
  const StringId id = GuiControlPromptId(control);
  if (id == 0 || !control.handle) return {};
  if (auto english = HiiGetStringById(control.handle, id, kSearchLanguage)) return *english;
  return GuiControlPrompt(control);
}

// A single digit may be a whole value; a single letter would find almost everything.
bool IsLongEnough(std::u16string_view query) {
  if (query.size() >= 2) return true;
  return query.size() == 1 && query[0] >= u'0' && query[0] <= u'9';
}

}  // namespace

// The window while it is open: the query that its field edits, the questions found for it and
// the screen that it returns to. Its field and buttons tell it what the user did.
class SearchWindow {
 public:
  SearchWindow(GuiItemNode* screen, GuiItem* item, GuiItemNode* page)
      : saved_screen_(screen), saved_item_(item), saved_page_(page) {}
  SearchWindow(const SearchWindow&) = delete;
  SearchWindow& operator=(const SearchWindow&) = delete;

  // Builds the window that `SearchRoot` names, with the focus on the search field.
  void SearchWindowBuild();
  void SearchRun();
  // Gives the screen behind back; the window's tree is freed.
  void SearchClose();
  size_t SearchResultCount() const { return SearchResults.size(); }

 private:
  void BindButton(NodeId id, void (SearchWindow::*pressed)());
  // "OK": the field has committed what was typed as the click on the button was released, or as
  // it lost the focus to it.
  void SearchOkButton() { SearchRun(); }
  void SearchShowResults();
  void SearchBuildRows(GuiItemNode& results);
  void SearchClearRows();
  void SearchTooShort();
  void SearchNotFound(std::u16string_view query);
  // The box is shown over the screen that the window was opened from, and the window comes back.
  void Tell(StringId title, std::u16string_view text);

  TextField SearchQuery = {.max_length = kSearchQueryLength};
  std::vector<SearchResult> SearchResults;
  GuiItemNode* saved_screen_;
  GuiItem* saved_item_;
  GuiItemNode* saved_page_;
};

namespace {

// Esc and a release outside reach the window's root, and "Exit" does the same: the window is closed
// through its owner, since closing destroys it.
void SearchEscHandler() {
  if (!GuiSession().search_window) return;
  GuiSession().search_window->SearchClose();
  GuiSession().search_window.reset();
}

enum SearchButton : NodeId {
  kOkButton = 18,
  kExitButton = 19,
};

}  // namespace

void SearchWindow::SearchWindowBuild() {
  const GuiItemTableRow window[] = {
      theme::PopupRoot(ItemKind::kCancellable, SearchEscHandler),
      theme::Shade(),
      theme::Band(80, 600),
      {.key = 15, .type = Widget::kPage, .box = {0, 80, 1024, 140}},
      {.parent = 15,
       .type = Widget::kText,
       .box = {110, 10, 330},
       .style = theme::kTitle,
       .text = Str::kSearch},
      {.key = kSearchField,
       .parent = 15,
       .type = Widget::kEditBox,
       .box = {110, 40, 300, 30},
       .style = theme::kEditBox,
       .bind = &SearchQuery},
      theme::DialogButton(140, 90, Str::kSearchOk, {}, kOkButton, 15),
      theme::DialogButton(280, 90, Str::kSearchExit, {}, kExitButton, 15),
      {.parent = 15,
       .type = Widget::kText,
       .box = {460, 10, 470},
       .style = theme::kNote,
       .text = Str::kSearchNote},
      {.type = Widget::kSeparator, .box = {95, 216, 850, 10}, .style = theme::kSeparator},
      {.key = kSearchResults,
       .type = Widget::kVerticalList,
       .box = {95, 226, 850, 446},
       .extra = {{Prop::kSpacing, 2}}},
  };
  GuiScreenBuild(GuiSession().SearchRoot, window);

  GuiItemNode* field = GuiItemFindById(GuiSession().SearchRoot, kSearchField);
  if (field) {
    GuiItemConnect<CEditBox>(*field, [this](CEditBox& box, GuiItem& item) {
      // Enter searches. What the field commits as the user leaves it waits for "OK": the field
      // commits as the click on "OK" is released, and the search would run twice.
      box.on_changed = [this, &item](const ItemValue& text) {
        GuiItemStoreValue(item, text);
        if (MapKeyToAction(CInputManager::Instance().GetLastKey()) == ActionCode::kSelect)
          SearchRun();
      };
    });
  }
  BindButton(kOkButton, &SearchWindow::SearchOkButton);
  // Closing destroys this window, so the button reaches it through its owner.
  if (GuiItemNode* exit = GuiItemFindById(GuiSession().SearchRoot, kExitButton)) {
    GuiItemConnect<CButton>(
        *exit, [](CButton& button, GuiItem&) { button.on_activated = SearchEscHandler; });
  }
  GuiShowAsMainScreen(GuiSession().SearchRoot, field ? &field->item : nullptr);
}

void SearchWindow::BindButton(NodeId id, void (SearchWindow::*pressed)()) {
  GuiItemNode* node = GuiItemFindById(GuiSession().SearchRoot, id);
  if (!node) return;
  GuiItemConnect<CButton>(*node, [this, pressed](CButton& button, GuiItem&) {
    button.on_activated = [this, pressed] { (this->*pressed)(); };
  });
}

void SearchWindow::SearchClearRows() {
  GuiItemNode* results = GuiItemFindById(GuiSession().SearchRoot, kSearchResults);
  if (!results) return;
  GuiItemTreeDetachControls(results);
  GuiItemRemoveChildren(*results);
}

void SearchWindow::SearchShowResults() {
  SearchClearRows();
  GuiItemNode* results = GuiItemFindById(GuiSession().SearchRoot, kSearchResults);
  if (!results) return;
  SearchBuildRows(*results);
  if (results->View()) {
    GuiItemTreeInvalidate(results);
    GuiItemTreeApplyPending(results, FocusRebuild::kYes);
  }
}

// Results whose question is gone, or stands for a list's template, get no row.
void SearchWindow::SearchBuildRows(GuiItemNode& results) {
  for (const SearchResult& result : SearchResults) {
    if (ControlRecord* control = MyFavFindControl(result)) {
      GuiItemAddQuestionRow(results, *control, Readouts::kOff);
    }
  }
}

void SearchWindow::SearchTooShort() { Tell(0, EngineText(Str::kSearchTooShort)); }

void SearchWindow::SearchNotFound(std::u16string_view query) {
  const std::u16string quoted(query.substr(0, kQuotedQueryLength));
  Tell(Str::kSearchNotFoundTitle, LibFormat(EngineText(Str::kSearchNotFound), quoted.c_str()));
}

void SearchWindow::Tell(StringId title, std::u16string_view text) {
  GuiScreens().GuiMainScreen = saved_screen_;
  GuiMessageBox(title ? EngineText(title) : std::u16string(), text);
  GuiShowAsMainScreen(GuiSession().SearchRoot);
}

void SearchWindow::SearchRun() {
  const std::u16string query = UpperCaseAscii(SearchQuery.text);
  SearchQuery.text = query;
  if (!IsLongEnough(query)) return SearchTooShort();

  SearchResults = SearchCollect(query);
  SearchShowResults();
  GuiShowAsMainScreen(GuiSession().SearchRoot);
  GuiAdvanced().AdvancedCurrentPage = GuiSession().SearchRoot;
  if (SearchResultCount() == 0) SearchNotFound(query);
  if (GuiItemNode* field = GuiItemFindById(GuiSession().SearchRoot, kSearchField))
    GuiItemTreeRefresh(field);
}

void SearchWindow::SearchClose() {
  SearchClearRows();
  SearchResults.clear();
  SearchQuery.text.clear();
  GuiAdvanced().AdvancedCurrentPage = saved_page_;
  GuiShowAsMainScreen(saved_screen_, saved_item_);
  if (saved_page_) {
    GuiItemTreeInvalidate(saved_page_);
    GuiItemTreeApplyPending(saved_page_);
  }
  CInputManager::Instance().ClearHover();
  GuiItemTreeFree(GuiSession().SearchRoot);
}

std::vector<SearchResult> SearchCollect(std::u16string_view query) {
  std::vector<SearchResult> found;
  const std::u16string wanted = UpperCaseAscii(query);
  for (const PageRecord& page : EngineForms().PageTable) {
    if (!IsSearchedPage(page)) continue;
    for (const ControlRecord* control : page.controls) {
      if (!IsSearchedControl(*control)) continue;
      if (UpperCaseAscii(EnglishPrompt(*control)).find(wanted) == std::u16string::npos) continue;
      if (found.size() == kSearchMaxResults) return found;
      found.push_back({control->key, control->list_index, page.form_id});
    }
  }
  return found;
}

void SearchOpen() {
  if (!GuiIsCurrentScreen(GuiAdvanced().AdvancedRoot) && !GuiIsCurrentScreen(ZoModeRoot())) return;
  // The controls of an earlier window are bound to the window that built them.
  GuiItemTreeFree(GuiSession().SearchRoot);
  GuiSession().search_window.emplace(GuiScreens().GuiCurrentScreen, GuiScreens().GuiMainScreenItem,
                                     GuiAdvanced().AdvancedCurrentPage);
  GuiSession().search_window->SearchWindowBuild();
}
