#include "engine/core/post/ui_plugin.h"

#include <vector>

#include "engine/core/boot/boot_manager.h"
#include "engine/core/boot/boot_options.h"
#include "engine/core/engine_state.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/logo/bgrt.h"
#include "engine/core/logo/logo.h"
#include "engine/core/logo/logo_state.h"
#include "engine/core/post/language_list.h"
#include "platform/uefi/handles.h"

namespace {

void MirrorLanguageList() {
  EnginePost().shared_languages.clear();
  for (LanguageRecord& language : EnginePost().LanguageList) {
    EnginePost().shared_languages.push_back({language.code.c_str(), language.wide_code.c_str(),
                                             LanguageName(language).c_str(),
                                             LanguageNameId(language)});
  }
  EnginePost().shared_language_count = EnginePost().shared_languages.size();
}

EFI_STATUS Share(UiPluginItem item, void* data, void* extra = nullptr) {
  return EnginePost().EngineUiPlugin->ShareData(item, UiPluginDirection::kToPlugin, data, extra);
}

}  // namespace

EFI_STATUS UiPluginConnect() {
  if (!EnginePost().EngineUiPlugin)
    EnginePost().EngineUiPlugin = LocateProtocol<UiPluginProtocol>();
  if (!EnginePost().EngineUiPlugin) return EFI_NOT_FOUND;

  MirrorLanguageList();
  Share(UiPluginItem::kHiiHandle, &EngineHii().EngineHiiHandle);
  Share(UiPluginItem::kLanguages, EnginePost().shared_languages.data(),
        &EnginePost().shared_language_count);
  Share(UiPluginItem::kGraphicsOutput, &EngineLogo().EngineGop);
  Share(UiPluginItem::kPostState, &EnginePost().PostState);
  Share(UiPluginItem::kQuietBootLogoShown, &EnginePost().QuietBootLogoShown);
  Share(UiPluginItem::kLogoOverride, &EngineLogo().LogoOverride);
  BootManager& boot = EngineBootManager();
  Share(UiPluginItem::kBootDisabledMarker, &boot.BootDisabledMarker);
  Share(UiPluginItem::kDriverDisabledMarker, &boot.DriverDisabledMarker);
  Share(UiPluginItem::kBgrtTable, &EngineLogo().BgrtTable);
  const EFI_STATUS status = Share(UiPluginItem::kBgrtTableKey, &EngineLogo().BgrtTableKey);
  EnginePost().EngineUiPlugin->Initialize(gImageHandle, LibSystemTable);
  return status;
}
