#include "engine/core/boot/option_lists.h"

#include <map>
#include <vector>

#include "engine/core/boot/boot_manager.h"
#include "engine/core/boot/legacy_order.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/post/language_list.h"
#include "engine/core/post/post_state.h"
#include "engine/forms/form_strings.h"
#include "engine/forms/questions/accessors.h"
#include "engine/forms/questions/control_edit.h"
#include "strings/forms.h"

namespace {

// Each text is added once (BootManager::option_name_strings). A string is never rewritten: an item
// on the screen may still refer to it.
StringId StringFor(EFI_HII_HANDLE package, const std::u16string& text) {
  StringId& id = EngineBootManager().option_name_strings[{package, text}];
  // The handle may have passed to another package since.
  if (id == 0 || HiiGetStringById(package, id) != text)
    id = HiiNewStringAllLanguages(package, text);
  return id;
}

StringId NameStringId(const OptionFamily& family, EFI_HII_HANDLE package, size_t index) {
  if (index >= family.options.size()) return kInvalidStringId;
  return StringFor(package, BootGetOptionName(family.options[index]));
}

void SetOptionsAndDisabled(ControlRecord& question, std::vector<NewOption> options,
                           uint16_t marker) {
  options.push_back({StringFor(question.handle, EngineText(Str::kDisabled)), marker});
  ControlSetOptions(question, options);
  question.help = IfrGetHelpId(question.opcode);
}

void BuildOrderOptions(const OptionFamily& family, ControlRecord& question, size_t default_index) {
  std::vector<NewOption> options;
  for (size_t index = 0; index < family.options.size(); ++index) {
    const BootOptionRecord& option = family.options[index];
    if (family.IsSuppressed(option)) continue;
    options.push_back(
        {NameStringId(family, question.handle, index), option.number, index == default_index});
  }
  SetOptionsAndDisabled(question, std::move(options), family.disabled_marker);
}

// Copies a string into the engine's package, language by language.
StringId AdoptString(EFI_HII_HANDLE package, StringId id) {
  const StringId adopted = StringFor(EngineHii().EngineHiiHandle, HiiText(package, id));
  for (const LanguageRecord& language : EnginePost().LanguageList) {
    if (const auto text = HiiGetStringById(package, id, language.code)) {
      HiiSetStringForLanguage(EngineHii().EngineHiiHandle, adopted, language.code, *text);
    }
  }
  return adopted;
}

}  // namespace

void LanguageBuildOneOfOptions(ControlRecord& question) {
  std::vector<NewOption> options;
  for (LanguageRecord& language : EnginePost().LanguageList) {
    language.name_id = HiiSetStringAllLanguages(EngineHii().EngineHiiHandle, language.name_id,
                                                LanguageName(language));
    options.push_back({language.name_id, options.size()});
  }
  ControlSetOptions(question, options);

  // The names are in the engine's package, so the whole question has to move there.
  ControlSetPrompt(question, AdoptString(question.handle, IfrGetPromptId(question.opcode)));
  ControlSetHelp(question, AdoptString(question.handle, IfrGetHelpId(question.opcode)));
  question.handle = EngineHii().EngineHiiHandle;
}

void BootOrderBuildOneOfOptions(ControlRecord& question, uint16_t default_index) {
  BuildOrderOptions(EngineBootManager().Boots(), question, default_index);
}

void DriverOrderBuildOneOfOptions(ControlRecord& question, uint16_t default_index) {
  BuildOrderOptions(EngineBootManager().Drivers(), question, default_index);
}

void BbsOrderBuildOneOfOptions(ControlRecord& question, uint16_t default_index) {
  const BootOptionRecord* group = BbsCurrentGroup();
  if (!group) return;
  if (question.type == ControlType::kOneOf) {
    question.var_offset +=
        static_cast<uint16_t>(group->group_offset + LegacyDevOrderGroup::kHeaderSize);
  }
  std::vector<NewOption> options;
  for (const auto& [index, name] : group->devices) {
    options.push_back({StringFor(question.handle, name), index, options.size() == default_index});
  }
  SetOptionsAndDisabled(question, std::move(options), EngineBootManager().BootDisabledMarker);
}

uint16_t BootOptionNameStringId(void* hii_handle, size_t index) {
  return NameStringId(EngineBootManager().Boots(), hii_handle, index);
}

uint16_t DriverOptionNameStringId(void* hii_handle, size_t index) {
  return NameStringId(EngineBootManager().Drivers(), hii_handle, index);
}

std::optional<SpecialControl> ControlLookupSpecialEq(const ControlRecord& question) {
  return ControlFindSpecialEq(question);
}
