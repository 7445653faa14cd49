// Where the power-on flow stands, and what has been asked of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/lib/speed_marks.h"
#include "engine/core/post/console_arrival.h"
#include "engine/core/post/language_list.h"
#include "engine/core/post/post_keys.h"
#include "platform/vendor/post_services.h"
#include "platform/vendor/setup_state.h"
#include "platform/vendor/ui_plugin.h"

// The values of the BootFlow variable.
enum class BootFlow : uint32_t {
  kNormal = 0,
  kError = 1,
  kRecovery = 2,
  kFirmwareUi = 4,  // The operating system asked for setup.
  kResume = 5,      // Boot at once, and never fall back to setup.
  kBootMenu = 6,
  kFastBoot = 7,
  kFlashUpdate = 9,
  kHotKeyOption = 0xA,
  kProvidedImage = 0xB,
  kKeyProvider = 0x1005,
  kZoUpdate = 0xA001,
  kBoardSetup = 0xA002,
};

enum class AccessLevel : uint32_t { kNone = 0, kUser = 1, kAdministrator = 2 };

// The power-on flow's state, from the driver's entry until the machine boots. There is one: the
// POST services protocol, the key-check timer and the hook table reach it without context, and the
// UI plug-in keeps the addresses of PostState and QuietBootLogoShown.
struct PostFlow {
  PostPhase PostState = POST_STATE_START;

  // The number of PostHandOff calls now running.
  uint64_t PostHandOffDepth = 0;

  // Enter setup at the next chance. Like PostBootFlow, it is also set from the key-check timer.
  bool EnterSetupFlag = false;
  BootFlow PostBootFlow = BootFlow::kNormal;

  // Wait for ever, and enter setup again whenever it ends.
  bool StayInSetupFlag = false;

  bool SetupActiveFlag = false;
  bool PostMessagesEnabled = true;
  bool QuietBootLogoShown = false;

  // What the password prompts have granted so far, and whether the one at POST has been shown.
  AccessLevel SystemAccessLevel = AccessLevel::kNone;
  bool password_checked = false;

  // The page at which a boot flow asked setup to open; 0 when none did.
  uint32_t RequestedStartPage = 0;

  // Set once the POST screen has been started.
  bool PostScreenStarted = false;
  // The title and version lines hold the build's numbers (PatchTitleAndVersionStrings).
  bool title_and_version_filled_in = false;

  // The consoles that have arrived, and the watches for them.
  PostConsoles consoles;

  // The hot keys: their timer, the modules' providers and what the last one chose.
  PostKeyState keys;

  // The language question's value is an index into this list.
  std::vector<LanguageRecord> LanguageList;

  // Located by PostKeyServicesInstall; null when the platform has none.
  SetupStateProtocol* EngineSetupState = nullptr;

  // Set by a UiPluginConnect that succeeds, with LanguageList in a layout that can cross to it.
  UiPluginProtocol* EngineUiPlugin = nullptr;
  std::vector<UiPluginLanguage> shared_languages;
  size_t shared_language_count = 0;

  // The formsets that the boot flow opens setup with, found on first use.
  std::optional<std::vector<EFI_GUID>> flow_formsets;

  // The moments that show how quickly setup answers.
  SpeedMarks speed_marks;
};

PostFlow& EnginePost();
