#include "gui/toolkit/files/dev_file.h"

#include <algorithm>
#include <limits>

#include "gui/toolkit/files/dev_names.h"
#include "gui/toolkit/files/dev_sources.h"
#include "gui/toolkit/files/dev_volumes.h"

namespace {

// The text before the next colon, which is taken off `text` too.
std::string_view TakeField(std::string_view& text) {
  const std::string_view field = text.substr(0, text.find(':'));
  text.remove_prefix(std::min(field.size() + 1, text.size()));
  return field;
}

// A volume is named by any beginning of its label, with '_' for a space.
bool LabelMatches(std::u16string_view label, std::string_view name) {
  return !name.empty() && name.size() <= label.size() &&
         std::equal(name.begin(), name.end(), label.begin(), [](char wanted, char16_t found) {
           return static_cast<unsigned char>(wanted) == found || (wanted == '_' && found == u' ');
         });
}

EFI_HANDLE NthHandle(const std::vector<EFI_HANDLE>& handles, size_t number) {
  return number < handles.size() ? handles[number] : nullptr;
}

std::unique_ptr<DevFile> OpenFirmwareFile(EFI_HANDLE volume, std::string_view rest,
                                          uint8_t section_type) {
  if (rest.starts_with('/') || rest.starts_with('\\')) rest.remove_prefix(1);
  const std::string_view name = TakeField(rest);
  return DevFileOpenFv(volume, name,
                       rest.empty() ? section_type : static_cast<uint8_t>(ParseHex(rest)));
}

std::unique_ptr<DevFile> OpenMemoryRange(std::string_view rest) {
  const uint64_t start = ParseHex(TakeField(rest));
  const uint64_t length = ParseHex(rest);
  const uint64_t available = std::numeric_limits<uint64_t>::max() - start;
  if (length > available) return nullptr;
  return DevFileOpenMemory(start, length != 0 ? length : available);
}

std::unique_ptr<DevFile> OpenBlockRange(EFI_HANDLE device, std::string_view rest) {
  const uint64_t start = ParseHex(TakeField(rest));
  return DevFileOpenBlocks(device, start, ParseHex(rest));
}

}  // namespace

std::unique_ptr<DevFile> DevFileOpen(std::string_view name, uint64_t mode, uint8_t section_type) {
  if (name.find(':') == name.npos) return nullptr;
  const DevVolumes volumes = DevVolumesRefresh();
  std::string_view rest = name;
  const std::string_view device = TakeField(rest);
  if (rest.empty()) rest = "\\";

  // The number comes first, or a drive labelled "fs0" could pass for another volume.
  if (const auto number = ParseDeviceNumber(device, "fs")) {
    return DevFileOpenVolume(NthHandle(volumes.file_systems, *number), rest, mode);
  }
  for (const EFI_HANDLE volume : volumes.file_systems) {
    if (LabelMatches(DevVolumeLabel(volume), device)) return DevFileOpenVolume(volume, rest, mode);
  }
  if (const auto number = ParseDeviceNumber(device, "fv")) {
    return OpenFirmwareFile(NthHandle(volumes.firmware_volumes, *number), rest, section_type);
  }
  if (const auto number = ParseDeviceNumber(device, "b")) {
    return OpenBlockRange(NthHandle(volumes.block_devices, *number), rest);
  }
  if (const auto number = ParseDeviceNumber(device, "l")) {
    return DevFileOpenLoadFile(NthHandle(volumes.load_file_devices, *number));
  }
  if (device == "a" || device == "A") return OpenMemoryRange(rest);
  return nullptr;
}

uint64_t DevFileSize(const DevFile& file) { return file.size_; }

EFI_STATUS DevFileSeek(DevFile& file, int64_t offset, SeekOrigin origin) {
  if (!file.CanSeek() || (origin == SeekOrigin::kEnd && offset != 0)) return EFI_UNSUPPORTED;
  if (origin > SeekOrigin::kEnd) return EFI_NOT_FOUND;
  const uint64_t base = origin == SeekOrigin::kStart     ? 0
                        : origin == SeekOrigin::kCurrent ? file.position_
                                                         : file.size_;
  uint64_t position = 0;
  if (__builtin_add_overflow(base, offset, &position) || position > file.size_)
    return EFI_NOT_FOUND;
  file.position_ = position;
  return EFI_SUCCESS;
}

EFI_STATUS DevFileRead(DevFile& file, MutableByteView buffer, size_t& count) {
  count = 0;
  if (!RangeFits(file.position_, buffer.size(), file.size_)) return EFI_END_OF_FILE;
  if (buffer.empty()) return EFI_SUCCESS;
  size_t delivered = buffer.size();
  RETURN_IF_ERROR(file.ReadAt(file.position_, buffer, delivered));
  count = std::min(delivered, buffer.size());
  file.position_ += count;
  return EFI_SUCCESS;
}
