#include "gui/toolkit/files/dev_sources.h"

#include <algorithm>

#include "engine/core/lib/print.h"
#include "gui/toolkit/files/dev_volumes.h"
#include "platform/base/byte_reader.h"
#include "platform/base/text.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/firmware_files.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/owners.h"
#include "platform/uefi/protocols/block_io.h"
#include "platform/uefi/protocols/firmware_volume_block.h"
#include "platform/uefi/protocols/loaded_image.h"

namespace {

class VolumeFile final : public DevFile {
 public:
  VolumeFile(FilePtr file, uint64_t size) : DevFile(size), file_(std::move(file)) {}

 private:
  EFI_STATUS ReadAt(uint64_t position, MutableByteView buffer, size_t& count) override {
    RETURN_IF_ERROR(file_->SetPosition(file_.get(), position));
    return file_->Read(file_.get(), &count, buffer.data());
  }

  FilePtr file_;
};

class MemoryFile final : public DevFile {
 public:
  MemoryFile(uint64_t address, uint64_t size) : DevFile(size), address_(address) {}
  explicit MemoryFile(Bytes contents)
      : DevFile(contents.size()),
        contents_(std::move(contents)),
        address_(reinterpret_cast<uintptr_t>(contents_.data())) {}

 private:
  EFI_STATUS ReadAt(uint64_t position, MutableByteView buffer, size_t&) override {
    memcpy(buffer.data(), reinterpret_cast<const void*>(address_ + position), buffer.size());
    return EFI_SUCCESS;
  }

  Bytes contents_;
  uint64_t address_;
};

class BlockFile final : public DevFile {
 public:
  BlockFile(EFI_DISK_IO_PROTOCOL& disk, uint32_t media_id, uint64_t start, uint64_t size)
      : DevFile(size), disk_(disk), media_id_(media_id), start_(start) {}

 private:
  EFI_STATUS ReadAt(uint64_t position, MutableByteView buffer, size_t&) override {
    return disk_.ReadDisk(&disk_, media_id_, start_ + position, buffer.size(), buffer.data());
  }

  EFI_DISK_IO_PROTOCOL& disk_;
  uint32_t media_id_;
  uint64_t start_;
};

// The device delivers its file only in one piece.
class LoadedFile final : public DevFile {
 public:
  LoadedFile(EFI_LOAD_FILE_PROTOCOL& loader, Bytes path, uint64_t size)
      : DevFile(size), loader_(loader), path_(std::move(path)) {}

 private:
  bool CanSeek() const override { return false; }
  EFI_STATUS ReadAt(uint64_t, MutableByteView buffer, size_t& count) override {
    return loader_.LoadFile(&loader_, AsDevicePath(path_), false, &count, buffer.data());
  }

  EFI_LOAD_FILE_PROTOCOL& loader_;
  Bytes path_;
};

std::u16string UpperCase(std::u16string text) {
  std::ranges::transform(text, text.begin(), ToAsciiUpper<char16_t>);
  return text;
}

std::u16string GuidDigits(std::u16string text) {
  std::erase(text, u'-');
  return UpperCase(std::move(text));
}

std::u16string UserInterfaceName(EFI_FIRMWARE_VOLUME2_PROTOCOL& volume, const EFI_GUID& file) {
  Bytes section;
  if (EFI_ERROR(ReadVolumeSection(volume, file, EFI_SECTION_USER_INTERFACE, 0, section))) return {};
  return ByteReader(section).Utf16z();
}

std::optional<EFI_GUID> FindFirmwareFile(EFI_FIRMWARE_VOLUME2_PROTOCOL& volume,
                                         const std::u16string& name) {
  Bytes key(volume.KeySize);
  for (;;) {
    uint8_t type = EFI_FV_FILETYPE_ALL;
    EFI_GUID file;
    uint32_t attributes = 0;
    size_t size = 0;
    if (EFI_ERROR(volume.GetNextFile(&volume, key.data(), &type, &file, &attributes, &size))) {
      return std::nullopt;
    }
    if (GuidDigits(LibFormat(u"%g", file)) == GuidDigits(name) ||
        UpperCase(UserInterfaceName(volume, file)) == UpperCase(name)) {
      return file;
    }
  }
}

EFI_STATUS ReadWholeFile(EFI_FIRMWARE_VOLUME2_PROTOCOL& volume, const EFI_GUID& file,
                         Bytes& contents) {
  void* buffer = nullptr;
  size_t size = 0;
  uint8_t type = 0;
  uint32_t attributes = 0;
  uint32_t authentication = 0;
  RETURN_IF_ERROR(
      volume.ReadFile(&volume, &file, &buffer, &size, &type, &attributes, &authentication));
  const PoolPtr<uint8_t> data(static_cast<uint8_t*>(buffer));
  if (!TryResize(contents, size)) return EFI_OUT_OF_RESOURCES;
  std::copy_n(data.get(), size, contents.begin());
  return EFI_SUCCESS;
}

std::unique_ptr<DevFile> OpenVolumeImage(EFI_HANDLE volume) {
  auto* blocks = HandleProtocol<EFI_FIRMWARE_VOLUME_BLOCK2_PROTOCOL>(volume);
  EFI_PHYSICAL_ADDRESS address = 0;
  if (!blocks || EFI_ERROR(blocks->GetPhysicalAddress(blocks, &address))) return nullptr;
  uint64_t size = 0;
  size_t block_size = 0;
  size_t count = 0;
  for (EFI_LBA block = 0;
       !EFI_ERROR(blocks->GetBlockSize(blocks, block, &block_size, &count)) && count != 0;
       block += count) {
    size += block_size * count;
  }
  return DevFileOpenMemory(address, size);
}

}  // namespace

std::unique_ptr<DevFile> DevFileOpenVolume(EFI_HANDLE volume, std::string_view path,
                                           uint64_t mode) {
  const FilePtr root = OpenVolumeRoot(volume);
  std::u16string name = Widen(path);
  std::ranges::replace(name, u'/', u'\\');
  EFI_FILE_PROTOCOL* opened = nullptr;
  if (!root || EFI_ERROR(root->Open(root.get(), &opened, name.c_str(), mode, 0))) return nullptr;
  FilePtr file(opened);
  const auto information =
      LoadAs<EFI_FILE_INFO>(DevReadFileInformation(*file, EFI_FILE_INFO::kGuid));
  if (!information) return nullptr;
  return std::make_unique<VolumeFile>(std::move(file), information->FileSize);
}

std::unique_ptr<DevFile> DevFileOpenFv(EFI_HANDLE handle, std::string_view name,
                                       uint8_t section_type) {
  auto* volume = HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(handle);
  if (!volume) return nullptr;
  if (name.empty()) return OpenVolumeImage(handle);
  const std::optional<EFI_GUID> file = FindFirmwareFile(*volume, Widen(name));
  if (!file) return nullptr;
  Bytes contents;
  const EFI_STATUS status = section_type == kWholeFirmwareFile
                                ? ReadWholeFile(*volume, *file, contents)
                                : ReadVolumeSection(*volume, *file, section_type, 0, contents);
  if (EFI_ERROR(status)) return nullptr;
  return std::make_unique<MemoryFile>(std::move(contents));
}

std::unique_ptr<DevFile> DevFileOpenMemory(uint64_t address, uint64_t size) {
  return std::make_unique<MemoryFile>(address, size);
}

std::unique_ptr<DevFile> DevFileOpenMemory(ByteView bytes) {
  return DevFileOpenMemory(reinterpret_cast<uintptr_t>(bytes.data()), bytes.size());
}

std::unique_ptr<DevFile> DevFileOpenBlocks(EFI_HANDLE device, uint64_t start, uint64_t end) {
  const auto* blocks = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(device);
  auto* disk = HandleProtocol<EFI_DISK_IO_PROTOCOL>(device);
  if (!blocks || !disk) return nullptr;
  const EFI_BLOCK_IO_MEDIA& media = *blocks->Media;
  const uint64_t medium_size = (media.LastBlock + 1) * media.BlockSize;
  if (end == 0) end = medium_size;
  if (start > end || end > medium_size) return nullptr;
  return std::make_unique<BlockFile>(*disk, media.MediaId, start, end - start);
}

std::unique_ptr<DevFile> DevFileOpenLoadFile(EFI_HANDLE device) {
  auto* loader = HandleProtocol<EFI_LOAD_FILE_PROTOCOL>(device);
  if (!loader) return nullptr;
  const ByteView path = DevicePathOfHandle(device);
  if (path.empty()) return nullptr;
  size_t size = 0;
  if (loader->LoadFile(loader, AsDevicePath(path), false, &size, nullptr) != EFI_BUFFER_TOO_SMALL) {
    size = 0;
  }
  return std::make_unique<LoadedFile>(*loader, ToBytes(path), size);
}
