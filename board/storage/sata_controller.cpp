#include "board/storage/sata_controller.h"

#include <algorithm>

#include "board/chipset/chipset.h"
#include "board/storage/sata_driver.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/handles.h"

namespace board {
namespace {

constexpr uint32_t kPciRootHid = 0x0A0341D0;  // PNP0A03
// The emulated machine's own root has number 0.
constexpr uint32_t kBoardRootNumber = 1;
constexpr uint32_t kBridgeId = 0x14531022;
constexpr size_t kConfigSize = 256;

Bytes MakeConfig(uint32_t id, uint16_t class_word) {
  Bytes config(kConfigSize);
  std::memcpy(&config[kPciIdOffset], &id, sizeof id);
  std::memcpy(&config[kPciSubClassOffset], &class_word, sizeof class_word);
  return config;
}

void MapConfig(uint8_t bus, PciSlot slot, const Bytes& config) {
  const uint64_t base = EcamAddress(bus, slot);
  const auto read = [base, config](uint64_t address, size_t width) {
    return ByteReader(ByteView(config).subspan(address - base)).Unsigned(width);
  };
  ClaimRegisters({AddressSpace::kMemory, base, config.size(), read, {}});
}

Bytes AppendPciNode(ByteView path, PciSlot slot) {
  return DevicePathAppendNode(path, NodeKind::kPci,
                              ByteWriter().U8(slot.function).U8(slot.device).View());
}

EFI_STATUS Unsupported() { return EFI_UNSUPPORTED; }

}  // namespace

EFI_STATUS SataController::Install(std::optional<Bridge> bridge, PciSlot slot, uint32_t id) {
  // Each board that is built puts a new device on its bus.
  handle_ = nullptr;
  bus_ = 0;
  path_ = DevicePathAppendNode({}, NodeKind::kAcpi,
                               ByteWriter().U32(kPciRootHid).U32(kBoardRootNumber).View());
  if (bridge) {
    Bytes config = MakeConfig(kBridgeId, kPciClassBridge);
    config[kPciSecondaryBusOffset] = bus_ = bridge->bus;
    MapConfig(0, bridge->slot, config);
    path_ = AppendPciNode(path_, bridge->slot);
  }
  slot_ = slot;
  path_ = AppendPciNode(path_, slot);
  config_ = MakeConfig(id, kPciClassSata);
  MapConfig(bus_, slot, config_);

  std::ranges::fill(pci_io_.memory_and_ports, Unsupported);
  std::ranges::fill(pci_io_.transfers, Unsupported);
  std::ranges::fill(pci_io_.attributes, Unsupported);
  pci_io_.Pci = {ReadConfig, Unsupported};
  pci_io_.GetLocation = GetLocation;
  pci_io_.owner = this;
  RETURN_IF_ERROR(InstallProtocol(handle_, AsDevicePath(path_)));
  RETURN_IF_ERROR(InstallProtocol<EFI_PCI_IO_PROTOCOL>(handle_, &pci_io_));
  // The board's own driver takes the controller, so that no other tries to start it.
  return SataDriverManage(handle_);
}

SataController& SataController::From(EFI_PCI_IO_PROTOCOL* pci_io) {
  return *static_cast<PciIo*>(pci_io)->owner;
}

EFI_STATUS SataController::ReadConfig(EFI_PCI_IO_PROTOCOL* self, PciWidth width, uint32_t offset,
                                      size_t count, void* buffer) {
  if (width > PciWidth::k32 || count > kConfigSize) return EFI_INVALID_PARAMETER;
  const size_t size = count << static_cast<uint32_t>(width);
  if (!RangeFits(offset, size, kConfigSize)) return EFI_UNSUPPORTED;
  std::memcpy(buffer, From(self).config_.data() + offset, size);
  return EFI_SUCCESS;
}

EFI_STATUS SataController::GetLocation(EFI_PCI_IO_PROTOCOL* self, size_t* segment, size_t* bus,
                                       size_t* device, size_t* function) {
  const SataController& controller = From(self);
  *segment = 0;
  *bus = controller.bus_;
  *device = controller.slot_.device;
  *function = controller.slot_.function;
  return EFI_SUCCESS;
}

}  // namespace board
