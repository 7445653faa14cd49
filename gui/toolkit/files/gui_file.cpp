#include "gui/toolkit/files/gui_file.h"

#include <algorithm>
#include <string>

#include "gui/toolkit/files/dev_names.h"
#include "gui/toolkit/files/dev_sources.h"
#include "gui/toolkit/files/dev_volumes.h"
#include "gui/toolkit/files/embedded_font.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/loaded_image.h"

namespace {

constexpr std::string_view kFileScheme = "file://";

EFI_HANDLE OwnVolume() {
  const auto* image = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(gImageHandle);
  return image ? image->DeviceHandle : nullptr;
}

// Whether the path begins like "fs2:\".
bool NamesVolume(std::string_view path) {
  const size_t colon = path.find(":\\");
  return colon != path.npos && ParseDeviceNumber(path.substr(0, colon), "fs").has_value();
}

std::unique_ptr<DevFile> OpenOnAnyVolume(std::string_view path, uint64_t mode) {
  const std::string rooted = std::string("\\").append(path);
  const EFI_HANDLE own_volume = OwnVolume();
  if (auto file = DevFileOpenVolume(own_volume, rooted, mode)) return file;
  if (NamesVolume(path)) return DevFileOpen(path, mode, kWholeFirmwareFile);
  for (const EFI_HANDLE volume : DevVolumesRefresh().file_systems) {
    if (volume == own_volume) continue;
    if (auto file = DevFileOpenVolume(volume, rooted, mode)) return file;
  }
  return nullptr;
}

}  // namespace

GuiFileHandle GuiFileOpen(std::string_view path, uint16_t mode) {
  if (StartsWithIgnoringCase(path, kFileScheme)) {
    const uint64_t access = mode & (EFI_FILE_MODE_READ | EFI_FILE_MODE_WRITE);
    return {.file = OpenOnAnyVolume(path.substr(kFileScheme.size()), access)};
  }
  if (path != kEmbeddedFontName) return {};
  return {.file = DevFileOpenMemory(EmbeddedFont()), .in_memory = true};
}

GuiFileHandle GuiFileOpenRead(std::string_view path) {
  return GuiFileOpen(path, EFI_FILE_MODE_READ);
}

size_t GuiFileRead(GuiFileHandle& handle, MutableByteView buffer) {
  size_t count = 0;
  return handle && !EFI_ERROR(DevFileRead(*handle.file, buffer, count)) ? count : 0;
}

EFI_STATUS GuiFileSeek(GuiFileHandle& handle, int64_t offset, SeekOrigin origin) {
  if (!handle || origin > SeekOrigin::kEnd) return EFI_INVALID_PARAMETER;
  const EFI_STATUS status =
      DevFileSeek(*handle.file, origin == SeekOrigin::kEnd ? 0 : offset, origin);
  return handle.in_memory && EFI_ERROR(status) ? EFI_INVALID_PARAMETER : status;
}

void GuiFileClose(GuiFileHandle& handle) { DevFileClose(std::move(handle.file)); }

size_t GuiFileStream::Read(std::span<uint8_t> buffer) {
  if (!handle_) return 0;
  const size_t remaining = handle_.Size() - handle_.file->Position();
  return GuiFileRead(handle_, buffer.first(std::min(buffer.size(), remaining)));
}

bool GuiFileStream::Rewind() { return !EFI_ERROR(GuiFileSeek(handle_, 0, SeekOrigin::kStart)); }
