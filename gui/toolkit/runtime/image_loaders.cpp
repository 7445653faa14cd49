#include "gui/toolkit/runtime/image_loaders.h"

#include "engine/core/image/kit_decoders.h"
#include "gui/toolkit/files/gui_file.h"
#include "platform/uefi/firmware_files.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/owners.h"
#include "platform/vendor/image_resource.h"

namespace {

// Two runs of ids are the frames of one series and are asked for by index.
constexpr uint16_t kFirstFrameId = 2385;
constexpr uint16_t kLastFrameId = 2444;
constexpr uint32_t kFramesPerRun = 30;
constexpr uint32_t kFrameSeries = 28;

std::optional<kit::Bitmap> Decode(kit::Stream& stream) {
  const std::unique_ptr<kit::ImageDecoder> decoder = ImageDecoderSelect(stream);
  kit::Bitmap bitmap;
  if (!decoder || !decoder->Decode(stream, bitmap)) return std::nullopt;
  return bitmap;
}

std::optional<kit::Bitmap> Decode(ByteView data) {
  if (data.empty()) return std::nullopt;
  kit::MemoryStream stream(data);
  return Decode(stream);
}

}  // namespace

std::optional<kit::Bitmap> GuiLoadImageFile(std::string_view path) {
  GuiFileStream stream(path);
  if (!stream.IsOpen()) return std::nullopt;
  return Decode(stream);
}

std::optional<kit::Bitmap> GuiLoadImageFromFv(const EFI_GUID& file) {
  return Decode(ReadFirmwareFile(file).value_or(Bytes{}));
}

std::optional<kit::Bitmap> GuiLoadImageResource(const EFI_GUID& package, uint16_t id) {
  const auto* store = LocateProtocol<ImageResourceProtocol>();
  if (!store) return std::nullopt;

  void* data = nullptr;
  size_t size = 0;
  const EFI_STATUS status =
      id >= kFirstFrameId && id <= kLastFrameId
          ? store->GetIndexedImage(&package, id, kFrameSeries, (id - kFirstFrameId) % kFramesPerRun,
                                   &data, &size)
          : store->GetImage(&package, id, &data, &size);
  const PoolPtr<uint8_t> file(static_cast<uint8_t*>(data));
  if (status != EFI_SUCCESS || !file) return std::nullopt;
  return Decode({file.get(), size});
}
