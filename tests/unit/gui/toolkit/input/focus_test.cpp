/*
 * Tests how the input code keeps its chain of focusable views and decides which view gets a key.
 * The fixture adds five probe items, which form the chain in the order of their indexes. Probes
 * log the events they receive as words and remember the last action code, so the tests can tell
 * who was focused, blurred or given a key. TakeLog empties the log, so a later check sees only
 * what happened since.
 */
#include <vector>

#include "gui/toolkit/views/window_manager.h"
#include "platform/uefi/handles.h"
#include "tests/support/probe_item.h"
#include "tests/support/toolkit_rig.h"

namespace {

class FocusTest : public ToolkitRig {
 protected:
  void SetUp() override {
    ToolkitRig::SetUp();
    for (ProbeItem*& item : items_) item = Add<ProbeItem>(nullptr);
  }

  CView* View(int index) { return items_[index]->GetView(); }

  // The indexes of the chain's enabled entries.
  std::string Chain() {
    // kNext is relative to the focused view, so each entry found must take the focus before the
    // next search. The walk therefore sends focus events and leaves the focus on the last enabled
    // entry.
    std::string order;
    CView* view = Input().FindFocusable(FocusDirection::kFirstEnabled);
    for (; view; view = Input().FindFocusable(FocusDirection::kNext)) {
      order += static_cast<char>(
          '0' + (std::ranges::find(items_, view, &ProbeItem::GetView) - items_.begin()));
      Input().SetFocus(view);
    }
    return order;
  }

  std::array<ProbeItem*, 5> items_{};
};

TEST_F(FocusTest, SearchesSkipDisabledEntriesWhereTheyShould) {
  // Adding a view that is already in the chain changes its enabled flag but not its place: kFirst
  // and kLast still find 0 and 4.
  for (int index : {0, 2, 4}) Input().AddFocusable(View(index), false);
  EXPECT_EQ(Input().GetFocusOrFirst(), View(1));
  // View 2 is disabled, so the focus does not go there and the searches below start from view 1.
  // Nothing enabled lies before it, and kNext passes over 2 to reach 3. Only kFirst and kLast
  // return disabled entries.
  Input().SetFocus(View(2));

  const std::pair<FocusDirection, CView*> cases[] = {
      {FocusDirection::kPrevious, nullptr},    {FocusDirection::kNext, View(3)},
      {FocusDirection::kFirst, View(0)},       {FocusDirection::kLast, View(4)},
      {FocusDirection::kLastEnabled, View(3)}, {FocusDirection::kFirstEnabled, View(1)},
      {FocusDirection::kFocused, View(1)},
  };
  for (const auto& [direction, view] : cases) {
    EXPECT_EQ(Input().FindFocusable(direction), view) << static_cast<int>(direction);
  }
}

TEST_F(FocusTest, RunsAreReorderedRemovedAndInserted) {
  // The three views already form a run behind 0 and 1; the run keeps its place and takes on the
  // new order.
  Input().ReorderFocusables(std::array{View(4), View(2), View(3)});
  EXPECT_EQ(Chain(), "01423");

  // Chain left the focus on 3, the last entry. Emptying its log here makes the blur below the work
  // of the removal alone.
  items_[3]->TakeLog();
  // The first argument is the entry in front of the run, and it stays in the chain.
  Input().RemoveFocusables(View(4), std::array{View(2), View(3)});
  EXPECT_EQ(items_[3]->TakeLog(), "blur");
  EXPECT_EQ(Input().GetFocusedView(), nullptr);
  EXPECT_EQ(Chain(), "014");

  // View 2 has just been removed, so it marks no place in the chain. After both calls 3 still
  // appears only once.
  Input().InsertFocusables(View(2), std::array{View(3)});
  Input().InsertFocusables(View(0), std::array{View(3), View(2)});
  EXPECT_EQ(Chain(), "03214");
}

TEST_F(FocusTest, AKeyClimbsUntilItIsUsed) {
  auto* middle = Add<ProbeItem>(items_[0]);
  auto* inner = Add<ProbeItem>(middle);
  Focus(inner);
  Press(keys::kEnter);
  // The inner item used Enter, so its parent saw nothing. Escape is used by neither and climbs to
  // the outermost item.
  EXPECT_EQ(middle->last_key, ActionCode::kNone);
  Press(keys::kEscape);
  EXPECT_EQ(items_[0]->last_key, ActionCode::kAbort);
}

TEST_F(FocusTest, KeysGoToTheDefaultViewOrOnToTheNextEntry) {
  // Nothing has the focus yet. The default view gets the key without being focused, as its log
  // holds no "focus".
  CWindowManager::Instance().SetDefaultKeyView(View(3));
  Press(keys::kEnter);
  EXPECT_EQ(items_[3]->TakeLog(), "select");

  for (int index : {1, 4}) {
    View(index)->SetForwardKeysToNext(true);
    Focus(items_[index]);
    Press(keys::kEnter);
  }
  EXPECT_EQ(items_[1]->TakeLog(), "focus blur");
  // The forwarded key does not bring the focus with it.
  EXPECT_EQ(items_[2]->TakeLog(), "select");
  EXPECT_EQ(items_[4]->TakeLog(), "focus select") << "the last entry keeps its keys";
}

TEST_F(FocusTest, TheHotKeysSeeEachKeyBeforeTheFocusedView) {
  std::vector<uint16_t> seen;
  Input().SetHotKeyHandler([&seen](const ActionKeyData& key, ActionCode code) {
    seen.push_back(key.scan_code);
    // Claims F5 only. Enter arrives with a code of its own, and its scan code is SCAN_NULL, the
    // last value in the list below.
    return code == ActionCode::kNone && key.scan_code == SCAN_F5;
  });
  Focus(items_[0]);
  // A marker that a delivered key would overwrite. F5 leaves it in place, while F6 replaces it
  // with kNone.
  items_[0]->last_key = ActionCode::kEndKeepFocus;
  Press({SCAN_F5});
  EXPECT_EQ(items_[0]->last_key, ActionCode::kEndKeepFocus) << "a used hot key goes no further";
  Press({SCAN_F6});
  EXPECT_EQ(items_[0]->last_key, ActionCode::kNone);
  Press(keys::kEnter);
  EXPECT_EQ(items_[0]->last_key, ActionCode::kSelect);
  // The handler refers to the local vector, so it is taken out before that goes away.
  Input().SetHotKeyHandler(nullptr);
  EXPECT_EQ(seen, (std::vector<uint16_t>{SCAN_F5, SCAN_F6, SCAN_NULL}));
}

class Committer : public ProbeItem {
 public:
  using ProbeItem::ProbeItem;
  void OnFocusLost() override {
    ProbeItem::OnFocusLost();
    // Emptied before it runs, so an action that causes another loss of focus is not started again
    // from within itself.
    if (auto action = std::exchange(on_commit, nullptr)) action();
  }
  std::function<void()> on_commit;
};

TEST_F(FocusTest, SurvivesWhatAnItemDoesAsItLosesTheFocus) {
  auto* editor = Add<Committer>(nullptr);
  Focus(editor);
  // The editor grabs the focus back while it is moving to item 0; the move that was under way
  // wins.
  editor->on_commit = [&] { Input().SetFocus(editor->GetView()); };
  Focus(items_[0]);
  EXPECT_FALSE(editor->HasFocus());
  EXPECT_TRUE(items_[0]->HasFocus());

  Focus(editor);
  // Here the view about to receive the focus leaves the tree, and the focus ends up nowhere.
  editor->on_commit = [&] { View(1)->RemoveFromParent(); };
  Focus(items_[1]);
  EXPECT_EQ(Input().GetFocusedView(), nullptr);
}

TEST_F(FocusTest, ClearingTellsTheFocusedItemUnlessQuitting) {
  Focus(items_[0]);
  Input().ClearFocusables();
  EXPECT_EQ(items_[0]->TakeLog(), "focus blur");

  Focus(items_[0]);
  // After Quit the chain is emptied without a blur.
  Input().Quit();
  Input().ClearFocusables();
  EXPECT_EQ(items_[0]->TakeLog(), "focus");
}

TEST_F(FocusTest, TheKeyCodeProtocolGivesOneKeyAPass) {
  // Both are static because the lambda has no capture and the installed interface is used through
  // its address.
  static std::deque<ActionKeyData> strokes;
  static KeyCodeProtocol protocol{};
  protocol.ReadKeyStrokeEx = [](KeyCodeProtocol*, ActionKeyData* key) {
    if (strokes.empty()) return EFI_NOT_READY;
    *key = strokes.front();
    strokes.pop_front();
    return EFI_SUCCESS;
  };
  EFI_HANDLE console = LibSystemTable->ConsoleInHandle;
  ASSERT_EQ(
      LibBootServices->InstallProtocolInterface(&console, &KeyCodeProtocol::kGuid, {}, &protocol),
      EFI_SUCCESS);
  // Follows the installation, so that the input code starts afresh with the protocol in place.
  Input().Reset();
  Focus(items_[0]);

  // A stroke with only shift and toggle state, no character or scan code, does not count as the
  // last key.
  strokes = {{.shift_state = EFI_LEFT_SHIFT_PRESSED, .toggle_state = EFI_KEY_STATE_EXPOSED}};
  Settle();
  EXPECT_EQ(Input().GetLastKey().shift_state, 0u);

  // Three Enters are waiting at once, yet only one select reaches the item.
  strokes.assign(3, {.unicode_char = CHAR_CARRIAGE_RETURN});
  Settle();
  EXPECT_EQ(items_[0]->TakeLog(), "focus select");
}

}  // namespace
