#include "engine/core/boot/device_text.h"

#include "engine/core/lib/print.h"
#include "platform/base/byte_reader.h"
#include "platform/uefi/device_path.h"

namespace {

constexpr uint8_t kMbrSignature = 1;
constexpr uint8_t kGuidSignature = 2;

std::u16string HardDrive(ByteReader& in) {
  const uint32_t partition = in.U32();
  in.Skip(16);  // Start and size.
  const ByteView signature = in.Bytes(16);
  const uint8_t mbr_type = in.U8();
  const uint8_t signature_type = in.U8();
  if (!in.Ok()) return {};
  ByteReader sig(signature);
  switch (signature_type) {
    case kMbrSignature:
      return LibFormat(u"HD(Part%d,Sig%08X)", partition, sig.U32());
    case kGuidSignature: {
      const EFI_GUID guid = sig.Guid();
      return LibFormat(u"HD(Part%d,Sig%g)", partition, guid);
    }
    default:
      return LibFormat(u"HD(Part%d,MBRType=%02x,SigType=%02x)", partition, mbr_type,
                       signature_type);
  }
}

std::u16string NodeText(const DevicePathNode& node) {
  ByteReader in(node.Data());
  switch (node.kind) {
    case NodeKind::kPci: {
      const uint8_t function = in.U8();
      const uint8_t device = in.U8();
      return LibFormat(u"PCI(%X|%X)\\", device, function);
    }
    case NodeKind::kPcCard:
      return LibFormat(u"Pccard(Socket %x)\\", in.U8());
    case NodeKind::kHardwareVendor: {
      const EFI_GUID guid = in.Guid();
      return LibFormat(u"VenHw(%g)\\", guid);
    }
    case NodeKind::kAtapi: {
      const uint8_t secondary = in.U8();
      const uint8_t slave = in.U8();
      return LibFormat(u"ATA(%s,%s)\\", secondary ? u"Sec" : u"Pri", slave ? u"Sl" : u"Ma");
    }
    case NodeKind::kScsi: {
      const uint16_t target = in.U16();
      const uint16_t lun = in.U16();
      return LibFormat(u"SCSI(%x,%x)\\", target, lun);
    }
    case NodeKind::kUsb: {
      const uint8_t port = in.U8();
      const uint8_t interface = in.U8();
      return LibFormat(u"USB(%x,%x)\\", port, interface);
    }
    case NodeKind::kMessagingVendor: {
      const EFI_GUID guid = in.Guid();
      return LibFormat(u"VenMsg(%g)\\", guid);
    }
    case NodeKind::kHardDrive:
      return HardDrive(in);
    case NodeKind::kCdRom:
      return LibFormat(u"CDROM(Entry%x)\\", in.U32());
    case NodeKind::kMediaVendor: {
      const EFI_GUID guid = in.Guid();
      return LibFormat(u"VenMedia(%g)\\", guid);
    }
    // A file is shown by its name, which tells the user more than the GUID that its first bytes
    // would make.
    case NodeKind::kFilePath:
      return in.Utf16z() + u"\\";
    case NodeKind::kEndInstance:
      return u"|";
    default:
      if (node.Type() == NodeType::kAcpi) return {};
      return LibFormat(u"DevicePath(Type %x, SubType %x)", node.bytes[0], node.bytes[1]);
  }
}

}  // namespace

std::optional<std::u16string> DevicePathToDisplayText(ByteView path) {
  if (!DevicePathIsWellFormed(path)) return std::nullopt;
  std::u16string text;
  for (const DevicePathNode& node : DevicePathNodes(path)) text += NodeText(node);
  return text;
}
