#include "board/processor/memory.h"

#include "board/forms/factory_defaults.h"
#include "board/settings.h"
#include "platform/uefi/handles.h"
#include "platform/vendor/setup_variable.h"
#include "platform/vendor/system_information.h"

namespace board {
namespace {

constexpr DimmRecord kModule = {.name = u"Tessel", .size = 8192, .speed = 2666};
constexpr uint8_t kSlotsPerChannel = 2;

bool SlotIsFilled(uint8_t slot) {
  // An unsigned slot is never negative.
  // NOLINTNEXTLINE(clang-analyzer-core.BitwiseShift)
  return slot < kDimmSlotCount && (settings.memory_slots >> slot & 1);
}

EFI_STATUS GetDimm(uint8_t slot, DimmRecord* record) {
  if (!SlotIsFilled(slot)) return EFI_NOT_FOUND;
  *record = kModule;
  return EFI_SUCCESS;
}

constexpr MemoryInfoProtocol kMemoryInfo = {GetDimm};

}  // namespace

uint32_t MemorySize() {
  uint32_t size = 0;
  for (uint8_t slot = 0; slot < kDimmSlotCount; ++slot) {
    if (SlotIsFilled(slot)) size += kModule.size;
  }
  return size;
}

uint32_t MemoryFrequency() {
  const uint32_t chosen = PowerOnSettings<SetupVariable>().memory_frequency;
  return chosen ? chosen : kModule.speed;
}

bool MemoryChannelIsFilled(uint8_t channel) {
  return SlotIsFilled(channel * kSlotsPerChannel) || SlotIsFilled(channel * kSlotsPerChannel + 1);
}

EFI_STATUS InstallMemoryInfo() { return InstallProtocol(&kMemoryInfo); }

}  // namespace board
