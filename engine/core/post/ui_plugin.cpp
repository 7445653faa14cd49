#include "engine/core/post/ui_plugin.h"

#include <vector>

#include "engine/core/boot/boot_manager.h"
#include "engine/core/boot/boot_options.h"
#include "engine/core/engine_state.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/logo/bgrt.h"
#include "engine/core/logo/logo.h"
#include "engine/core/post/language_list.h"
#include "platform/uefi/handles.h"

namespace {

// LanguageList in a layout that can cross the protocol.
std::vector<UiPluginLanguage> shared_languages;
size_t shared_language_count = 0;

void MirrorLanguageList() {
  shared_languages.clear();
  for (const LanguageRecord& language : LanguageList) {
    shared_languages.push_back({language.code.c_str(), language.wide_code.c_str(),
                                language.name.c_str(), language.name_id});
  }
  shared_language_count = shared_languages.size();
}

EFI_STATUS Share(UiPluginItem item, void* data, void* extra = nullptr) {
  return EngineUiPlugin->ShareData(item, UiPluginDirection::kToPlugin, data, extra);
}

}  // namespace

EFI_STATUS UiPluginConnect() {
  if (!EngineUiPlugin) EngineUiPlugin = LocateProtocol<UiPluginProtocol>();
  if (!EngineUiPlugin) return EFI_NOT_FOUND;

  MirrorLanguageList();
  Share(UiPluginItem::kHiiHandle, &EngineHiiHandle);
  Share(UiPluginItem::kLanguages, shared_languages.data(), &shared_language_count);
  Share(UiPluginItem::kGraphicsOutput, &EngineGop);
  Share(UiPluginItem::kPostState, &PostState);
  Share(UiPluginItem::kQuietBootLogoShown, &QuietBootLogoShown);
  Share(UiPluginItem::kLogoOverride, &LogoOverride);
  BootManager& boot = EngineBootManager();
  Share(UiPluginItem::kBootDisabledMarker, &boot.BootDisabledMarker);
  Share(UiPluginItem::kDriverDisabledMarker, &boot.DriverDisabledMarker);
  Share(UiPluginItem::kBgrtTable, &BgrtTable);
  const EFI_STATUS status = Share(UiPluginItem::kBgrtTableKey, &BgrtTableKey);
  EngineUiPlugin->Initialize(gImageHandle, gST);
  return status;
}
