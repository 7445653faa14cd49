// A SATA controller that the emulated machine lacks.
#pragma once

#include <optional>

#include "platform/base/bytes.h"
#include "platform/uefi/protocols/pci.h"
#include "platform/vendor/pci_space.h"

namespace board {

class SataController {
 public:
  struct Bridge {
    PciSlot slot;  // On bus 0.
    uint8_t bus;
  };

  SataController() = default;
  SataController(const SataController&) = delete;
  SataController& operator=(const SataController&) = delete;

  // Puts the controller into configuration space, on bus 0 or behind a bridge, and gives it a
  // handle with a device path and PCI I/O.
  [[nodiscard]] EFI_STATUS Install(std::optional<Bridge> bridge, PciSlot slot, uint32_t id);

  EFI_HANDLE handle() const { return handle_; }
  ByteView path() const { return path_; }

 private:
  static SataController& From(EFI_PCI_IO_PROTOCOL* pci_io);
  static EFI_STATUS ReadConfig(EFI_PCI_IO_PROTOCOL*, PciWidth, uint32_t offset, size_t count,
                               void* buffer);
  static EFI_STATUS GetLocation(EFI_PCI_IO_PROTOCOL*, size_t* segment, size_t* bus, size_t* device,
                                size_t* function);

  struct PciIo : EFI_PCI_IO_PROTOCOL {
    SataController* owner;
  };

  PciIo pci_io_ = {};
  EFI_HANDLE handle_ = nullptr;
  Bytes path_;
  Bytes config_;
  uint8_t bus_ = 0;
  PciSlot slot_ = {};
};

}  // namespace board
