#include "gui/setup/screens/search/search.h"

#include <algorithm>
#include <optional>

#include "engine/core/engine_state.h"
#include "engine/core/hii/hii_strings.h"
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
#include "gui/setup/theme.h"
#include "gui/setup/tree/item_controls.h"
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

TextField search_field = {.max_length = kSearchQueryLength};

// What the window returns to.
struct Behind {
  GuiItemNode* screen = nullptr;
  GuiItem* item = nullptr;
  GuiItemNode* page = nullptr;
};
Behind behind;

void SearchRun();
void SearchClose();

constexpr GuiItemTableRow kWindow[] = {
    theme::PopupRoot(ItemKind::kCancellable, SearchClose),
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
     .bind = &search_field,
     .handler = SearchRun},
    theme::DialogButton(140, 90, Str::kSearchOk, SearchRun, 0, 15),
    theme::DialogButton(280, 90, Str::kSearchExit, SearchClose, 0, 15),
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

GuiItemNode* Results() { return GuiItemFindById(SearchRoot, kSearchResults); }

void ClearRows() {
  GuiItemNode* results = Results();
  if (!results) return;
  GuiItemTreeDetachControls(results);
  GuiItemRemoveChildren(*results);
}

void ShowResults(const std::vector<SearchResult>& found) {
  ClearRows();
  GuiItemNode* results = Results();
  if (!results) return;
  for (const SearchResult& result : found) {
    if (ControlRecord* control = MyFavFindControl(result)) {
      GuiItemAddQuestionRow(*results, *control, Readouts::kOff);
    }
  }
  if (results->View()) {
    const ScopedValue rebuild(GuiFocusRebuild, true);
    GuiItemTreeInvalidate(results);
    GuiItemTreeApplyPending(results);
  }
}

// The box is shown over the screen that the window was opened from, and the window comes back.
void Tell(StringId title, std::u16string_view text) {
  GuiMainScreen = behind.screen;
  GuiMessageBox(title ? EngineText(title) : std::u16string(), text);
  GuiShowAsMainScreen(SearchRoot);
}

void SearchRun() {
  std::u16string query = UpperCaseAscii(search_field.text);
  search_field.text = query;
  if (!IsLongEnough(query)) return Tell(0, EngineText(Str::kSearchTooShort));

  const std::vector<SearchResult> found = SearchCollect(query);
  ShowResults(found);
  GuiShowAsMainScreen(SearchRoot);
  AdvancedCurrentPage = SearchRoot;
  if (found.empty()) {
    query.resize(std::min(query.size(), kQuotedQueryLength));
    Tell(Str::kSearchNotFoundTitle, LibFormat(EngineText(Str::kSearchNotFound), query.c_str()));
  }
  if (GuiItemNode* field = GuiItemFindById(SearchRoot, kSearchField)) GuiItemTreeRefresh(field);
}

void SearchClose() {
  const Behind back = std::exchange(behind, {});
  ClearRows();
  search_field.text.clear();
  AdvancedCurrentPage = back.page;
  GuiShowAsMainScreen(back.screen, back.item);
  if (back.page) {
    GuiItemTreeInvalidate(back.page);
    GuiItemTreeApplyPending(back.page);
  }
  CInputManager::Instance().ClearHover();
  GuiItemTreeFree(SearchRoot);
}

}  // namespace

std::vector<SearchResult> SearchCollect(std::u16string_view query) {
  std::vector<SearchResult> found;
  const std::u16string wanted = UpperCaseAscii(query);
  for (const PageRecord& page : PageTable) {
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
  if (!GuiIsCurrentScreen(AdvancedRoot) && !GuiIsCurrentScreen(ZoRoot)) return;
  behind = {GuiCurrentScreen, GuiMainScreenItem, AdvancedCurrentPage};
  search_field.text.clear();
  GuiScreenBuild(SearchRoot, kWindow);
  GuiItemNode* field = GuiItemFindById(SearchRoot, kSearchField);
  GuiShowAsMainScreen(SearchRoot, field ? &field->item : nullptr);
}
