// The panels of ZO Mode that the user changes: the tuning preset, the memory profile and the boot
// order. Their changes stay on the dashboard until it is left or setup saves.

#include <algorithm>
#include <optional>

#include "engine/core/boot/boot_manager.h"
#include "engine/core/boot/boot_options.h"
#include "engine/core/engine_state.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/hii/language.h"
#include "engine/core/variables/var_cache.h"
#include "gui/setup/board/processor.h"
#include "gui/setup/board/tuning_preset.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/screens/boot_entries.h"
#include "gui/setup/screens/zo_mode.h"
#include "gui/setup/screens/zo_mode/zo_mode_nodes.h"
#include "gui/setup/screens/zo_mode/zo_mode_screen.h"
#include "gui/setup/theme.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/toolkit/containers/drag_sort_list_container.h"
#include "gui/toolkit/displays/transition_image.h"
#include "gui/toolkit/runtime/screen_scale.h"
#include "platform/uefi/handles.h"
#include "platform/vendor/memory_profile.h"
#include "strings/zo_mode.h"

namespace {

// Tuning presets.

struct Preset {
  // Shown through EngineText when ZoTuningPresetName is asked, so the name follows the language of
  // that moment.
  StringId name;
  // Goes into the text colour of all four looks of the preset button, so that focus or hover does
  // not bring back another preset's colour.
  uint32_t colour;
  uint16_t small_picture;
  uint16_t picture;
};

// The row number is the preset's index as InfoGetTuningPreset gives it, so the rows must keep the
// board's order and agree with kPowerSaving and kNormal. ShowPreset reads a row without checking
// the range; its callers pass an index that is already within it.
constexpr Preset kPresets[kTuningPresetCount] = {
    {Str::kZoPresetPowerSaving, 0xFF6CE55A, Pic::kZoPresetPowerSavingSmall,
     Pic::kZoPresetPowerSaving},
    {Str::kZoPresetNormal, theme::kWhite, Pic::kZoPresetNormalSmall, Pic::kZoPresetNormal},
    {Str::kZoPresetOptimal, theme::kAccent, Pic::kZoPresetOptimalSmall, Pic::kZoPresetOptimal},
    {Str::kZoPresetCustomized, theme::kCyan, Pic::kZoPresetCustomizedSmall,
     Pic::kZoPresetCustomized},
};

constexpr uint8_t kPowerSaving = 0;
constexpr uint8_t kNormal = 1;

// Processors of these types cannot save power this way.
bool PowerSavingOffered() {
  // Starts at 0, so a read that leaves it untouched rules nothing out by type.
  uint8_t type = 0;
  HwmReadCpuTypeReg(&type);
  return !(type == 3 || type == 4 || type == 5) && !CpuIsFamily17Model08();
}

// The memory profile.

MemoryProfileProtocol* Profiles() { return LocateProtocol<MemoryProfileProtocol>(); }

MemoryProfileMode CurrentMode() {
  MemoryProfileProtocol* profiles = Profiles();
  // Without the protocol the board counts as offering no profile.
  const MemoryProfileMode mode = profiles ? profiles->GetMode() : MemoryProfileMode::kNone;
  // A mode that this board does not know offers nothing but "Disabled".
  return mode > MemoryProfileMode::kBoth ? MemoryProfileMode::kNone : mode;
}

// "Disabled" comes last in each list. DisabledIndex rests on that, so a new option has to go
// before it.
std::vector<StringId> ProfileOptions(MemoryProfileMode mode) {
  switch (mode) {
    case MemoryProfileMode::kFirst:
      return {Str::kZoProfile1, Str::kZoProfileDisabled};
    case MemoryProfileMode::kSecond:
      return {Str::kZoProfile2, Str::kZoProfileDisabled};
    case MemoryProfileMode::kBoth:
      return {Str::kZoProfile1, Str::kZoProfile2, Str::kZoProfileDisabled};
    case MemoryProfileMode::kNone:
      break;
  }
  return {Str::kZoProfileDisabled};
}

uint16_t DisabledIndex(MemoryProfileMode mode) {
  // With both profiles offered there are three options and this gives 2; with none offered it
  // gives 0.
  return static_cast<uint16_t>(ProfileOptions(mode).size() - 1);
}

uint16_t CurrentProfileIndex(MemoryProfileMode mode) {
  MemoryProfileProtocol* profiles = Profiles();
  const uint8_t current = profiles ? profiles->GetCurrent() : MemoryProfileProtocol::kNoProfile;
  // Whatever lies past the options is read as "Disabled": with one profile offered, a reported 4
  // becomes 1.
  return current > DisabledIndex(mode) ? DisabledIndex(mode) : current;
}

// What the board calls the settings of no profile.
constexpr std::u16string_view kNoProfileName = u"Disabled";

void SetProfileName(std::u16string_view name) {
  // An unchanged name is not written again. The name goes in as the argument of %s, so a percent
  // sign in it is printed as it stands.
  if (name != EngineText(Str::kZoMemoryProfileName)) {
    HiiSetStringPrintf(EngineHii().EngineHiiHandle, Str::kZoMemoryProfileName, u"%s", name);
  }
}

// No profile reads in each language as the selector's option for it, also after the language has
// changed. The name starts so, and is written only where it has become another.
void ShowNoProfileNameIn(std::string_view language) {
  const auto word = HiiGetStringById(kEnginePackage, Str::kZoProfileDisabled, language);
  // A language that has no text for the option keeps the name it has.
  if (!word || word == HiiGetStringById(kEnginePackage, Str::kZoMemoryProfileName, language))
    return;
  HiiSetStringForLanguage(kEnginePackage, Str::kZoMemoryProfileName, language, *word);
}

void ShowNoProfileNameEverywhere() {
  const std::optional<std::string> languages = LibHiiGetLanguages(kEnginePackage);
  if (!languages) return;
  for (const std::string_view language : SplitLanguageList(*languages)) {
    ShowNoProfileNameIn(language);
  }
}

// The boot list.

std::vector<uint16_t> CachedBootOrder() {
  return BootOrderFromBytes(VarCacheGetCopy(EngineVarBootOrder));
}

// The engine's cached BootOrder, as its bytes; nothing when the cache holds none.
std::optional<Bytes> VarCacheFindBootOrder() {
  Bytes cached = VarCacheGetCopy(EngineVarBootOrder);
  if (cached.empty()) return std::nullopt;
  return cached;
}

bool Listed(uint16_t number) {
  const BootOptionRecord* option = BootFindOption(number);
  // A number in the boot order that has no option behind it is left out too, just as hidden and
  // inactive options are.
  return option && !option->IsHidden() && option->IsActive();
}

constexpr Box kBootEntry = {0, 0, 260, 48};
constexpr BootEntryIds kBootEntryIds = {.floppy = kZoBootEntryFloppy,
                                        .other = kZoBootEntryOther,
                                        .optical = kZoBootEntryOptical,
                                        .usb = kZoBootEntryUsb};

struct PanelGeometry {
  Box boot_panel;
  int32_t list_height;
};

// In both states the boot panel ends at 538 (232 + 306 and 0 + 538), and the list is 70 shorter
// than its panel (306 - 236 and 538 - 468). A change to one of these numbers has to be carried
// through to the others.
constexpr PanelGeometry kTuningShown = {{0, 232, 280, 306}, 236};
constexpr PanelGeometry kTuningHidden = {{0, 0, 280, 538}, 468};

// Boxes are in layout units and are scaled to the screen here, so callers must not scale them
// first. A node whose view does not exist yet is passed over.
void PlaceView(CView* view, const Box& box) {
  if (!view) return;
  view->SetPosition(GuiScaledX(box.x), GuiScaledY(box.y));
  view->SetSize(GuiScaledX(box.width), GuiScaledY(box.height));
}

}  // namespace

void ZoMode::ZoModeTuningPresetRead() {
  // A board that reports no preset counts as Normal. The count has to be set before the index,
  // whose clamp uses it: with four presets a reported 9 becomes 3.
  const uint8_t index = InfoGetTuningPreset().value_or(kNormal);
  ZoTuningPresetCount = kTuningPresetCount;
  ZoTuningPresetIndex = std::min<uint8_t>(index, ZoTuningPresetCount - 1);
}

// Applies a preset's colour and pictures and notes it as shown, which is what
// ZoModeTuningPresetRefresh compares with to see whether anything has to change. Parts without a
// control are skipped.
void ZoMode::ShowPreset(uint8_t index, bool animate) {
  const Preset& preset = kPresets[index];
  if (GuiItemNode* button = Find(kZoPresetButton); button && button->GetControl()) {
    CSetupItem* control = button->GetControl();
    for (const Look look : {Look::kNormal, Look::kFocus, Look::kHover, Look::kHoverFocus}) {
      control->GetLook(look).text_color = preset.colour;
    }
    control->UpdateAppearance();
  }
  for (const auto& [id, picture] : {std::pair{kZoPresetSmallPicture, preset.small_picture},
                                    std::pair{kZoPresetPicture, preset.picture}}) {
    GuiItemNode* node = Find(id);
    auto* image = node ? node->GetControl<CTransitionImage>() : nullptr;
    if (!image) continue;
    image->SetImageIndex(picture);
    if (animate) image->StartTransition();
  }
  ZoTuningPresetShown = index;
}

void ZoMode::ChoosePreset(GuiItem& item, uint8_t index) {
  // With a pending preset set, the refresh below stays out of its first branch, which would read
  // the board again and overwrite the choice.
  ZoTuningPresetPending = index;
  ZoTuningPresetIndex = index;
  GuiScreens().GuiMainScreenItem = &item;
  ZoModeTuningPresetRefresh();
}

void ZoMode::ZoModeTuningPresetRefresh() {
  // kNotYet means that no preset has been taken over yet: the board's is read and shown at once,
  // without a transition. Later refreshes draw only when the index differs from the one shown, so
  // repeating them does not restart the animation.
  if (ZoTuningPresetPending == kNotYet) {
    ZoModeTuningPresetRead();
    ZoTuningPresetPending = ZoTuningPresetIndex;
    ShowPreset(ZoTuningPresetIndex, false);
  } else if (ZoTuningPresetIndex != ZoTuningPresetShown) {
    ShowPreset(ZoTuningPresetIndex, true);
  }
  GuiItemTreeRefresh(Find(kZoPresetButton));
}

std::u16string ZoMode::ZoTuningPresetName() const {
  return EngineText(kPresets[std::min<uint8_t>(ZoTuningPresetIndex, kTuningPresetCount - 1)].name);
}

// Steps down and wraps round, without stopping at the last preset, Customized. With four presets,
// 3 goes to 2 and 0 goes to 4 - 2 = 2; 1 goes to 0, or to 2 where Power Saving is not offered.
void ZoMode::ZoTuningPresetPrev(GuiItem& item) {
  uint8_t index = ZoTuningPresetIndex;
  // Below Normal lies Power Saving, where it is offered.
  if (index == 0 || (index == kNormal && !PowerSavingOffered())) {
    index = ZoTuningPresetCount - 2;
  } else {
    --index;
  }
  ChoosePreset(item, index);
}

void ZoMode::ZoTuningPresetNext(GuiItem& item) {
  // Of four presets, 1 goes to 2, while 2 and 3 both go to 0, since 2 + 1 is not below 3. That 0
  // then becomes 1 where Power Saving is not offered.
  uint8_t index = ZoTuningPresetIndex + 1 < ZoTuningPresetCount - 1 ? ZoTuningPresetIndex + 1 : 0;
  if (index == kPowerSaving && !PowerSavingOffered()) index = kNormal;
  ChoosePreset(item, index);
}

ListRecord ZoMode::ZoModeMemProfileOptions() const {
  ListRecord list;
  for (const StringId id : ProfileOptions(ProfileMode)) list.texts.push_back(EngineText(id));
  // ProfileMode dates from the last refresh; the clamp keeps the selected row inside the list
  // built from it.
  list.selected = std::min(ProfileIndex, DisabledIndex(ProfileMode));
  return list;
}

// Until ZoModeTranslate, in the language shown only, as the readings are.
void ZoMode::ShowNoProfileName() {
  if (ZoEveryLanguage) return ShowNoProfileNameEverywhere();
  ShowNoProfileNameIn(EnginePlatformLang());
  // Notes that the other languages have not been given this text. ShowActiveProfileName takes the
  // note back once a real name stands in its place.
  ZoNoProfileNameShownOnly = true;
}

void ZoMode::ShowActiveProfileName() {
  MemoryProfileProtocol* profiles = Profiles();
  // A name that is the fixed word "Disabled" counts as no profile, so that the option's translated
  // text is shown instead of that word.
  if (!profiles || !profiles->Name || profiles->Name == kNoProfileName) return ShowNoProfileName();
  SetProfileName(profiles->Name);
  ZoNoProfileNameShownOnly = false;
}

void ZoMode::ZoModeMemProfileRefresh(bool force) {
  ProfileMode = CurrentMode();
  // With force, "Disabled" is shown without asking which profile is current, as after loading
  // defaults. The mode is read all the same, because it decides which row "Disabled" has.
  if (force || ProfileMode == MemoryProfileMode::kNone) {
    ShowNoProfileName();
    ProfileIndex = DisabledIndex(ProfileMode);
  } else {
    ProfileIndex = CurrentProfileIndex(ProfileMode);
    ShowActiveProfileName();
  }
  for (const NodeId id : {kZoProfileSelector, kZoProfileName}) {
    if (GuiItemNode* node = Find(id)) node->Request(Pending::kContents);
  }
}

void ZoMode::ZoModeMemProfileSelect(size_t row) {
  ProfileIndex = static_cast<uint16_t>(row);
  // The profile is set before its name is shown, since ShowActiveProfileName takes the name from
  // the same protocol.
  if (MemoryProfileProtocol* profiles = Profiles()) {
    profiles->SetProfile(static_cast<uint8_t>(ProfileIndex));
  }
  if (ProfileIndex == DisabledIndex(ProfileMode)) {
    ShowNoProfileName();
  } else {
    ShowActiveProfileName();
  }
  GuiItemTreeRefresh(Find(kZoProfileRow));
}

// Appends an entry for each option that can be shown, in the cached order and once each: 3, 1, 3,
// 2 with 2 hidden gives 3, 1. Entries already in the list are not removed, so a rebuild has to
// call ZoModeBootListFree first.
void ZoMode::ZoModeBootListBuild() {
  GuiItemNode* list = Find(kZoBootList);
  if (!list) return;
  ZoBootListNumbers.clear();
  for (const uint16_t number : CachedBootOrder()) {
    if (number == EngineBootManager().BootDisabledMarker || !Listed(number)) continue;
    if (std::find(ZoBootListNumbers.begin(), ZoBootListNumbers.end(), number) !=
        ZoBootListNumbers.end()) {
      continue;
    }
    ZoBootListNumbers.push_back(number);
    BootEntryAppend(*list, number, kBootEntry, theme::kSmallText, kBootEntryIds);
  }
  list->Request(Pending::kRecreate);
}

// The list numbers its entries by its value, which it can only take once they are there.
void ZoMode::ZoModeBootListNumber() {
  GuiItemNode* list = Find(kZoBootList);
  if (!list || !list->View()) return;
  // Carries out the recreation that ZoModeBootListBuild has requested.
  GuiItemTreeApplyPending(list);
  GuiItemApplyValue(*list);
}

void ZoMode::ZoModeBootListFree() {
  if (GuiItemNode* list = Find(kZoBootList)) GuiItemRemoveChildren(*list);
  ZoBootListNumbers.clear();
}

// The list reports the numbers that it shows, in their new order; the options that it leaves out
// keep their places.
void ZoMode::ZoBootListSelect(GuiItem& item, std::span<const uint16_t> order) {
  GuiScreens().GuiMainScreenItem = &item;
  ZoBootListNumbers.assign(order.begin(), order.end());
  // A further move starts from the result of the earlier ones, so that moves add up until they are
  // saved.
  const std::vector<uint16_t> base =
      GuiScreens().GuiPendingBootOrder ? *GuiScreens().GuiPendingBootOrder : CachedBootOrder();
  const std::vector<uint16_t> rearranged = BootOrderRearranged(base, ZoBootListNumbers);
  // An order that is back at the cached one is dropped, so that the commit has nothing to write.
  if (rearranged != CachedBootOrder()) {
    GuiScreens().GuiPendingBootOrder = rearranged;
  } else {
    GuiScreens().GuiPendingBootOrder.reset();
  }
}

// Moves the pending order into the cached variable. The pending order is forgotten on each path,
// also when the write fails or turns out to be needless.
void ZoModeBootOrderCommit() {
  if (!GuiScreens().GuiPendingBootOrder) return;
  // Copied out together with its size, because the reset below destroys it.
  const std::vector<uint16_t> order = *GuiScreens().GuiPendingBootOrder;
  const size_t order_size = GuiScreens().GuiPendingBootOrderSize();
  GuiScreens().GuiPendingBootOrder.reset();
  const std::optional<Bytes> found = VarCacheFindBootOrder();
  // The write must not change the variable's size: if the cached order has gone or has another
  // size, it is left as it is.
  if (!found || found->size() != order_size) return;
  const Bytes& cached = *found;
  Bytes bytes(cached.size());
  for (size_t i = 0; i < order.size(); ++i) {
    // Each number takes two bytes, the low one first: 0x0012 becomes 12 00.
    bytes[2 * i] = static_cast<uint8_t>(order[i]);
    bytes[2 * i + 1] = static_cast<uint8_t>(order[i] >> 8);
  }
  if (bytes == cached) return;
  if (!EFI_ERROR(VarCacheWrite(EngineVarCache().VarCacheCurrent, EngineVarBootOrder, 0, bytes))) {
    // Raised only after a successful write of bytes that differ, so an unchanged order does not
    // count as a modified setting.
    EngineVarCache().SettingsModifiedFlag = true;
  }
}

// Brings the panels in line with the loaded defaults. The boot list has to be freed before it is
// built, as building only appends, and numbered last, once its entries exist.
void ZoMode::ZoModeDefaultsLoaded() {
  GuiScreens().GuiPendingBootOrder.reset();
  ZoModeMemProfileRefresh(true);
  ZoModeTuningPresetRead();
  ZoModeTuningPresetRefresh();
  ZoModeBootListFree();
  ZoModeBootListBuild();
  ZoModeBootListNumber();
}

void ZoMode::ZoModeSwitchAll() {
  ZoSwitchAllState = !ZoSwitchAllState;
  // ZoSwitchAllState is true while the tuning panel is hidden and the boot panel takes over its
  // space.
  const PanelGeometry& geometry = ZoSwitchAllState ? kTuningHidden : kTuningShown;
  if (GuiItemNode* tuning = Find(kZoTuningPanel); tuning && tuning->View()) {
    tuning->View()->SetVisible(!ZoSwitchAllState);
    tuning->View()->SetFloating(ZoSwitchAllState);
  }
  GuiItemNode* panel = Find(kZoBootPanel);
  GuiItemNode* list = Find(kZoBootList);
  if (panel) PlaceView(panel->View(), geometry.boot_panel);
  if (panel && !panel->children.empty()) {
    // The panel's surface is its first child.
    PlaceView(panel->children.front()->View(),
              {0, 0, geometry.boot_panel.width, geometry.boot_panel.height});
  }
  if (list && list->View()) {
    list->View()->SetHeight(GuiScaledY(geometry.list_height));
    // Comes after the new height, so that the entries are laid out for it.
    if (auto* sortable = list->GetControl<CDragSortListContainer>()) sortable->Relayout();
  }
}
