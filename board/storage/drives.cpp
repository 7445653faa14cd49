#include "board/storage/drives.h"

#include <algorithm>

#include "board/chipset/chipset.h"
#include "board/forms/factory_defaults.h"
#include "board/settings.h"
#include "board/storage/sata_controller.h"
#include "board/storage/sata_driver.h"
#include "platform/base/byte_writer.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/handles.h"
#include "platform/vendor/setup_variable.h"
#include "platform/vendor/storage_ports.h"

namespace board {
namespace {

struct DriveModel {
  const char* name;
  uint64_t sectors;  // 0 for an optical drive.
};

struct ChipsetDrive {
  uint8_t port;
  DriveModel model;
};

constexpr ChipsetDrive kChipsetDrives[] = {
    {0, {"Tessel SSD S310 1TB", 1'953'525'168}},
    {1, {"Halden HD2072 2TB", 3'907'029'168}},
    {2, {"Halden DVD-RW R24", 0}},
};
constexpr DriveModel kM2Module = {"Tessel SSD M520 500GB", 976'773'168};

constexpr uint8_t kChipsetBus = 0x21;
constexpr uint8_t kProcessorSataBus = 0x28;
constexpr uint32_t kChipsetSataId = 0x43C81022;
constexpr uint32_t kProcessorSataId = 0x79011022;
constexpr uint16_t kNoPortMultiplier = 0xFFFF;

SataController chipset_controller;
SataController processor_controller;
ChipsetLocationRecord location = {.reserved = {}, .root_port = ChipsetLocationRecord::kNoChipset};
constexpr ChipsetLocationProtocol kChipsetLocation = {.reserved = {}, .record = &location};

EFI_STATUS Identify(EFI_DISK_INFO_PROTOCOL* self, void* data, uint32_t* size) {
  const AtaIdentify& identify = static_cast<Drive*>(self)->identify;
  if (std::exchange(*size, sizeof identify) < sizeof identify) return EFI_BUFFER_TOO_SMALL;
  std::memcpy(data, &identify, sizeof identify);
  return EFI_SUCCESS;
}

EFI_STATUS WhichIde(EFI_DISK_INFO_PROTOCOL* self, uint32_t* channel, uint32_t* device) {
  *channel = static_cast<Drive*>(self)->port;
  *device = kNoPortMultiplier;
  return EFI_SUCCESS;
}

constexpr EFI_DISK_INFO_PROTOCOL kDiskInfo = {
    .Interface = EFI_DISK_INFO_PROTOCOL::kAhciInterface,
    .Inquiry = [](EFI_DISK_INFO_PROTOCOL*, void*, uint32_t*) { return EFI_NOT_FOUND; },
    .Identify = Identify,
    .SenseData = [](EFI_DISK_INFO_PROTOCOL*, void*, uint32_t*, uint8_t*) { return EFI_NOT_FOUND; },
    .WhichIde = WhichIde};

EFI_STATUS Attach(const SataController& controller, uint8_t port, uint8_t slot,
                  const DriveModel& model) {
  Drive& drive = Drives().emplace_back();
  static_cast<EFI_DISK_INFO_PROTOCOL&>(drive) = kDiskInfo;
  drive.identify.SetModel(model.name);
  if (model.sectors) {
    drive.identify.SetSectorCount(model.sectors);
  } else {
    drive.identify.words[AtaIdentify::kConfiguration] = AtaIdentify::kPacketDevice;
  }
  drive.port = port;
  drive.slot = slot;
  drive.controller = controller.handle();
  drive.path = DevicePathAppendNode(controller.path(), NodeKind::kSata,
                                    ByteWriter().U16(port).U16(kNoPortMultiplier).U16(0).View());
  RETURN_IF_ERROR(InstallProtocol(drive.handle, AsDevicePath(drive.path)));
  RETURN_IF_ERROR(InstallProtocol<EFI_DISK_INFO_PROTOCOL>(drive.handle, &drive));
  return SataDriverAddChild(drive.controller, drive.handle);
}

void ClaimStrap(uint64_t address, bool module_present) {
  const uint8_t level = module_present ? 0 : kStrapHighMask;
  ClaimRegisters(
      {AddressSpace::kMemory, address, 1, [level](uint64_t, size_t) { return level; }, {}});
}

EFI_STATUS InstallChipsetDrives(const StorageWiring& wiring) {
  ClaimStrap(wiring.second_m2_strap, false);
  const auto setup = PowerOnSettings<SetupVariable>();
  if (!setup.sata_controller) return EFI_SUCCESS;
  RETURN_IF_ERROR(chipset_controller.Install({{wiring.chipset_root_port, kChipsetBus}},
                                             kChipsetSataSlot, kChipsetSataId));
  for (const auto& [port, model] : kChipsetDrives) {
    const uint8_t slot = kChipsetPortSlots[port];
    if (setup.sata_port[slot]) RETURN_IF_ERROR(Attach(chipset_controller, port, slot, model));
  }
  return EFI_SUCCESS;
}

EFI_STATUS InstallM2Module(const ProcessorSata& sata) {
  ClaimStrap(kFirstM2PresenceStrap, true);
  ClaimStrap(sata.first_m2_strap, true);
  std::optional<SataController::Bridge> bridge;
  if (sata.controller) bridge = {sata.root, kProcessorSataBus};
  RETURN_IF_ERROR(
      processor_controller.Install(bridge, sata.controller.value_or(sata.root), kProcessorSataId));
  return Attach(processor_controller, sata.first_m2_port, kFirstM2Slot, kM2Module);
}

}  // namespace

std::list<Drive>& Drives() {
  static std::list<Drive> drives;
  return drives;
}

EFI_STATUS InstallDrives() {
  Drives().clear();
  SataDriverLoad();
  const StorageWiring* wiring = StorageWiringOf(settings.processor_generation);
  if (!wiring) return EFI_SUCCESS;
  RETURN_IF_ERROR(InstallChipsetDrives(*wiring));
  return wiring->processor ? InstallM2Module(*wiring->processor) : EFI_SUCCESS;
}

EFI_STATUS InstallChipsetLocation() {
  if (const StorageWiring* wiring = StorageWiringOf(settings.processor_generation)) {
    location.root_port = std::ranges::find(kRootPorts, wiring->chipset_root_port) - kRootPorts;
  }
  return InstallProtocol(&kChipsetLocation);
}

}  // namespace board
