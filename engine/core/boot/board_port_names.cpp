#include "engine/core/boot/board_port_names.h"

#include <algorithm>
#include <array>

#include "engine/core/boot/boot_manager.h"
#include "engine/core/boot/boot_options.h"
#include "engine/core/boot/disks.h"
#include "engine/core/boot/short_paths.h"
#include "engine/core/lib/firmware.h"
#include "engine/core/lib/print.h"
#include "engine/core/lib/processor_generation.h"
#include "platform/hardware/hardware.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/block_io.h"
#include "platform/uefi/protocols/file_system.h"
#include "platform/uefi/protocols/pci.h"

namespace {

constexpr size_t kModelNameLength = 100;
constexpr uint8_t kStrapHighMask = 0x81;  // A strap is low while its M.2 socket holds a module.
constexpr uint64_t kFirstM2PresenceStrap = 0xFED816D2;
// The strap of the M.2 socket that shares the chipset's fourth port, by processor generation.
constexpr uint64_t kSharedPortStrapEarly = 0xFED81632;  // Generations 1, 2 and 5.
constexpr uint64_t kSharedPortStrapLate = 0xFED81576;   // Generations 3 and 4.
// The straps of the M.2 socket on the processor's SATA controller.
constexpr uint64_t kStandaloneSataM2Strap = 0xFED81676;
constexpr uint64_t kProcessorSataM2Strap = 0xFED8161A;
constexpr uint64_t kGeneration5M2Strap = 0xFED8173E;

// The chipset's SATA controller, by the AHCI port of a drive.
constexpr uint32_t kChipsetSataIds[] = {0x43B51022, 0x43B61022, 0x43B71022, 0x43B81022, 0x43C81022};
constexpr std::array<uint8_t, 8> kChipsetPortNumbers = {1, 2, 5, 6, 3, 4, 7, 8};
constexpr uint32_t kSharedChipsetPort = 4;
// The processor's SATA controller.
constexpr std::array<uint8_t, 8> kProcessorPortNumbers = {5, 6, 5, 6, 5, 6, 1, 1};
constexpr uint16_t kProcessorSataDevices[] = {0x7901, 0x7904};
// An IDE-mode drive, by its channel and device.
constexpr std::array<uint8_t, 8> kIdePortCodes = {0, 1, 2, 3, 4, 5, 8, 0};
// The second IDE controller's drives follow the first one's four in that table.
constexpr uint8_t kSecondIdeFunction = 5;

struct PciPlace {
  uint8_t device = 0;
  uint8_t function = 0;

  bool operator==(const PciPlace&) const = default;
};

// Where the SATA controllers sit on their bus.
constexpr PciPlace kStandaloneSata = {.device = 0x11, .function = 0};
constexpr PciPlace kChipsetSata = {.device = 0, .function = 1};
constexpr PciPlace kProcessorSata = {.device = 0, .function = 2};
constexpr PciPlace kProcessorSataFirst = {.device = 0, .function = 0};

template <size_t N>
PortCode FromTable(const std::array<uint8_t, N>& table, size_t index, int adjust = 0) {
  if (index >= table.size()) return PortCode::kNone;
  return static_cast<PortCode>(table[index] + adjust);
}

bool StrapLow(uint64_t address) { return address && !(hw::MmioRead8(address) & kStrapHighMask); }

uint64_t SharedPortStrap(uint8_t generation) {
  if (generation == 1 || generation == 2 || generation == 5) return kSharedPortStrapEarly;
  if (generation == 3 || generation == 4) return kSharedPortStrapLate;
  return 0;
}

PortCode ChipsetPort(uint32_t channel) {
  const uint64_t strap =
      channel == kSharedChipsetPort ? SharedPortStrap(CpuGetGenerationCode()) : 0;
  if (strap && StrapLow(strap)) return PortCode::kSecondM2;
  return FromTable(kChipsetPortNumbers, channel, -1);
}

PortCode ProcessorPort(const PciPlace& pci, uint32_t channel) {
  const uint8_t generation = CpuGetGenerationCode();
  uint64_t strap = 0;
  uint32_t m2_channel = 1;
  if (pci == kStandaloneSata) {
    strap = kStandaloneSataM2Strap;
  } else if (pci == kProcessorSata) {
    strap = kProcessorSataM2Strap, m2_channel = 3;
  } else if (generation == 3 || generation == 4) {
    strap = kProcessorSataM2Strap;
  } else if (generation == 5) {
    strap = kGeneration5M2Strap, m2_channel = 5;
  }
  if (StrapLow(strap) && StrapLow(kFirstM2PresenceStrap) && channel == m2_channel) {
    return PortCode::kFirstM2;
  }
  return FromTable(kProcessorPortNumbers, channel, -1);
}

std::optional<uint32_t> ControllerId(ByteView disk_path) {
  const EFI_DEVICE_PATH_PROTOCOL* remaining = AsDevicePath(disk_path);
  EFI_HANDLE controller = nullptr;
  if (EFI_ERROR(LibBootServices->LocateDevicePath(&EFI_PCI_IO_PROTOCOL::kGuid, &remaining,
                                                  &controller))) {
    return std::nullopt;
  }
  auto* pci = HandleProtocol<EFI_PCI_IO_PROTOCOL>(controller);
  uint32_t id = 0;
  if (!pci || EFI_ERROR(pci->Pci.Read(pci, PciWidth::k32, kPciIdOffset, 1, &id))) {
    return std::nullopt;
  }
  return id;
}

bool FileSystemReaches(ByteView path) {
  const EFI_DEVICE_PATH_PROTOCOL* remaining = AsDevicePath(path);
  EFI_HANDLE volume = nullptr;
  return !EFI_ERROR(LibBootServices->LocateDevicePath(&EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid,
                                                      &remaining, &volume));
}

}  // namespace

std::u16string DriveModelName(EFI_HANDLE disk) {
  std::optional<ControllerName> name = LibGetControllerName(disk);
  // Some drivers name a disk only as the child of its controller.
  Bytes path = ToBytes(DevicePathOfHandle(disk));
  while (!name && DevicePathNodes(path).size() > 1) {
    std::vector<DevicePathNode> nodes = DevicePathNodes(path);
    Bytes parent;
    for (size_t i = 0; i + 1 < nodes.size(); ++i) {
      parent = DevicePathAppendNode(parent, nodes[i].kind, nodes[i].Data());
    }
    path = parent;
    const EFI_DEVICE_PATH_PROTOCOL* remaining = AsDevicePath(path);
    EFI_HANDLE controller = nullptr;
    if (EFI_ERROR(LibBootServices->LocateDevicePath(&EFI_DEVICE_PATH_PROTOCOL::kGuid, &remaining,
                                                    &controller))) {
      continue;
    }
    name = LibGetControllerName(controller, disk);
  }
  if (!name) return {};
  return WithoutTrailingBlanks(std::u16string_view(name->text).substr(0, kModelNameLength));
}

PortCode BootDevicePortCode(EFI_HANDLE disk) {
  const ByteView path = DevicePathOfHandle(disk);
  std::optional<DevicePathNode> pci_node, messaging;
  for (const DevicePathNode& node : DevicePathNodes(path)) {
    if (node.kind == NodeKind::kPci) pci_node = node;
    if (node.Type() == NodeType::kMessaging) messaging = node;
  }
  PciPlace pci;
  if (pci_node && pci_node->Data().size() >= 2) {
    pci = {.device = pci_node->Data()[1], .function = pci_node->Data()[0]};
  }
  uint32_t channel = 0, device = 0;
  auto* info = HandleProtocol<EFI_DISK_INFO_PROTOCOL>(disk);
  if (!info || EFI_ERROR(info->WhichIde(info, &channel, &device))) return PortCode::kNone;

  if (messaging && messaging->kind == NodeKind::kNvme) return PortCode::kNone;
  if (messaging && messaging->kind == NodeKind::kAtapi) {
    const size_t index = channel + 2 * (device + (pci.function == kSecondIdeFunction ? 2 : 0));
    return FromTable(kIdePortCodes, index);
  }
  const std::optional<uint32_t> id = ControllerId(path);
  if (!id) return PortCode::kNone;
  if (pci == kChipsetSata && std::ranges::find(kChipsetSataIds, *id) != std::end(kChipsetSataIds)) {
    return ChipsetPort(channel);
  }
  const uint16_t device_id = *id >> 16;
  const bool processor_sata =
      pci == kStandaloneSata ||
      ((pci == kProcessorSata || pci == kProcessorSataFirst) &&
       std::ranges::find(kProcessorSataDevices, device_id) != std::end(kProcessorSataDevices));
  return processor_sata ? ProcessorPort(pci, channel) : PortCode::kNone;
}

std::optional<std::u16string> BootNameWithPort(ByteView path, std::u16string_view description) {
  const std::optional<Bytes> full = DevicePathExpandHdShortForm(path);
  if (!full) return std::nullopt;
  if (!FileSystemReaches(*full)) return LibFormat(u"%s (Drive not present)", description);

  const EFI_DEVICE_PATH_PROTOCOL* remaining = AsDevicePath(*full);
  EFI_HANDLE partition = nullptr;
  if (EFI_ERROR(LibBootServices->LocateDevicePath(&EFI_BLOCK_IO_PROTOCOL::kGuid, &remaining,
                                                  &partition))) {
    return std::nullopt;
  }
  const EFI_HANDLE disk = BlockIoFindWholeDisk(partition);
  if (disk == partition) return std::nullopt;
  const std::u16string model = DriveModelName(disk);
  switch (const PortCode code = BootDevicePortCode(disk)) {
    case PortCode::kNone:
      return model.empty() ? std::u16string(description)
                           : LibFormat(u"%s (%s)", description, model);
    case PortCode::kFirstM2:
      return LibFormat(u"%s (M.2_1: %s)", description, model);
    case PortCode::kSecondM2:
      return LibFormat(u"%s (M.2_2: %s)", description, model);
    default:
      return LibFormat(u"%s (SATA6G_%d: %s)", description, static_cast<uint16_t>(code) + 1, model);
  }
}

void BootNamesByBoardPort() {
  for (BootOptionRecord& option : EngineBootManager().BootOptionList) {
    const std::vector<DevicePathNode> nodes = DevicePathNodes(option.device_path);
    if (nodes.empty() || nodes.front().kind != NodeKind::kHardDrive) continue;
    if (std::optional<std::u16string> name =
            BootNameWithPort(option.device_path, option.description)) {
      option.description = std::move(*name);
    }
  }
}
