#include "board/pictures/image_store.h"

#include "platform/base/byte_reader.h"
#include "platform/uefi/firmware_files.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/owners.h"
#include "platform/vendor/image_resource.h"

namespace board {
namespace {

// Written by tools/render-pictures: a count, that many (id, offset, size), then the files.
constexpr EFI_GUID kPicturePackFile = "A4F1C9E3-27B8-4D56-8E0A-93D7652BC418"_guid;

std::optional<Bytes> open_pack;

ByteView FindPicture(ByteView pack, uint16_t id) {
  ByteReader index(pack);
  for (uint32_t left = index.U32(); left > 0 && index.Ok(); --left) {
    const uint32_t entry_id = index.U32();
    const uint32_t offset = index.U32();
    const uint32_t size = index.U32();
    if (entry_id == id && RangeFits(offset, size, pack.size())) return pack.subspan(offset, size);
  }
  return {};
}

EFI_STATUS OpenPackage(const EFI_GUID* package) {
  if (!package) return EFI_INVALID_PARAMETER;
  if (*package != kGuiImagePackageGuid) return EFI_NOT_FOUND;
  if (!open_pack) open_pack = ReadFirmwareFile(kPicturePackFile);
  return open_pack ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS ClosePackage(const EFI_GUID* package) {
  if (!package) return EFI_INVALID_PARAMETER;
  if (*package != kGuiImagePackageGuid || !open_pack) return EFI_NOT_FOUND;
  open_pack.reset();
  return EFI_SUCCESS;
}

EFI_STATUS GetImage(const EFI_GUID* package, uint16_t id, void** data, size_t* size) {
  if (!data || !size) return EFI_INVALID_PARAMETER;
  RETURN_IF_ERROR(OpenPackage(package));
  // A package that opened is the open one.
  // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
  const ByteView picture = FindPicture(*open_pack, id);
  if (picture.empty()) return EFI_NOT_FOUND;
  *data = PoolCopy(picture.data(), picture.size());
  *size = picture.size();
  return *data ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

// In this store every frame of a series has an id of its own.
EFI_STATUS GetIndexedImage(const EFI_GUID* package, uint16_t id, uint32_t, uint32_t, void** data,
                           size_t* size) {
  return GetImage(package, id, data, size);
}

ImageResourceProtocol protocol = {.reserved_0 = {},
                                  .OpenPackage = OpenPackage,
                                  .GetImage = GetImage,
                                  .ClosePackage = ClosePackage,
                                  .GetIndexedImage = GetIndexedImage};

}  // namespace

EFI_STATUS InstallImageStore() { return InstallProtocol(&protocol); }

}  // namespace board
