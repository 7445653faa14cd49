// How other drivers reach the running setup: its variable cache, its dialogs and its defaults.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/types.h"
#include "platform/vendor/post_services.h"

// Signalled when the protocol has been installed.
inline constexpr EFI_GUID kSetupServiceReadyGuid = "56A12F31-1AE8-47E8-AB28-4AAF6BDAA834"_guid;

// The cached value of one variable.
struct SetupCacheEntry {
  void* buffer;
  size_t size;
};

// What the variable table says of one variable.
struct SetupVariableRecord {
  EFI_GUID guid;
  char16_t name[40];
  uint32_t attributes;
  uint32_t varstore_id;
};
static_assert(offsetof(SetupVariableRecord, name) == 16);

// A snapshot, good until the next request for one. The buffers are the cache's own.
struct SetupVariableTables {
  const SetupCacheEntry* cache;  // By variable index.
  // The number of variables, then for each the byte offset of its record from this address.
  const uint32_t* variables;
};

struct MessageBoxRequest {
  uint16_t reserved;
  uint16_t title_id;
  void* hii_handle;
  uint16_t text_id;
};
static_assert(offsetof(MessageBoxRequest, title_id) == 2);
static_assert(offsetof(MessageBoxRequest, hii_handle) == 8);
static_assert(offsetof(MessageBoxRequest, text_id) == 16);

// The caller's routine that makes the contents of a profile file, and checks and applies them.
// Setup only stores and reads the bytes.
enum UserProfileMode : uint64_t {
  kUserProfileLoad = 0,  // `size` and `contents` give the file's bytes.
  kUserProfileSave = 1,  // The routine sets them to a pool buffer, which setup frees.
};
// The answers to a load that setup tells apart; any other is an error that it does not name.
enum UserProfileResult : int64_t {
  kUserProfileLoaded = 0,
  kUserProfileDamaged = -1,
  kUserProfileOtherPlatform = -2,
  kUserProfileOtherCpuFamily = -3,
  kUserProfileOtherControlVersion = -4,
};
using UserProfileCallback = int64_t (*)(uint64_t mode, uint64_t* size, void** contents);

// The dialogs work only while the graphical setup runs.
struct SetupServiceProtocol {
  static constexpr EFI_GUID kGuid = "451175CF-377B-4BBC-B0C3-F592C4920871"_guid;

  EFI_STATUS (*GetVariableTables)(SetupVariableTables* tables);
  EFI_STATUS (*WriteVariable)(uint32_t index, const void* data, size_t size);
  // A pool copy of the stored value, or null.
  void* (*ReadVariable)(uint32_t index, size_t* size);
  // The button that was chosen; 255 when the box could not be shown.
  uint8_t (*MessageBox)(const MessageBoxRequest* request, MessageBoxType type);
  // The cache's own buffer: writing through it changes the cached value.
  EFI_STATUS (*GetCachedVariable)(const char16_t* name, const EFI_GUID* guid, void** buffer,
                                  size_t* size);
  uint32_t (*GetEditCommitFlags)();
  EFI_STATUS (*Reserved)();
  // `text` has room for `max_length` characters and a terminator.
  EFI_STATUS (*TextInputPopup)(void* hii_handle, uint16_t title_id, uint16_t prompt_id,
                               char16_t* text, uint16_t max_length);
  EFI_STATUS (*LaunchUserProfile)(UserProfileCallback callback);
  EFI_STATUS (*LoadDefaults)();
};
static_assert(sizeof(SetupServiceProtocol) == 10 * sizeof(void*));
