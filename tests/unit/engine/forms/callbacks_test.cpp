/*
 * Drives the callbacks of form questions the way a user interface would and checks what reaches
 * the driver and what stays in the question. A test installs on_callback on one of the test
 * drivers, edits a question or invokes an action on it, and then reads the cached value back. The
 * value travels to the driver in a buffer or, for texts, as a string id, and what the driver
 * leaves there may be taken over. While a callback runs, the driver can also reach its cached
 * store through the browser protocol. The last tests cover routing, refresh events and dates.
 */
#include "engine/forms/questions/callbacks.h"

#include "engine/core/hooks/hook_table.h"
#include "engine/forms/browser/form_browser.h"
#include "engine/forms/form_strings.h"
#include "platform/uefi/owners.h"
#include "tests/unit/engine/forms/forms_fixture.h"

namespace {

using namespace card_forms;
using testing::ElementsAre;

constexpr EFI_GUID kRefreshGroup = "CA4DCA4D-0000-4000-8000-0000000000EE"_guid;

class CallbacksTest : public FormsTest {
 protected:
  void SetUp() override { Load(); }

  // Edits a question as a user interface does.
  static EFI_STATUS Edit(const ControlRecord& question, ByteView value,
                         std::u16string_view password = {}) {
    // The old value must be saved before ControlSetValue overwrites it; a refused edit is put back
    // to it.
    CallbackValues values = {.CallbackOldValue = CallbackSaveOldValue(question)};
    if (!password.empty()) values.CallbackNewValue = CallbackSaveNewValue(question, password);
    ControlSetValue(question, value);
    return ControlInvokeCallback(question, question.question_id, EngineAction::kChanging, values);
  }

  const ControlRecord& Port() { return card_.Question(Question::kPort); }
};

// Calls the browser protocol with a size in bytes that includes the terminator. An empty text
// passes size 0, so the first call fails but resizes the text to what is needed, and a second call
// with the same text fills it.
EFI_STATUS Browser(bool retrieve, std::u16string& text, const EFI_GUID* guid = nullptr,
                   const char16_t* name = nullptr) {
  size_t size = text.empty() ? 0 : (text.size() + 1) * sizeof(char16_t);
  const EFI_STATUS status = FormBrowser2Protocol.BrowserCallback(&FormBrowser2Protocol, &size,
                                                                 text.data(), retrieve, guid, name);
  // The size counts the terminator and the string does not, hence the 1 taken off. A size of 0 is
  // skipped, as the subtraction would wrap.
  if (size != 0) text.resize(size / sizeof(char16_t) - 1);
  return status;
}

TEST_F(CallbacksTest, AnEditIsOfferedThenAnnounced) {
  std::vector<std::tuple<EFI_BROWSER_ACTION, uint16_t, uint64_t>> calls;
  card_.on_callback = [&](const FormCall& call) {
    EXPECT_EQ(call.type, EFI_IFR_TYPE_NUM_SIZE_16);
    // During CHANGING the driver is offered 81 while the question still reads 0. Clearing the
    // lowest bit turns the offer into 80, and CHANGED then reports 80 with the question already
    // holding it.
    calls.emplace_back(call.action, *LoadAs<uint16_t>(call.value), ControlGetNumber(Port()));
    call.value[0] &= ~1;
    return EFI_SUCCESS;
  };
  EXPECT_EQ(Edit(Port(), AsBytes(81)), EFI_SUCCESS);
  EXPECT_THAT(calls, ElementsAre(std::tuple(EFI_BROWSER_ACTION_CHANGING, 81, 0),
                                 std::tuple(EFI_BROWSER_ACTION_CHANGED, 80, 80)));
  EXPECT_FALSE(EngineConfigCalls().InFormCallback || EngineConfigCalls().InConfigCall);
}

TEST_F(CallbacksTest, TheAnswerDecidesWhetherAnEditStays) {
  struct Case {
    EFI_STATUS answer;
    bool stays;
    size_t calls;
  };
  // A denial restores the old value and ends the exchange. EFI_NOT_FOUND keeps the edit without
  // announcing it, and EFI_UNSUPPORTED keeps it and still leads to the second call, CHANGED.
  constexpr Case kCases[] = {
      {EFI_ACCESS_DENIED, false, 1}, {EFI_NOT_FOUND, true, 1}, {EFI_UNSUPPORTED, true, 2}};
  for (const Case& c : kCases) {
    size_t calls = 0;
    card_.on_callback = [&](const FormCall&) { return ++calls, c.answer; };
    // Set back to 1 in each round, because an earlier answer may have left the 2 in place.
    ControlSetNumber(Port(), 1);
    Edit(Port(), AsBytes(2));
    EXPECT_EQ(ControlGetNumber(Port()), c.stays ? 2u : 1u);
    EXPECT_EQ(calls, c.calls);
  }
}

TEST_F(CallbacksTest, ADiscardRequestKeepsTheReturnedValueOut) {
  FrontEnd.on_request = [](EFI_BROWSER_ACTION_REQUEST) {
    return CallbackResult{.CallbackValueDiscarded = true};
  };
  EFI_BROWSER_ACTION_REQUEST request = EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD;
  // Captures the request by reference, so the same callback first asks for a discard and later for
  // nothing. The 9 it returns is dropped the first time and stored the second.
  card_.on_callback = [&](const FormCall& call) {
    call.value[0] = 9;
    *call.request = request;
    return EFI_SUCCESS;
  };
  ControlInvokeCallback(Port(), Question::kPort, EngineAction::kRetrieve);
  EXPECT_EQ(ControlGetNumber(Port()), 0u);
  request = EFI_BROWSER_ACTION_REQUEST_NONE;
  ControlInvokeCallback(Port(), Question::kPort, EngineAction::kRetrieve);
  EXPECT_EQ(ControlGetNumber(Port()), 9u);
}

TEST_F(CallbacksTest, HandsOverEachKindOfValue) {
  // Deliberately not in ascending order, so a list that was sorted or rebuilt on the way to the
  // driver would show.
  constexpr uint16_t kOrder[] = {0x102, 0x103, 0x101};
  ControlSetValue(card_.Question(Question::kOrder), AsBytes(kOrder));
  SetText(card_.Question(Question::kTitle), u"Filled");
  // Cleared after the edits above, so the final check speaks for the notification alone.
  EngineVarCache().SettingsModifiedFlag = false;

  std::map<uint16_t, uint8_t> types;
  card_.on_callback = [&](const FormCall& call) {
    types[call.question] = call.type;
    if (call.question == Question::kOrder) {
      EXPECT_EQ(ToBytes(call.value.first(sizeof kOrder)), ToBytes(AsBytes(kOrder)));
    } else if (call.question == Question::kTitle) {
      // A text arrives as a string id, to be looked up in the driver's own string package, and not
      // as characters.
      EXPECT_EQ(HiiText(card_.handle, *LoadAs<StringId>(call.value)), u"Filled");
    }
    return EFI_SUCCESS;
  };
  CallbackControlsNotifyAll(EngineAction::kRetrieve);
  // The whole map is compared, so a call for a further question would fail the test as surely as a
  // missing one.
  EXPECT_EQ(types, (std::map<uint16_t, uint8_t>{{Question::kEnabled, EFI_IFR_TYPE_BOOLEAN},
                                                {Question::kPort, EFI_IFR_TYPE_NUM_SIZE_16},
                                                {Question::kApply, EFI_IFR_TYPE_OTHER},
                                                {Question::kTitle, EFI_IFR_TYPE_STRING},
                                                {Question::kOrder, EFI_IFR_TYPE_BUFFER}}));
  EXPECT_FALSE(EngineVarCache().SettingsModifiedFlag);
}

TEST_F(CallbacksTest, AReturnedTextIsCutToItsStorage) {
  card_.on_callback = [&](const FormCall& call) {
    // The driver answers by replacing the string behind the id it was given. Of the twelve
    // characters the question takes the first six, and the order question stays zero.
    HiiSetStringAllLanguages(card_.handle, *LoadAs<StringId>(call.value), u"Far too long");
    return EFI_SUCCESS;
  };
  ControlInvokeCallback(card_.Question(Question::kTitle), Question::kTitle,
                        EngineAction::kRetrieve);
  EXPECT_EQ(TextOf(card_.Question(Question::kTitle)), u"Far to");
  EXPECT_EQ(ControlGetNumber(card_.Question(Question::kOrder)), 0u);
}

TEST_F(CallbacksTest, APasswordIsEncodedOnceAndItsClearTextDoesNotLinger) {
  const ControlRecord& password = board_.Question(machine_forms::Question::kPassword);
  // The expected bytes are made the same way: the text is padded with zeros to the full field and
  // then encoded in place, since the padding is encoded along with it.
  Bytes encoded = ToBytes(AsBytes(std::u16string_view(u"secret")));
  encoded.resize(kPasswordFieldSize);
  HookEncodePassword(encoded.data(), encoded.size());

  StringId id = 0;
  std::u16string seen;
  board_.on_callback = [&](const FormCall& call) {
    // The id is kept so that the string can be looked up again once the call is over, when it must
    // be empty.
    id = *LoadAs<StringId>(call.value);
    seen = HiiText(board_.handle, id);
    return EFI_SUCCESS;
  };
  EXPECT_EQ(Edit(password, encoded, u"secret"), EFI_SUCCESS);
  EXPECT_EQ(seen, u"secret");
  EXPECT_EQ(HiiText(board_.handle, id), u"");
  EXPECT_EQ(ControlGetValue(password), encoded);

  // A retrieve leaves the stored bytes alone; encoding them a second time would change them.
  CallbackControlsNotifyAll(EngineAction::kRetrieve);
  EXPECT_EQ(ControlGetValue(password), encoded);

  const ControlRecord& drive = board_.Question(machine_forms::Question::kDrivePassword);
  // No value is set first here: the clear text goes only into CallbackNewValue. The driver sees
  // it, and the question itself still reads as zeros.
  ControlInvokeCallback(drive, drive.question_id, EngineAction::kChanging,
                        {.CallbackNewValue = CallbackSaveNewValue(drive, u"disk")});
  EXPECT_EQ(seen, u"disk");
  EXPECT_THAT(ControlGetValue(drive).value(), testing::Each(0));
}

TEST_F(CallbacksTest, ADriverReadsAndPatchesItsCachedStore) {
  std::u16string text;
  // Outside a callback there is no current driver to answer for, so the request is refused.
  EXPECT_EQ(Browser(true, text), EFI_UNSUPPORTED);

  card_.on_callback = [&](const FormCall& call) {
    if (call.action != EFI_BROWSER_ACTION_CHANGING) return EFI_SUCCESS;
    EXPECT_EQ(Browser(true, text, &kFormSetGuid, u"Other"), EFI_NOT_FOUND);
    EXPECT_EQ(Browser(true, text, &kFormSetGuid, CardStore::kName), EFI_BUFFER_TOO_SMALL);
    EXPECT_EQ(Browser(true, text, &kFormSetGuid, CardStore::kName), EFI_SUCCESS);
    // The value is written with its highest byte first, so the text ends with the store's first
    // two bytes: 00 for the level at offset 1 and 01 for the tick at offset 0.
    EXPECT_TRUE(text.starts_with(u"OFFSET=0&WIDTH=3b&VALUE=") && text.ends_with(u"0001"));

    // An action has no store, so this means the card's first. The last two parts lie beyond it.
    text =
        u"OFFSET=2&WIDTH=2&VALUE=1bb&OFFSET=1&WIDTH=1&VALUE=03"
        u"&OFFSET=3a&WIDTH=ffff&VALUE=0&OFFSET=fffffffffffffffff&WIDTH=2&VALUE=ffff";
    // The first part writes 0x1bb, which is 443, to the port at offset 2, and the second writes 3
    // to the level at offset 1.
    return Browser(false, text);
  };
  const ControlRecord& apply = card_.Question(Question::kApply);
  EXPECT_EQ(ControlInvokeCallback(apply, Question::kApply, EngineAction::kChanging), EFI_SUCCESS);
  EXPECT_EQ(ControlGetNumber(card_.Question(Question::kEnabled)), 1u);
  EXPECT_EQ(ControlGetNumber(card_.Question(Question::kLevel)), 3u);
  EXPECT_EQ(ControlGetNumber(Port()), 443u);
  // The parts that reach beyond the store must not make the cached variable grow.
  EXPECT_EQ(EngineVarCache().VarCacheCurrent[Port().variable].size(), sizeof(CardStore));
}

TEST_F(CallbacksTest, AnActionRoutesItsConfigurationString) {
  // A question that is not an action succeeds without any routing. The action's string does reach
  // the routing call, whose EFI_NOT_FOUND is passed on.
  EXPECT_EQ(RefRouteConfigString(Port()), EFI_SUCCESS);
  EXPECT_EQ(fake::CallCount(fake::Call::kRouteConfig), 0u);
  EXPECT_EQ(RefRouteConfigString(card_.Question(Question::kApply)), EFI_NOT_FOUND);
  EXPECT_EQ(fake::CallCount(fake::Call::kRouteConfig), 1u);
}

TEST_F(CallbacksTest, ARefreshEventReadsOneQuestionAgain) {
  ControlSetNumber(card_.Question(Question::kLevel), 3);
  // The port changes in storage behind the cache, while the level was edited only in the cache.
  // Reloading the whole store on the event would lose the 3.
  card_.Stored<CardStore>().port = 8080;
  SignalEventGroup(kRefreshGroup);
  EXPECT_EQ(ControlGetNumber(Port()), 8080u);
  EXPECT_EQ(ControlGetNumber(card_.Question(Question::kLevel)), 3u);
}

TEST_F(CallbacksTest, ADateKeepsTheFieldsThatAreOutOfRange) {
  const auto set = [](const ControlRecord& question, uint8_t month, uint8_t day) {
    EFI_TIME time{};
    time.Year = 2030;
    time.Month = month;
    time.Day = day;
    EXPECT_EQ(DateTimeControlSetValue(question, time), EFI_SUCCESS);
    EXPECT_EQ(DateTimeControlGetValue(question, &time), EFI_SUCCESS);
    return std::tuple<int, int, int>(time.Year, time.Month, time.Day);
  };
  // The calls build on each other. Month 13 is dropped but day 20 is taken, and the next call
  // drops day 32 and so still reads 20. Changing the order changes the expected dates.
  EXPECT_EQ(set(card_.Question(Question::kExpiry), 13, 20), std::tuple(2030, 1, 20));
  EXPECT_EQ(set(card_.Question(Question::kExpiry), 4, 32), std::tuple(2030, 4, 20));
  EXPECT_EQ(set(card_.Question(Question::kToday), 13, 2), std::tuple(2030, 6, 2));
}

}  // namespace
