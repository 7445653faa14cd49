/*
 * Serves setup's loading and saving of user profiles through one callback that dispatches on a
 * mode. Both directions work on the running setup's cached copy of Setup: a save wraps it in a
 * profile file, and a load overwrites it with the settings from a file that ProfileParse accepts.
 * Neither writes the variable itself.
 */
#include "board/profile/user_profile.h"

#include <cstring>
#include <variant>

#include "board/profile/profile_format.h"
#include "platform/hardware/hardware.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/owners.h"
#include "platform/vendor/setup_variable.h"

namespace board {
namespace {

constexpr char kProfileBoardName[] = "KAL Z990M-ACE SERIES";
// Bump whenever a field of Setup moves, so that an old profile is refused rather than misread.
constexpr uint32_t kSetupLayoutVersion = 1;
constexpr uint32_t kCpuidFeatures = 1;

uint32_t CpuFamily() {
  const uint32_t signature = hw::Cpuid(kCpuidFeatures).eax;
  // Base family plus extended family: 0xF in bits 8 to 11 and 0x08 in bits 20 to 27 give 15 + 8 =
  // 23.
  return ((signature >> 8) & 0xF) + ((signature >> 20) & 0xFF);
}

ProfileIdentity ThisMachine() {
  return {.board = kProfileBoardName,
          .cpu_family = CpuFamily(),
          .control_version = kSetupLayoutVersion};
}

// The running setup's own copy of Setup: a load changes what it shows and what F10 saves.
std::span<uint8_t> CachedSetup() {
  auto* setup = LocateProtocol<SetupServiceProtocol>();
  void* buffer = nullptr;
  size_t size = 0;
  // A cache of any other size than SetupVariable counts as no cache at all; callers get an empty
  // span and answer EFI_NOT_READY.
  if (!setup ||
      EFI_ERROR(
          setup->GetCachedVariable(SetupVariable::kName, &SetupVariable::kGuid, &buffer, &size)) ||
      !buffer || size != sizeof(SetupVariable)) {
    return {};
  }
  return {static_cast<uint8_t*>(buffer), size};
}

int64_t Load(uint64_t size, const void* contents) {
  const std::span<uint8_t> cached = CachedSetup();
  if (cached.empty()) return EFI_NOT_READY;
  if (!contents) return kUserProfileDamaged;
  const auto parsed = ProfileParse(
      ThisMachine(), {static_cast<const uint8_t*>(contents), static_cast<size_t>(size)},
      cached.size());
  if (const auto* refused = std::get_if<UserProfileResult>(&parsed)) return *refused;
  const Bytes& settings = std::get<Bytes>(parsed);
  std::memcpy(cached.data(), settings.data(), cached.size());
  return kUserProfileLoaded;
}

int64_t Save(uint64_t* size, void** contents) {
  const std::span<uint8_t> cached = CachedSetup();
  if (cached.empty()) return EFI_NOT_READY;
  const Bytes file = ProfileBuild(ThisMachine(), cached);
  // `file` is freed on return, so the caller gets a copy from the pool. If that fails, both
  // outputs stay untouched.
  void* copy = PoolCopy(file.data(), file.size());
  if (!copy) return EFI_OUT_OF_RESOURCES;
  *contents = copy;
  *size = file.size();
  return EFI_SUCCESS;
}

int64_t UserProfile(uint64_t mode, uint64_t* size, void** contents) {
  if (!size || !contents) return EFI_INVALID_PARAMETER;
  switch (mode) {
    case kUserProfileLoad:
      return Load(*size, *contents);
    case kUserProfileSave:
      return Save(size, contents);
    default:
      return EFI_INVALID_PARAMETER;
  }
}

}  // namespace

UserProfileCallback GetUserProfileCallback() { return UserProfile; }

}  // namespace board
