#include "tests/fake/images.h"

#include <map>

#include "platform/uefi/device_path.h"
#include "platform/uefi/owners.h"
#include "tests/fake/faults.h"
#include "tests/fake/internal.h"

namespace fake {
namespace {

struct Program {
  Bytes path;
  ImageEntry entry;
  EFI_STATUS load_status = EFI_SUCCESS;
};

struct Image {
  Program program;
  EFI_LOADED_IMAGE_PROTOCOL protocol = {};
};

struct Images {
  std::vector<Program> programs;
  std::map<EFI_HANDLE, Image> loaded;
  std::vector<Bytes> attempts;
  std::vector<StartedImage> started;
};

EFI_HANDLE Load(const Program& program, EFI_HANDLE parent) {
  const EFI_HANDLE handle = NewToken();
  Image& image = Instance<Images>().loaded[handle];
  image.program = program;
  image.protocol.ParentHandle = parent;
  image.protocol.SystemTable = LibSystemTable;
  image.protocol.FilePath = AsDevicePath(image.program.path);
  return Publish(handle, EFI_LOADED_IMAGE_PROTOCOL::kGuid, &image.protocol);
}

EFI_STATUS LoadImage(bool, EFI_HANDLE parent, const EFI_DEVICE_PATH_PROTOCOL* path,
                     const void* source, size_t source_size, EFI_HANDLE* handle) {
  // An image in memory is known by its bytes.
  const Bytes wanted = path || !source
                           ? ToBytes(DevicePathBytes(path))
                           : ToBytes(ByteView(static_cast<const uint8_t*>(source), source_size));
  LoadAttempts().push_back(wanted);
  RETURN_IF_ERROR(Enter(Call::kLoadImage));
  for (const Program& program : Instance<Images>().programs) {
    if (program.path != wanted) continue;
    RETURN_IF_ERROR(program.load_status);
    *handle = Load(program, parent);
    return EFI_SUCCESS;
  }
  return EFI_NOT_FOUND;
}

EFI_STATUS UnloadImage(EFI_HANDLE handle) {
  auto image = Instance<Images>().loaded.extract(handle);
  if (!image) return EFI_INVALID_PARAMETER;
  return LibBootServices->UninstallProtocolInterface(handle, &EFI_LOADED_IMAGE_PROTOCOL::kGuid,
                                                     &image.mapped().protocol);
}

EFI_STATUS StartImage(EFI_HANDLE handle, size_t* exit_data_size, char16_t** exit_data) {
  const auto found = Instance<Images>().loaded.find(handle);
  if (found == Instance<Images>().loaded.end()) return EFI_INVALID_PARAMETER;
  if (exit_data_size) *exit_data_size = 0;
  if (exit_data) *exit_data = nullptr;
  RETURN_IF_ERROR(Enter(Call::kStartImage));

  const auto& [program, protocol] = found->second;
  const ByteView options(static_cast<const uint8_t*>(protocol.LoadOptions),
                         protocol.LoadOptionsSize);
  StartedImages().push_back({program.path, ToBytes(options)});
  const EFI_STATUS status = program.entry ? program.entry(handle) : EFI_SUCCESS;
  UnloadImage(handle);
  return status;
}

}  // namespace

void ResetImages(EFI_BOOT_SERVICES& services) {
  Instance<Images>() = {};
  services.LoadImage = LoadImage;
  services.StartImage = StartImage;
  services.UnloadImage = UnloadImage;
  services.ExitBootServices = [](EFI_HANDLE, size_t) {
    return SignalEventGroup(EFI_EVENT_GROUP_EXIT_BOOT_SERVICES);
  };
}

EFI_HANDLE NewImageHandle() { return Load({}, nullptr); }

void AddImage(ByteView path, ImageEntry entry) {
  Instance<Images>().programs.push_back({ToBytes(path), std::move(entry)});
}

void AddBrokenImage(ByteView path, EFI_STATUS load_status) {
  Instance<Images>().programs.push_back({ToBytes(path), {}, load_status});
}

std::vector<Bytes>& LoadAttempts() { return Instance<Images>().attempts; }
std::vector<StartedImage>& StartedImages() { return Instance<Images>().started; }
EFI_LOADED_IMAGE_PROTOCOL& OwnImage() { return Instance<Images>().loaded[gImageHandle].protocol; }

void SetOwnImageSource(EFI_HANDLE volume, const EFI_GUID& file) {
  Bytes& path = Instance<Images>().loaded[gImageHandle].program.path;
  path = DevicePathAppendNode({}, NodeKind::kFirmwareFile, AsBytes(file));
  OwnImage().DeviceHandle = volume;
  OwnImage().FilePath = AsDevicePath(path);
}

}  // namespace fake
