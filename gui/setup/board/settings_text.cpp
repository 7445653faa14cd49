/*
 * Writes settings out as text, either as the list of changes since setup started or as a full
 * listing for a profile. Both walk the form pages through `SettingsOfPages`, which takes a page
 * filter and keeps the questions that are visible settings. Each value is read as raw bytes and
 * then formatted by the type of its control. The change list compares the current value with the
 * copy of the variables in `VarCacheAtGuiStart`, so it depends on that copy keeping the values
 * from the start.
 */
#include "gui/setup/board/settings_text.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/core/boot/disks.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/lib/print.h"
#include "engine/core/screen/colour_escape.h"
#include "engine/core/variables/engine_variables.h"
#include "engine/forms/questions/accessors.h"
#include "engine/forms/questions/conditions.h"
#include "engine/forms/questions/special_controls.h"
#include "engine/forms/questions/values.h"
#include "engine/forms/tables.h"
#include "gui/setup/pages/dynamic_lists.h"
#include "gui/setup/pages/question_values.h"
#include "gui/setup/setup_session.h"
#include "platform/vendor/setup_variable.h"
#include "strings/save_summary.h"

namespace {

// The processor's own settings, which another driver publishes.
constexpr EFI_GUID kProcessorFormSetGuid = "B04535E3-3004-4946-9EB7-149428983053"_guid;
constexpr uint16_t kProcessorTopForm = 0x7000;

// The forms whose questions pick something to look at or to act on, and so are no settings.
constexpr uint16_t kFormsWithoutSettings[] = {10005, 10022, 10023, 10024, 10025,
                                              10038, 10081, 10082, 10259, 10275};
// Settings, security among them, that are not to be written to a drive.
constexpr uint16_t kPrivateForms[] = {10026, 10027, 10500};

// The readers of the change log count on lines of at most 200 bytes.
constexpr size_t kMaxChangeLineLength = 99;

bool IsAmong(std::span<const uint16_t> forms, uint16_t form) {
  return std::ranges::find(forms, form) != forms.end();
}

// Form id 0 never counts as a page of settings.
bool HoldsSettings(const PageRecord& page) {
  return page.IsLive() && page.form_id != 0 && !IsAmong(kFormsWithoutSettings, page.form_id);
}

// Dynamic pages are left out, except for the top form of the processor settings. Even that one
// must belong to one of the two form sets below.
bool IsInChangeLog(const PageRecord& page) {
  if (!HoldsSettings(page)) return false;
  if (page.Has(kPageDynamic) && page.form_id != kProcessorTopForm) return false;
  const EFI_GUID& formset = PageFormSetGuid(page);
  return formset == kMainFormSetGuid || formset == kProcessorFormSetGuid;
}

bool IsInProfile(const PageRecord& page) {
  return HoldsSettings(page) && !page.Has(kPageDynamic) && !IsAmong(kPrivateForms, page.form_id) &&
         PageFormSetGuid(page) == kMainFormSetGuid;
}

bool IsSettingType(const ControlRecord& control) {
  switch (control.type) {
    case ControlType::kOneOf:
    case ControlType::kCheckBox:
    case ControlType::kSwitch:
    case ControlType::kNumeric:
    case ControlType::kString:
      return true;
    default:
      return false;
  }
}

// A grayed-out question is still on the screen, so it counts; any other condition result that is
// not `kNone` hides it.
bool IsShown(const ControlRecord& control) {
  const ControlCondResult condition = ControlEvalCondition(control);
  return condition == ControlCondResult::kNone || condition == ControlCondResult::kGrayedOut;
}

bool IsVisibleSetting(const ControlRecord& control) {
  return IsSettingType(control) && IsShown(control) &&
         ControlGetSpecialValue(control) == kNotSpecial;
}

// The boot, driver and legacy orders are one template on their forms, and a position of the
// order for each copy that the page shows.
bool IsOrderTemplate(const ControlRecord& control) {
  if (control.type != ControlType::kOneOf || !GuiIsListTemplate(control)) return false;
  return control.variable == EngineVarBootOrder || control.variable == EngineVarDriverOrder ||
         control.variable == EngineVarLegacyDevOrder;
}

// A question as the walk meets it: a control of a page, or one position of an order.
struct Setting {
  // Points either at a control of the form tables or into `position`. The shared pointer keeps
  // that entry at one address while settings are moved about in a vector.
  const ControlRecord* control = nullptr;
  std::shared_ptr<const ListEntry> position;  // Owns `control` when there is one.
};

// The change log lists edits of an order like any other change; the settings text leaves the
// orders out.
enum class Orders { kLeftOut, kByPosition };

std::vector<Setting> SettingsOfPages(bool (*takes_part)(const PageRecord&), Orders orders) {
  std::vector<Setting> settings;
  for (const PageRecord& page : EngineForms().PageTable) {
    if (!takes_part(page)) continue;
    for (const ControlRecord* control : page.controls) {
      if (IsVisibleSetting(*control)) settings.push_back({control, nullptr});
      if (orders == Orders::kLeftOut || !IsOrderTemplate(*control)) continue;
      // The entries belong to a temporary list. Each one is moved to the heap before its control
      // is pointed to, or the pointer would dangle once the loop ends.
      for (ListEntry& entry : GuiItemExpandDynamicList(*control)) {
        auto position = std::make_shared<const ListEntry>(std::move(entry));
        if (IsShown(position->control)) settings.push_back({&position->control, position});
      }
    }
  }
  return settings;
}

// Uses the same variable, offset and width as the control, but reads the cache from the start of
// setup. A failed read gives nothing, which differs from an empty value.
std::optional<Bytes> ValueAtStart(const ControlRecord& control) {
  Bytes value(ControlGetStorageWidth(control));
  const EFI_STATUS status =
      VarCacheAccess(VarAccess::kRead, GuiSession().VarCacheAtGuiStart, control.variable,
                     IfrGetVarOffset(control), value.size(), value.data());
  return EFI_ERROR(status) ? std::nullopt : std::optional(std::move(value));
}

// Bytes count from the lowest up and missing ones are 0: 0x34, 0x12 gives 0x1234. Anything past
// eight bytes is ignored.
uint64_t NumberIn(ByteView value) {
  uint64_t number = 0;
  std::memcpy(&number, value.data(), std::min(value.size(), sizeof number));
  return number;
}

std::u16string OptionText(const ControlRecord& control, uint64_t value) {
  const OptionList list = ControlGetOptionList(control);
  // Has to come before the lookup, which returns index 0 even when no option matches.
  if (list.options.empty()) return {};
  const StringId prompt = list.options[OneOfCurrentOptionIndex(list.options, value)].prompt;
  return prompt == kInvalidStringId ? std::u16string() : HiiText(list.strings, prompt);
}

// One-of questions, check boxes and switches all take the last branch and show the prompt of the
// matching option. A missing or empty value gives an empty text.
std::u16string ValueText(const ControlRecord& control, const std::optional<Bytes>& value) {
  if (!value || value->empty()) return {};
  switch (control.type) {
    case ControlType::kNumeric:
      return FormatNumberByBase(*value, IfrGetDisplayFormat(control.opcode));
    case ControlType::kString:
      return StrStripColourEscapes(StoredText(*value));
    default:
      return StrStripColourEscapes(OptionText(control, NumberIn(*value)));
  }
}

// A position's prompt numbers it from 1, as its row does: "Boot Option #2".
std::u16string TrimmedPrompt(const Setting& setting) {
  std::u16string prompt = GuiControlPrompt(*setting.control);
  // Only the prompt of a position is used as a format. Other prompts stay as they are, so a
  // percent sign in them has no effect.
  if (setting.position) prompt = LibFormat(prompt, setting.position->number);
  return WithoutTrailingBlanks(StrTrimLeadingBlanks(StrStripColourEscapes(prompt)));
}

bool ChangeListContains(const std::vector<std::u16string>& changes, std::u16string_view line) {
  return std::ranges::find(changes, line) != changes.end();
}

}  // namespace

std::vector<std::u16string> ListChangedSettings() {
  std::vector<std::u16string> changes;
  for (const Setting& setting : SettingsOfPages(IsInChangeLog, Orders::kByPosition)) {
    const ControlRecord& control = *setting.control;
    const std::optional<Bytes> old_value = ValueAtStart(control);
    const std::optional<Bytes> new_value = ControlGetValue(control);
    // Two failed reads compare equal and are skipped, while a value that could be read on one side
    // only goes on as a difference.
    if (old_value == new_value) continue;
    const std::u16string before = ValueText(control, old_value);
    const std::u16string after = ValueText(control, new_value);
    // Different bytes can read the same: two values that match no option both show the first
    // option's prompt. Such a line would report a change from a text to itself.
    if (before == after) continue;

    // A setting may stand on several pages.
    std::u16string line = LibFormat(u"%s [%s]->[%s]", TrimmedPrompt(setting), before, after)
                              .substr(0, kMaxChangeLineLength);
    // The comparison uses the finished line, already cut to 99 characters, or 198 bytes in UTF-16.
    // Settings whose cut lines are equal therefore appear once.
    if (!ChangeListContains(changes, line)) changes.push_back(std::move(line));
  }
  return changes;
}

// `text` is replaced in both outcomes. Without settings it holds a message with neither byte order
// mark nor time stamp, so the status tells the two apart.
EFI_STATUS ProfileBuildSettingsText(std::u16string& text) {
  constexpr char16_t kByteOrderMark = 0xFEFF;
  const std::vector<Setting> settings = SettingsOfPages(IsInProfile, Orders::kLeftOut);
  if (settings.empty()) {
    text = EngineText(Str::kNoChangesMade);
    return EFI_NOT_FOUND;
  }
  text = kByteOrderMark + CurrentTimeStamp() + u"\r\n";
  for (const Setting& setting : settings) {
    text += LibFormat(u"%s [%s]\r\n", TrimmedPrompt(setting),
                      ValueText(*setting.control, ControlGetValue(*setting.control)));
  }
  return EFI_SUCCESS;
}

std::u16string CurrentTimeStamp() {
  EFI_TIME now{};
  // A clock that cannot be read gives a stamp of zeros, "[00/00/00 00:00:00]", and no error.
  if (EFI_ERROR(LibRuntimeServices->GetTime(&now, nullptr))) now = {};
  return LibFormat(u"[%02d/%02d/%02d %02d:%02d:%02d]", now.Year, now.Month, now.Day, now.Hour,
                   now.Minute, now.Second);
}

// A value that matches no option gives 0, the same as a match with the first one. The result is a
// usable index only if the list is not empty.
size_t OneOfCurrentOptionIndex(std::span<const QuestionOption> options, uint64_t value) {
  const auto found = std::ranges::find(options, value, &QuestionOption::value);
  return found == options.end() ? 0 : found - options.begin();
}

// Hexadecimal and signed formats are picked out first; any other format is shown as unsigned
// decimal. There, 25 is printed as "2" and "5", and numbers below 10 go separately, or 7 would
// come out as "07".
std::u16string FormatNumberByBase(ByteView value, uint8_t display_format) {
  if (value.empty()) return {};
  const uint64_t number = NumberIn(value);
  if (display_format == EFI_IFR_DISPLAY_UINT_HEX) return LibFormat(u"%lx", number);
  if (display_format == EFI_IFR_DISPLAY_INT_DEC) {
    // Moves the sign bit of a narrow value to the top, so that the shift back copies it down. One
    // byte 0xFF has 56 unused bits and becomes -1; at eight bytes the shift is 0.
    const size_t unused_bits = 64 - 8 * std::min(value.size(), sizeof number);
    return LibFormat(u"%ld", static_cast<int64_t>(number << unused_bits) >> unused_bits);
  }
  // The formatter knows signed decimals only, and a tenth of any number fits one.
  return number < 10 ? LibFormat(u"%d", number) : LibFormat(u"%ld%d", number / 10, number % 10);
}

// In a text of blanks the search finds nothing and returns the largest `size_t`; the minimum turns
// that into the length, which gives an empty view. The result refers to the caller's characters
// and must not outlive them.
std::u16string_view StrTrimLeadingBlanks(std::u16string_view text) {
  return text.substr(std::min(text.find_first_not_of(u' '), text.size()));
}
