#include "tests/fake/firmware_volume.h"

#include <algorithm>
#include <list>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/uefi/device_path.h"
#include "tests/fake/faults.h"
#include "tests/fake/inspect.h"
#include "tests/fake/internal.h"

namespace fake {
namespace {

using Protocol = EFI_FIRMWARE_VOLUME2_PROTOCOL;

constexpr size_t kFileHeaderSize = 24;
constexpr size_t kFileAlignment = 8;
constexpr size_t kSectionHeaderSize = 4;
constexpr size_t kSectionAlignment = 4;
constexpr uint32_t kErasedSize = 0xFFFFFF;

FirmwareVolume& VolumeOf(Protocol* self) { return *static_cast<FirmwareVolume*>(self); }

// A caller that brings no buffer gets a pool block; a short buffer gets what fits.
EFI_STATUS Deliver(ByteView contents, void** buffer, size_t* size) {
  const size_t capacity = std::exchange(*size, contents.size());
  if (!*buffer) {
    *buffer = NewPoolBlock(contents);
    return EFI_SUCCESS;
  }
  std::copy_n(contents.begin(), std::min(capacity, *size), static_cast<uint8_t*>(*buffer));
  return capacity < *size ? EFI_WARN_BUFFER_TOO_SMALL : EFI_SUCCESS;
}

Bytes Pack(const FirmwareVolume::File& file) {
  ByteWriter out;
  for (const auto& [type, contents] : file.sections) {
    out.Fill(AlignUp(out.Size(), kSectionAlignment) - out.Size());
    if (file.type != EFI_FV_FILETYPE_RAW) out.U24(kSectionHeaderSize + contents.size()).U8(type);
    out.Append(contents);
  }
  return out.Take();
}

std::vector<FirmwareVolume::Section> Unpack(ByteView body) {
  std::vector<FirmwareVolume::Section> sections;
  for (ByteReader in(body); !in.AtEnd(); in.Seek(AlignUp(in.Offset(), kSectionAlignment))) {
    const uint32_t size = in.U24();
    const uint8_t type = in.U8();
    sections.push_back({type, ToBytes(in.Bytes(size - kSectionHeaderSize))});
  }
  return sections;
}

EFI_STATUS ReadSection(Protocol* self, const EFI_GUID* name, uint8_t type, size_t instance,
                       void** buffer, size_t* size, uint32_t* authentication) {
  if (!name || !buffer || !size || !authentication) return EFI_INVALID_PARAMETER;
  RETURN_IF_ERROR(Enter(Call::kReadSection));
  *authentication = 0;
  const FirmwareVolume::File* file = VolumeOf(self).Find(*name);
  if (!file || file->type == EFI_FV_FILETYPE_RAW) return EFI_NOT_FOUND;
  for (const FirmwareVolume::Section& section : file->sections) {
    if (section.type == type && instance-- == 0) return Deliver(section.contents, buffer, size);
  }
  return EFI_NOT_FOUND;
}

EFI_STATUS ReadFile(Protocol* self, const EFI_GUID* name, void** buffer, size_t* size,
                    uint8_t* type, uint32_t* attributes, uint32_t* authentication) {
  const FirmwareVolume::File* file = VolumeOf(self).Find(*name);
  if (!file) return EFI_NOT_FOUND;
  *type = file->type;
  *attributes = *authentication = 0;
  if (buffer) return Deliver(Pack(*file), buffer, size);
  *size = Pack(*file).size();
  return EFI_SUCCESS;
}

EFI_STATUS GetNextFile(Protocol* self, void* key, uint8_t* type, EFI_GUID* name,
                       uint32_t* attributes, size_t* size) {
  const auto& files = VolumeOf(self).files;
  for (size_t& next = *static_cast<size_t*>(key); next < files.size();) {
    const FirmwareVolume::File& file = files[next++];
    if (*type != EFI_FV_FILETYPE_ALL && *type != file.type) continue;
    *type = file.type;
    *name = file.name;
    *attributes = 0;
    *size = Pack(file).size();
    return EFI_SUCCESS;
  }
  return EFI_NOT_FOUND;
}

EFI_STATUS GetPhysicalAddress(EFI_FIRMWARE_VOLUME_BLOCK2_PROTOCOL* self,
                              EFI_PHYSICAL_ADDRESS* address) {
  auto& blocks = *static_cast<FirmwareVolume::Blocks*>(self);
  blocks.image = blocks.volume->Packed();
  *address = reinterpret_cast<uintptr_t>(blocks.image.data());
  return EFI_SUCCESS;
}

}  // namespace

Bytes FirmwareVolume::Packed() const {
  constexpr EFI_GUID kFileSystem2 = "8C8CE578-8A3D-4F1C-9935-896185C32DD3"_guid;
  constexpr uint32_t kAttributes = 0x00030C06;  // Memory mapped, erased to ones.
  constexpr uint16_t kHeaderLength = sizeof(EFI_FIRMWARE_VOLUME_HEADER) + 16;  // And the map.
  constexpr uint8_t kValid = 0xF8;  // Header and data valid, inverted.
  constexpr uint8_t kNoChecksum = 0xAA;
  constexpr uint8_t kErased = 0xFF;
  ByteWriter body;
  for (const File& file : files) {
    body.Fill(AlignUp(kHeaderLength + body.Size(), kFileAlignment) - kHeaderLength - body.Size(),
              kErased);
    const Bytes contents = Pack(file);
    const Bytes fields =
        ByteWriter().U8(file.type).U8(0).U24(kFileHeaderSize + contents.size()).Take();
    uint8_t sum = 0;
    for (const uint8_t byte : AsBytes(file.name)) sum = static_cast<uint8_t>(sum + byte);
    for (const uint8_t byte : fields) sum = static_cast<uint8_t>(sum + byte);
    body.Guid(file.name).U8(static_cast<uint8_t>(-sum)).U8(kNoChecksum).Append(fields).U8(kValid);
    body.Append(contents);
  }
  body.Fill(AlignUp(kHeaderLength + body.Size(), kFileAlignment) - kHeaderLength - body.Size() +
                kFileHeaderSize,
            kErased);
  const size_t length = kHeaderLength + body.Size();
  EFI_FIRMWARE_VOLUME_HEADER header = {};
  header.FileSystemGuid = kFileSystem2;
  header.FvLength = length;
  header.Signature = EFI_FVH_SIGNATURE;
  header.Attributes = kAttributes;
  header.HeaderLength = kHeaderLength;
  header.Revision = 2;
  return ByteWriter()
      .Append(AsBytes(header))
      .U32(1)
      .U32(length)
      .U32(0)
      .U32(0)
      .Append(body.View())
      .Take();
}

FirmwareVolume::File* FirmwareVolume::Find(const EFI_GUID& file) {
  const auto found =
      std::find_if(files.begin(), files.end(), [&](const File& own) { return own.name == file; });
  return found == files.end() ? nullptr : &*found;
}

FirmwareVolume& FirmwareVolume::AddSection(const EFI_GUID& file, uint8_t type, ByteView contents) {
  if (!Find(file)) files.emplace_back().name = file;
  Find(file)->sections.push_back({type, ToBytes(contents)});
  return *this;
}

FirmwareVolume& FirmwareVolume::AddFilesOf(ByteView packed_volume) {
  ByteReader in(packed_volume);
  const auto header = in.Read<EFI_FIRMWARE_VOLUME_HEADER>();
  if (header.Signature != EFI_FVH_SIGNATURE) Fatal("not a firmware volume");
  if (!blocks.volume) {
    blocks.volume = this;
    blocks.GetPhysicalAddress = GetPhysicalAddress;
    Publish(handle, EFI_FIRMWARE_VOLUME_BLOCK2_PROTOCOL::kGuid,
            static_cast<EFI_FIRMWARE_VOLUME_BLOCK2_PROTOCOL*>(&blocks));
  }
  in.Seek(header.HeaderLength);
  while (true) {
    in.Seek(AlignUp(in.Offset(), kFileAlignment));
    File file;
    file.name = in.Guid();
    in.Skip(sizeof(uint16_t));  // Checksums.
    file.type = in.U8();
    in.Skip(sizeof(uint8_t));  // Attributes.
    const uint32_t size = in.U24();
    in.Skip(sizeof(uint8_t));  // State.
    const ByteView body = in.Bytes(size - kFileHeaderSize);
    if (!in.Ok() || size == kErasedSize) return *this;
    if (file.type == EFI_FV_FILETYPE_FFS_PAD) continue;
    file.sections = file.type == EFI_FV_FILETYPE_RAW
                        ? std::vector<Section>{{EFI_SECTION_RAW, ToBytes(body)}}
                        : Unpack(body);
    files.push_back(std::move(file));
  }
}

FirmwareVolume& AddFirmwareVolume() {
  auto& volumes = Instance<std::list<FirmwareVolume>>();
  FirmwareVolume& volume = volumes.emplace_back();
  volume.ReadFile = ReadFile;
  volume.ReadSection = ReadSection;
  volume.GetNextFile = GetNextFile;
  volume.KeySize = sizeof(size_t);

  const EFI_GUID name = {static_cast<uint32_t>(volumes.size()), 0, 0, {}};
  volume.handle = AddDevice(DevicePathAppendNode({}, NodeKind::kFirmwareVolume, AsBytes(name)));
  Publish(volume.handle, Protocol::kGuid, static_cast<Protocol*>(&volume));
  return volume;
}

}  // namespace fake
