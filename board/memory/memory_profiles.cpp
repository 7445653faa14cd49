#include "board/memory/memory_profiles.h"

#include <span>

#include "board/settings.h"
#include "platform/uefi/handles.h"
#include "platform/vendor/memory_profile.h"
#include "platform/vendor/setup_service.h"
#include "platform/vendor/setup_variable.h"

namespace board {
namespace {

struct Profile {
  const char16_t* name;
  uint16_t frequency;  // MT/s
  uint16_t voltage;    // mV
};

constexpr Profile kAutomatic = {u"Disabled", 0, 0};
constexpr Profile kProfiles[] = {
    {u"DDR4-3200 16-18-18-38 1.35V", 3200, 1350},
    {u"DDR4-3600 18-22-22-42 1.40V", 3600, 1400},
};

MemoryProfileProtocol protocol;

MemoryProfileMode GetMode() { return settings.memory_profiles; }

std::span<const Profile> OfferedProfiles() {
  switch (GetMode()) {
    case MemoryProfileMode::kFirst:
      return std::span(kProfiles).first(1);
    case MemoryProfileMode::kSecond:
      return std::span(kProfiles).last(1);
    case MemoryProfileMode::kBoth:
      return kProfiles;
    default:
      return {};
  }
}

// Null while setup is not running.
SetupVariable* EditedSettings() {
  const auto* service = LocateProtocol<SetupServiceProtocol>();
  void* buffer = nullptr;
  size_t size = 0;
  if (!service || EFI_ERROR(service->GetCachedVariable(SetupVariable::kName, &SetupVariable::kGuid,
                                                       &buffer, &size))) {
    return nullptr;
  }
  return size >= sizeof(SetupVariable) ? static_cast<SetupVariable*>(buffer) : nullptr;
}

EFI_STATUS SetProfile(uint8_t index) {
  const std::span<const Profile> offered = OfferedProfiles();
  if (index > offered.size()) return EFI_INVALID_PARAMETER;
  SetupVariable* setup = EditedSettings();
  if (!setup) return EFI_NOT_READY;

  const Profile& profile = index < offered.size() ? offered[index] : kAutomatic;
  setup->memory_frequency = profile.frequency;
  setup->dram_voltage = profile.voltage;
  protocol.Name = profile.name;
  return EFI_SUCCESS;
}

uint8_t GetCurrent() {
  const std::span<const Profile> offered = OfferedProfiles();
  const SetupVariable* setup = EditedSettings();
  for (uint8_t index = 0; setup && index < offered.size(); ++index) {
    const Profile& profile = offered[index];
    if (setup->memory_frequency == profile.frequency && setup->dram_voltage == profile.voltage) {
      protocol.Name = profile.name;
      return index;
    }
  }
  protocol.Name = kAutomatic.name;
  return MemoryProfileProtocol::kNoProfile;
}

}  // namespace

EFI_STATUS InstallMemoryProfiles() {
  protocol = {GetMode, SetProfile, GetCurrent, kAutomatic.name};
  return InstallProtocol(&protocol);
}

}  // namespace board
