#include "gui/setup/board/storage_list.h"

#include <algorithm>
#include <array>

#include "engine/core/lib/print.h"
#include "gui/setup/board/processor.h"
#include "gui/setup/board/system_info.h"
#include "gui/setup/setup_session.h"
#include "platform/base/ata_identify.h"
#include "platform/base/byte_reader.h"
#include "platform/hardware/hardware.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/block_io.h"
#include "platform/uefi/protocols/pci.h"

namespace {

std::u16string SataLabel(uint8_t slot) { return LibFormat(u"SATA6G_%d: ", slot + 1); }

std::u16string SlotLabel(uint8_t slot) {
  return slot < kFirstM2Slot ? SataLabel(slot) : LibFormat(u"M.2_%d: ", slot - kFirstM2Slot + 1);
}

std::u16string SlotText(const std::u16string& label, const std::u16string& value) {
  return kLabelColour + label + kValueColour + value;
}

// All zeros when the drive does not answer.
AtaIdentify ReadIdentify(EFI_DISK_INFO_PROTOCOL& disk) {
  Bytes data(sizeof(AtaIdentify));
  uint32_t size = data.size();
  EFI_STATUS status = disk.Identify(&disk, data.data(), &size);
  if (status == EFI_BUFFER_TOO_SMALL && size > data.size() && TryResize(data, size)) {
    status = disk.Identify(&disk, data.data(), &size);
  }
  // NOLINTNEXTLINE(bugprone-unchecked-optional-access): the buffer only grows from one record.
  return EFI_ERROR(status) ? AtaIdentify{} : *LoadAs<AtaIdentify>(data);
}

std::u16string DriveText(uint8_t slot, const AtaIdentify& drive) {
  if (drive.IsPacketDevice()) {
    return SlotText(SataLabel(slot), LibFormat(u"%a ATAPI", drive.Model()));
  }
  constexpr uint64_t kTenthOfGigabyte = 100'000'000;
  const uint64_t tenths = drive.Capacity() / kTenthOfGigabyte;
  return SlotText(SlotLabel(slot),
                  LibFormat(u"%a (%ld.%dGB)", drive.Model(), tenths / 10, tenths % 10));
}

// The device on bus 0 through which a SATA disk is reached; nothing for any other disk.
std::optional<PciSlot> RootOfSataDisk(ByteView path) {
  const auto node = DevicePathFindNode(path, NodeKind::kPci);
  if (!node || !DevicePathFindNode(path, NodeKind::kSata)) return std::nullopt;
  ByteReader in(node->Data());
  const uint8_t function = in.U8();
  return PciSlot{.device = in.U8(), .function = function};
}

uint8_t BusBehind(PciSlot bridge) {
  return hw::MmioRead8(EcamAddress(0, bridge, kPciSecondaryBusOffset));
}

bool IsInIdeMode(uint8_t bus, PciSlot controller) {
  using RootBridge = EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL;
  uint8_t sub_class = 0;
  if (auto* root = LocateProtocol<RootBridge>()) {
    root->Pci.Read(
        root, PciWidth::k8,
        RootBridge::Address(bus, controller.device, controller.function, kPciSubClassOffset), 1,
        &sub_class);
  }
  return sub_class == static_cast<uint8_t>(kPciClassIde);
}

std::optional<PciSlot> ChipsetRootPort() {
  const auto* location = LocateProtocol<ChipsetLocationProtocol>();
  if (!location || !location->record || location->record->root_port >= std::size(kRootPorts)) {
    return std::nullopt;
  }
  return kRootPorts[location->record->root_port];
}

bool StrapIsLow(uint64_t address) { return !(hw::MmioRead8(address) & kStrapHighMask); }

// Where a disk hangs on its controller.
struct DiskPort {
  uint32_t channel = 0;
  uint32_t device = 0;
};

// In IDE mode the two masters come first, then the two slaves.
std::optional<uint8_t> IdeSlot(PciSlot root, DiskPort port) {
  constexpr uint8_t kSecondIdeFunction = 5;
  constexpr uint8_t kSlotsPerFunction = 4;
  uint64_t slot = uint64_t{2} * port.channel + port.device;
  if (slot == 1 || slot == 2) slot = 3 - slot;
  if (root.function == kSecondIdeFunction) slot += kSlotsPerFunction;
  if (slot >= kStorageSlotCount) return std::nullopt;
  return slot;
}

std::optional<uint8_t> ChipsetSlot(const StorageWiring& wiring, PciSlot root_port, DiskPort port) {
  if (IsInIdeMode(BusBehind(root_port), kChipsetSataSlot)) {
    return IdeSlot(wiring.chipset_root_port, port);
  }
  if (port.channel >= std::size(kChipsetPortSlots)) return std::nullopt;
  if (port.channel == kSharedChipsetPort && StrapIsLow(wiring.second_m2_strap)) {
    return kSecondM2Slot;
  }
  return kChipsetPortSlots[port.channel];
}

std::optional<uint8_t> ProcessorSlot(const ProcessorSata& sata, DiskPort port) {
  const uint8_t bus = sata.controller ? BusBehind(sata.root) : 0;
  if (IsInIdeMode(bus, sata.controller.value_or(sata.root))) return IdeSlot(sata.root, port);
  if (port.channel >= std::size(kProcessorPortSlots)) return std::nullopt;
  if (port.channel == sata.first_m2_port && StrapIsLow(sata.first_m2_strap) &&
      StrapIsLow(kFirstM2PresenceStrap)) {
    return kFirstM2Slot;
  }
  return kProcessorPortSlots[port.channel];
}

void ListDisks(const StorageWiring& wiring) {
  if (!wiring.processor) return;
  for (const EFI_HANDLE handle : LocateHandles(EFI_DISK_INFO_PROTOCOL::kGuid)) {
    const ByteView path = DevicePathOfHandle(handle);
    const std::optional<PciSlot> root = RootOfSataDisk(path);
    std::optional<PciSlot> chipset;
    if (root == wiring.chipset_root_port) {
      if (SataControllerClassify(path)) continue;
      chipset = ChipsetRootPort();
      if (!chipset) return;
    } else if (root != wiring.processor->root) {
      continue;
    }

    auto* disk = HandleProtocol<EFI_DISK_INFO_PROTOCOL>(handle);
    DiskPort port;
    if (!disk || EFI_ERROR(disk->WhichIde(disk, &port.channel, &port.device))) continue;
    const std::optional<uint8_t> slot =
        chipset ? ChipsetSlot(wiring, *chipset, port) : ProcessorSlot(*wiring.processor, port);
    if (slot) GuiSession().slot_texts[*slot] = DriveText(*slot, ReadIdentify(*disk));
  }
}

}  // namespace

void InfoBuildStorageList() {
  for (uint8_t slot = 0; slot < kStorageSlotCount; ++slot) {
    GuiSession().slot_texts[slot] = SlotText(SlotLabel(slot), u"N/A");
  }
  const StorageWiring* wiring = StorageWiringOf(CpuGetGenerationCode());
  if (wiring && wiring->processor) ListDisks(*wiring);
}

std::u16string InfoGetStorageText(uint8_t slot) {
  const SetupSession* session = GuiRunningSession();
  return session && slot < kStorageSlotCount ? session->slot_texts[slot] : std::u16string();
}

bool SataControllerClassify(ByteView disk_path) {
  const EFI_DEVICE_PATH_PROTOCOL* rest = AsDevicePath(disk_path);
  EFI_HANDLE handle = nullptr;
  if (EFI_ERROR(LibBootServices->LocateDevicePath(&EFI_PCI_IO_PROTOCOL::kGuid, &rest, &handle)))
    return false;
  auto* pci = HandleProtocol<EFI_PCI_IO_PROTOCOL>(handle);
  size_t segment = 0, bus = 0, device = 0, function = 0;
  if (!pci || EFI_ERROR(pci->GetLocation(pci, &segment, &bus, &device, &function))) return false;

  const PciSlot slot = {static_cast<uint8_t>(device), static_cast<uint8_t>(function)};
  const uint32_t id = hw::MmioRead32(EcamAddress(bus, slot, kPciIdOffset));
  if (slot == kChipsetSataSlot && std::ranges::count(kChipsetSataIds, id)) return false;
  const uint16_t class_word = hw::MmioRead16(EcamAddress(bus, slot, kPciSubClassOffset));
  return class_word == kPciClassSata || class_word == kPciClassNonVolatileMemory;
}
