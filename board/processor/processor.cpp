#include "board/processor/processor.h"

#include <iterator>

#include "board/chipset/chipset.h"
#include "board/forms/factory_defaults.h"
#include "board/processor/memory.h"
#include "board/settings.h"
#include "platform/uefi/handles.h"
#include "platform/vendor/processor_id.h"
#include "platform/vendor/setup_variable.h"
#include "platform/vendor/system_information.h"

namespace board {
namespace {

constexpr uint32_t kModelAndStepping = 0x11;
constexpr uint32_t kRatedBaseClock = 100;  // MHz
constexpr uint32_t kQuartersPerRatio = 4;
constexpr uint32_t kRatedRatio = 36 * kQuartersPerRatio;

constexpr ProcessorNameRecord kNameRecord = {.reserved = {},
                                             .name = "Korvan K8-3600 Eight-Core Processor"};

EFI_STATUS GetRecord(ProcessorNameProtocol*, size_t processor, const ProcessorNameRecord** record) {
  if (processor != 0) return EFI_NOT_FOUND;
  *record = &kNameRecord;
  return EFI_SUCCESS;
}

constexpr ProcessorNameProtocol kNames = {GetRecord};

ProcessorInfoProtocol info;

}  // namespace

EFI_STATUS InstallProcessorId() {
  const size_t index = settings.processor_generation - 1;
  hw::CpuidResult leaf = hw::Cpuid(kExtendedSignatureLeaf);
  leaf.eax = index < std::size(kGenerationSignatures) ? kGenerationSignatures[index] : 0;
  leaf.eax |= kModelAndStepping;
  leaf.ebx = kDesktopPackage << kPackageTypeShift;
  ClaimCpuidLeaf(kExtendedSignatureLeaf, leaf);
  return EFI_SUCCESS;
}

EFI_STATUS InstallProcessorName() { return InstallProtocol(&kNames); }

EFI_STATUS InstallProcessorInfo() {
  const auto setup = PowerOnSettings<SetupVariable>();
  const uint32_t base_clock = setup.tuning_mode ? setup.base_clock : kRatedBaseClock;
  const uint32_t quarters = setup.tuning_mode && setup.core_ratio ? setup.core_ratio : kRatedRatio;
  info = {.core_frequency = base_clock * quarters / kQuartersPerRatio,
          .bus_clock = base_clock * 10,
          .core_ratio = quarters * 1000 / kQuartersPerRatio,
          .memory_frequency = MemoryFrequency(),
          .memory_size = MemorySize()};
  return InstallProtocol(&info);
}

}  // namespace board
