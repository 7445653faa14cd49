#include "gui/setup/pages/dynamic_lists.h"

#include "engine/core/boot/boot_manager.h"
#include "engine/core/boot/boot_menu.h"
#include "engine/core/boot/option_lists.h"
#include "engine/core/health/driver_health.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/variables/var_cache.h"
#include "engine/forms/loader/loader.h"
#include "engine/forms/passwords/drive_passwords.h"
#include "engine/forms/questions/callbacks.h"
#include "engine/forms/questions/control_edit.h"
#include "engine/forms/questions/special_controls.h"
#include "gui/setup/pages/engine_pages.h"
#include "platform/base/byte_reader.h"
#include "strings/setup_dialogs.h"

namespace {

constexpr std::u16string_view kLanguageCodesVariable = u"PlatformLangCodes";
// Asks a driver to bring its list up to date.
constexpr uint64_t kListAboutToShow = static_cast<uint64_t>(-2);

uint16_t CountEntries(VarIndex list) {
  if (list == EngineVarCallbackList) VarCacheRefresh(list);
  const VariableRecord* variable = VariableFind(list);
  if (!variable) return 0;
  return variable->name == kLanguageCodesVariable ? 1 : VarCacheGet<uint16_t>(list);
}

bool IsBootList(VarIndex list) {
  return list == EngineVarBootManager || list == EngineVarBootNowCount;
}

bool IsSuppressedOption(const ControlRecord& list_template, VarIndex list, uint16_t index) {
  const BootManager& boot = EngineBootManager();
  if (!boot.SuppressHiddenOptions || (!IsBootList(list) && list != EngineVarDriverManager)) {
    return false;
  }
  for (const VarIndex editor : {EngineVarDeleteBootOption, EngineVarAddBootOption,
                                EngineVarAddDriverOption, EngineVarDeleteDriverOption}) {
    if (list_template.variable == editor) return false;
  }
  const auto& options = IsBootList(list) ? boot.BootOptionList : boot.DriverOptionList;
  return index < options.size() && options[index].IsHidden();
}

// The copy for position n of an order edits the n-th word of it.
void FillOneOf(ControlRecord& copy, SpecialKind kind, uint16_t position) {
  copy.var_offset = position * sizeof(uint16_t);
  if (kind == SpecialKind::kBoot && copy.variable == EngineVarBootOrder) {
    BootOrderBuildOneOfOptions(copy, position);
  } else if (kind == SpecialKind::kDriverOrder && copy.variable == EngineVarDriverOrder) {
    DriverOrderBuildOneOfOptions(copy, position);
  } else if (kind == SpecialKind::kBbsGroup) {
    BbsOrderBuildOneOfOptions(copy, position);
  } else if (kind == SpecialKind::kLanguage) {
    LanguageBuildOneOfOptions(copy);
  }
}

// The variable holds a count, two spare bytes, and a handle and two string ids for each entry.
bool TakeCallbackListEntry(ControlRecord& copy, uint16_t index) {
  constexpr size_t kEntrySize = 12;
  const Bytes list = VarCacheGetCopy(EngineVarCallbackList);
  ByteReader in(list);
  const uint16_t count = in.U16();
  in.Skip(sizeof(uint16_t) + index * kEntrySize);
  const uint64_t handle = in.U64();
  const StringId prompt = in.U16();
  const StringId help = in.U16();
  if (!in.Ok() || index >= count) return false;
  copy.handle = reinterpret_cast<EFI_HII_HANDLE>(handle);
  ControlSetPrompt(copy, prompt);
  ControlSetHelp(copy, help);
  return true;
}

StringId LegacyGroupTitle(const BootOptionRecord& group, BbsDeviceType type) {
  switch (type) {
    case BbsDeviceType::kPcmcia:
      return Str::kPcmciaPriorities;
    case BbsDeviceType::kFloppy:
      return Str::kFloppyPriorities;
    case BbsDeviceType::kHardDisk:
      return group.description == u"USB" ? Str::kUsbPriorities : Str::kHardDrivePriorities;
    case BbsDeviceType::kCdRom:
      return Str::kOpticalPriorities;
    case BbsDeviceType::kUsb:
      return Str::kUsbPriorities;
    case BbsDeviceType::kEmbeddedNetwork:
      return Str::kNetworkPriorities;
    case BbsDeviceType::kBev:
      return Str::kBevPriorities;
    default:
      return Str::kUnknownPriorities;
  }
}

std::optional<std::u16string> LegacyGroupName(uint16_t index) {
  const BootManager& boot = EngineBootManager();
  for (const BootOptionRecord& option : boot.BootOptionList) {
    const std::optional<BbsDeviceType> type = option.LegacyType();
    if (!type || boot.IsSuppressed(option)) continue;
    if (index-- == 0) return EngineText(LegacyGroupTitle(option, *type));
  }
  return std::nullopt;
}

// Links the entry to the top page of a driver's formset, and that page back to the list.
bool LinkToFormSet(ListEntry& entry, uint16_t index) {
  for (PageRecord& page : EngineForms().PageTable) {
    if (!page.IsLive() || !page.Has(kPageDynamic) || index-- != 0) continue;
    entry.title = GuiPageTitle(page);
    if (const StringId help = FormSetGetHelpId(page.handle))
      entry.help = HiiText(page.handle, help);
    entry.control.target_page_id = page.page_id;
    page.parent_page_id = entry.control.page_id;
    return true;
  }
  return false;
}

}  // namespace

bool GuiIsListTemplate(const ControlRecord& control) {
  return ControlGetSpecialValue(control) == kListTemplateKey;
}

std::vector<ListEntry> GuiItemExpandDynamicList(const ControlRecord& list_template) {
  const std::optional<SpecialControl> special = ControlFindSpecialEq(list_template);
  if (!special) return {};
  const VarIndex list = special->variable;
  const SpecialKind kind = special->entry->kind;
  if (special->entry->Has(kSpecialNotifyFirst)) {
    FormCallbackNotifyChanged(list_template.handle, list_template.question_id, kListAboutToShow);
  }
  if (kind == SpecialKind::kFormSets) EngineForms().DynamicPageParentId = list_template.page_id;

  const bool is_one_of = list_template.type == ControlType::kOneOf;
  const uint16_t count = CountEntries(list);
  std::vector<ListEntry> entries;
  for (uint16_t index = 0; index < count; ++index) {
    if (IsSuppressedOption(list_template, list, index)) continue;
    if (!is_one_of && IsBootList(list) && BootIsMenuEntryDisabled(index, true)) continue;

    const auto position = static_cast<uint16_t>(entries.size());
    ListEntry entry{.control = list_template, .number = static_cast<uint16_t>(position + 1)};
    entry.control.list_index = index;
    ControlSetSpecialValue(entry.control, is_one_of ? position : index);
    if (is_one_of) FillOneOf(entry.control, kind, position);
    if (entry.control.IsLink() && !GuiItemSetListEntryText(entry, kind, index)) continue;
    entries.push_back(std::move(entry));
  }
  return entries;
}

bool GuiItemSetListEntryText(ListEntry& entry, SpecialKind kind, uint16_t index) {
  switch (kind) {
    case SpecialKind::kCallback:
      return TakeCallbackListEntry(entry.control, index);
    case SpecialKind::kFormSets:
      return LinkToFormSet(entry, index);
    case SpecialKind::kBoot:
      entry.title = BootGetMenuEntryName(index, true);
      break;
    case SpecialKind::kBbsGroup:
      entry.title = LegacyGroupName(index);
      break;
    case SpecialKind::kDriveSecurity:
      if (const StringId label = HddSecUpdateVariable(index)) entry.title = EngineText(label);
      break;
    case SpecialKind::kDriverHealth:
      entry.title = DriverHealthGetDriverText(index);
      break;
    case SpecialKind::kDriverHealthController:
      entry.title = DriverHealthGetControllerText(index);
      break;
    default:
      return true;
  }
  return entry.title.has_value();
}
