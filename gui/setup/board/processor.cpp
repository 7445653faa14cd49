/*
 * Identifies the processor in two independent ways, by a hardware monitor register and by the
 * CPUID signature.
 */
#include "gui/setup/board/processor.h"

#include "platform/hardware/hardware.h"
#include "platform/uefi/handles.h"
#include "platform/vendor/processor_id.h"
#include "platform/vendor/sensors.h"

EFI_STATUS HwmReadCpuTypeReg(uint8_t* type, bool* flag) {
  auto* monitor = LocateProtocol<HardwareMonitorProtocol>();
  if (!monitor) return EFI_NOT_FOUND;
  uint8_t value = 0;
  monitor->ReadRegister(monitor, HardwareMonitorProtocol::kProcessorTypeRegister, &value);
  if (type) *type = value & HardwareMonitorProtocol::kProcessorTypeMask;
  if (flag) *flag = value & HardwareMonitorProtocol::kProcessorTypeFlag;
  return EFI_SUCCESS;
}

bool CpuIsFamily17Model08() {
  constexpr uint32_t kFamilyAndModelMask = 0x00FF0FF0;
  // Extended family 8 plus base family 15 gives 0x17, and the model digits are 0 and 8. The mask
  // leaves the stepping out, so every stepping matches.
  constexpr uint32_t kFamily17Model08 = 0x00800F80;
  return (hw::Cpuid(kExtendedSignatureLeaf).eax & kFamilyAndModelMask) == kFamily17Model08;
}
