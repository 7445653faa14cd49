// A platform component that takes over the dialogs of POST and the boot-time password prompt.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/services.h"
#include "platform/vendor/post_services.h"

// What the engine shares. Each item is the address of a live value.
enum class UiPluginItem : uint32_t {
  kHiiHandle = 0,
  kLanguages = 3,  // The second pointer is the count.
  kGraphicsOutput = 4,
  kPostState = 5,
  kQuietBootLogoShown = 6,
  kLogoOverride = 7,
  kBootDisabledMarker = 8,
  kDriverDisabledMarker = 9,
  kBgrtTable = 12,
  kBgrtTableKey = 13,
};

enum class UiPluginDirection : uint32_t { kToPlugin = 1 };

enum class UiPluginPrompt : uint32_t { kAtPost = 0, kAtSetupEntry = 1 };

// While a plug-in has this enabled, only the given part of each logo is drawn.
struct LogoOverrideState {
  bool enabled = false;
  uint16_t x = 0;
  uint16_t y = 0;
  uint16_t width = 0;
  uint16_t height = 0;
};

struct UiPluginLanguage {
  const char* code;
  const char16_t* wide_code;
  const char16_t* name;
  StringId name_id;
};

struct UiPluginProtocol {
  static constexpr EFI_GUID kGuid = "113FD31A-BE8B-418B-B034-7EAFE5C60C99"_guid;

  decltype(PostServicesProtocol::PostShowMessageBox) ShowMessageBox;
  decltype(PostServicesProtocol::PostProgressBarInit) ProgressBarInit;
  decltype(PostServicesProtocol::PostProgressBarAdvance) ProgressBarAdvance;
  decltype(PostServicesProtocol::PostGetState) GetState;
  decltype(PostServicesProtocol::PostShowTimedNotice) ShowTimedNotice;
  decltype(PostServicesProtocol::PostShowSelectionBox) ShowSelectionBox;
  decltype(PostServicesProtocol::PostShowMessageBoxEx) ShowMessageBoxEx;
  decltype(PostServicesProtocol::PostProgressBox) ProgressBox;
  decltype(PostServicesProtocol::PostShowTextEntryBox) ShowTextEntryBox;
  void (*DrawPasswordBox)(StringId title, size_t minimum_width, size_t* column, size_t* row);
  EFI_STATUS (*ReadPassword)(char16_t* buffer, size_t max_length, size_t column, size_t row);
  void (*ShowPasswordMessage)(size_t width, StringId message, size_t column, size_t row, bool wait);
  EFI_STATUS (*Initialize)(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table);
  void* reserved;
  EFI_STATUS (*ShareData)(UiPluginItem item, UiPluginDirection direction, void* data, void* extra);
  // Returns the access level; 0 when every attempt failed.
  uint32_t (*CheckPassword)(UiPluginPrompt prompt, size_t* attempts_left);
};
static_assert(offsetof(UiPluginProtocol, Initialize) == 12 * sizeof(void*));
static_assert(offsetof(UiPluginProtocol, CheckPassword) == 15 * sizeof(void*));
