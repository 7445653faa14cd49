/*
 * Works setup by key presses and reads back what it shows, from the live item tree and its views.
 * Rows are looked up by prompt in the main screen's tree on each call, so no node is kept between
 * calls. Movement is closed-loop: press a key, look where the focus is, decide again. `Choose` and
 * `Enter` start from `GoTo`, which leaves the focus in the row. A fatal assertion only leaves the
 * function that it stands in, so callers wrap such steps in ASSERT_NO_FATAL_FAILURE to stop as
 * well.
 */
#include "tests/support/setup_rig.h"

#include <algorithm>

#include "engine/core/driver_entry.h"
#include "engine/core/post/post_services.h"
#include "gui/setup/pages/engine_pages.h"
#include "gui/setup/pages/question_values.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/screens/advanced/advanced_pages.h"
#include "gui/setup/screens/zo_mode.h"
#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/text/label.h"
#include "platform/base/text.h"

namespace {

// Bounds the searches for the focus, so that a control that can't be reached fails the test
// instead of hanging it.
constexpr int kMostKeyPresses = 120;
constexpr uint32_t kScrollMs = 120;
constexpr uint32_t kSlideMs = 440;

// The view must belong to a `CLabel`, since nothing is checked here; `CollectTexts` tests that
// first.
const std::u16string& TextOf(const CView* label) {
  return label->GetComponent()->As<CLabel>()->GetText();
}

// Unlike `GuiDriver::ShownTexts`, also those that are scrolled out of sight.
void CollectTexts(const CView* view, std::vector<std::u16string>& texts) {
  if (!view || !view->GetVisible()) return;
  if (view->GetComponent() && view->GetComponent()->As<CLabel>()) texts.push_back(TextOf(view));
  for (const CView* child : view->GetChildren()) CollectTexts(child, texts);
}

// Depth first, so rows come in tree order. A dormant node cuts off everything below it.
void CollectRows(GuiItemNode* node, std::vector<GuiItemNode*>& rows) {
  if (!node || node->dormant) return;
  if (node->item.kind == ItemKind::kQuestionRow) rows.push_back(node);
  for (const auto& child : node->children) CollectRows(child.get(), rows);
}

// Starts from the main screen even when a popup is in front, whereas `FocusedNode` searches the
// current screen.
std::vector<GuiItemNode*> Rows() {
  std::vector<GuiItemNode*> rows;
  CollectRows(GuiScreens().GuiMainScreen, rows);
  return rows;
}

// A row's value control is its last child. Gives null for a null row and for one whose last child
// is of another kind, so `ValueNode(Row(prompt))` needs no check in between.
GuiItemNode* ValueNode(GuiItemNode* row) {
  return row && row->children.back()->item.kind == ItemKind::kValue ? row->children.back().get()
                                                                    : nullptr;
}

}  // namespace

void SetupRig::PowerOnIntoSetup() {
  // A second start would power the machine on again and drop what the test has prepared on it.
  if (!EngineDriver().EngineProtocolHandle) {
    ASSERT_NO_FATAL_FAILURE(StartSystem());
  }
  // Goes straight to the fake keyboard and before the launch, so the key is down before any of the
  // hand-off runs.
  fake::Keyboard().Press(SCAN_DELETE);
  Launch([] { PostHandOff(); });
  ASSERT_NE(GuiScreens().GuiCurrentScreen, nullptr) << "setup did not open\n" << fake::DebugLog();
}

void SetupRig::EnterSetup() {
  ASSERT_NO_FATAL_FAILURE(PowerOnIntoSetup());
  if (GuiIsCurrentScreen(ZoModeRoot())) Press({SCAN_F7});
  ASSERT_TRUE(GuiIsCurrentScreen(GuiAdvanced().AdvancedRoot));
}

CView* SetupRig::Label(Text text) {
  const std::vector<CView*> labels = ShownLabels();
  // An exact match comes first because prompts contain one another: with "Boot" and "Boot Option"
  // both shown, "Boot" must give the first. Searching backwards prefers the label that is listed
  // last.
  const auto exact = std::find_if(labels.rbegin(), labels.rend(),
                                  [&](const CView* label) { return TextOf(label) == text; });
  return exact != labels.rend() ? *exact : FindText(text);
}

void SetupRig::ClickText(Text text) {
  const CView* label = Label(text);
  ASSERT_NE(label, nullptr) << Narrow(text) << " is not among "
                            << testing::PrintToString(ShownTexts());
  Click(label);
}

GuiItemNode* SetupRig::FocusedNode() {
  const CView* focused = CInputManager::Instance().GetFocusedView();
  GuiItemNode* found = nullptr;
  if (!focused || !GuiScreens().GuiCurrentScreen) return nullptr;
  // The walk goes on after a match, so the last matching node counts. The result stays null if the
  // focused view belongs to no node of the current screen.
  GuiItemTreeWalk(*GuiScreens().GuiCurrentScreen, [&](GuiItemNode& node) {
    if (node.View() == focused) found = &node;
  });
  return found;
}

std::vector<std::u16string> SetupRig::FocusedTexts() {
  std::vector<std::u16string> texts;
  if (const GuiItemNode* node = FocusedNode()) {
    // In a question row the focus is on the value control, whose own texts lack the prompt. Taking
    // the whole row lets a caller find it by either.
    const bool in_row = node->parent->item.kind == ItemKind::kQuestionRow;
    CollectTexts(in_row ? node->parent->View() : node->View(), texts);
  }
  return texts;
}

void SetupRig::MoveFocusTo(Text text, const Key& key) {
  for (int presses = 0; presses < kMostKeyPresses; ++presses) {
    // Looked at before each press, so nothing is pressed if the focus is there already.
    const std::vector<std::u16string> texts = FocusedTexts();
    if (std::find(texts.begin(), texts.end(), text) != texts.end()) return;
    Press(key);
  }
  FAIL() << "the focus never reached " << Narrow(text);
}

void SetupRig::PressButtonNamed(Text text) {
  ASSERT_NO_FATAL_FAILURE(MoveFocusTo(text, keys::kTab));
  Press(keys::kEnter);
}

std::u16string SetupRig::PageTitle() {
  const PageRecord* page =
      GuiAdvanced().AdvancedCurrentPage ? GuiAdvanced().AdvancedCurrentPage->item.page : nullptr;
  return page ? GuiPageTitle(*page) : u"";
}

void SetupRig::OpenTab(Text title) {
  const auto& tabs = GuiItemFindById(GuiAdvanced().AdvancedRoot, kAdvancedTabStrip)->children;
  // Gives the number of tabs when none matches, which the assertion below relies on: with six
  // tabs, an unknown title gives 6.
  const auto position = [&](const auto& matches) {
    return std::find_if(tabs.begin(), tabs.end(), matches) - tabs.begin();
  };
  const auto from =
      position([](const auto& tab) { return &tab->item == GuiAdvanced().AdvancedLastTabItem; });
  const auto to = position([&](const auto& tab) { return GuiPageTitle(*tab->item.page) == title; });
  ASSERT_LT(to, std::ssize(tabs)) << "there is no tab " << Narrow(title);
  // From tab 4 to tab 1 this is Left three times, from 1 to 4 Right three times, and for the tab
  // already open no press at all.
  Press(to < from ? keys::kLeft : keys::kRight, std::abs(to - from));
  Advance(kSlideMs, kSlideMs / 2);
}

void SetupRig::GoTo(Text prompt) {
  const GuiItemNode* row = Row(prompt);
  // A grayed or hidden row can't take the focus, so this fails at once and lists the prompts that
  // there are.
  ASSERT_TRUE(row && row->item.state == ItemState::kNormal)
      << Narrow(prompt) << " is not usable among " << testing::PrintToString(Prompts());
  for (int presses = 0; presses < kMostKeyPresses; ++presses) {
    const GuiItemNode* focused = FocusedNode();
    ASSERT_NE(focused, nullptr);
    if (focused->parent == row) return Advance(kScrollMs, kScrollMs / 2);
    // The direction is worked out anew for each press, because scrolling moves the rows. With the
    // focus at y 300 and the row at 500, it is Down.
    Press(focused->View()->GetScreenY() < row->View()->GetScreenY() ? keys::kDown : keys::kUp);
  }
  FAIL() << "the focus never reached " << Narrow(prompt);
}

void SetupRig::Activate(Text prompt) {
  ASSERT_NO_FATAL_FAILURE(GoTo(prompt));
  Press(keys::kEnter);
}

void SetupRig::Choose(Text prompt, Text option) {
  ASSERT_NO_FATAL_FAILURE(Activate(prompt));
  // The options are read from the control only after `Activate` has pressed Enter on it.
  const auto* list = ValueNode(Row(prompt))->GetControl()->GetOptionData<ItemOptionList>();
  ASSERT_NE(list, nullptr) << Narrow(prompt) << " has no options";
  const auto wanted = std::find_if(list->options.begin(), list->options.end(),
                                   [&](const ItemOption& each) { return each.text == option; });
  ASSERT_NE(wanted, list->options.end()) << Narrow(prompt) << " lacks " << Narrow(option);
  const int position = wanted - list->options.begin();
  // Home gives a known start, whatever option was chosen before. The option at index 2 then takes
  // two presses of Down.
  Press(keys::kHome);
  Press(keys::kDown, position);
  Press(keys::kEnter);
}

void SetupRig::Enter(Text prompt, Text value) {
  ASSERT_NO_FATAL_FAILURE(GoTo(prompt));
  // One Backspace for each character shown, so "15" takes two. This needs the cursor to be behind
  // the last character.
  Press(keys::kBackspace, ValueOf(prompt).size());
  Type(value);
  Press(keys::kEnter);
}

// Of several rows with one prompt, the forms hide all but one.
GuiItemNode* SetupRig::Row(Text prompt) {
  GuiItemNode* found = nullptr;
  for (GuiItemNode* row : Rows()) {
    if (GuiItemPrompt(row->item) != prompt) continue;
    // A hidden match is only kept until a later one replaces it. For hidden, normal, hidden the
    // second is returned; if all are hidden, the last.
    if (!found || found->item.state == ItemState::kHidden) found = row;
  }
  return found;
}

std::vector<std::u16string> SetupRig::Prompts() {
  std::vector<std::u16string> prompts;
  for (const GuiItemNode* row : Rows()) {
    if (row->item.state != ItemState::kHidden) prompts.push_back(GuiItemPrompt(row->item));
  }
  return prompts;
}

ItemState SetupRig::StateOf(Text prompt) {
  const GuiItemNode* row = Row(prompt);
  EXPECT_NE(row, nullptr) << "there is no row " << Narrow(prompt);
  // Asks the control rather than the item. A row without a view counts as hidden, and so does a
  // missing row, which also fails the test.
  return row && row->View() ? row->GetControl()->GetState() : ItemState::kHidden;
}

std::u16string SetupRig::ValueOf(Text prompt) {
  const GuiItemNode* value = ValueNode(Row(prompt));
  // A text that no control would show, so that a comparison fails with a readable message instead
  // of a crash.
  if (!value || !value->View()) return u"(no such value)";
  if (value->type == Widget::kSwitch) {
    return value->GetControl()->GetValue().AsBoolean() ? u"On" : u"Off";
  }
  std::vector<std::u16string> texts;
  CollectTexts(value->View(), texts);
  // Only the first label in tree order counts; a control without any gives an empty text.
  return texts.empty() ? u"" : texts.front();
}

CView* SetupRig::ValueView(Text prompt) {
  const GuiItemNode* value = ValueNode(Row(prompt));
  return value ? value->View() : nullptr;
}
