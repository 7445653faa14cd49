// Runs the kit's libraries on the firmware's own runtime, error paths included, and times drawing.

#include "board/loader/power_on.h"
#include "board/log.h"
#include "gui/toolkit/runtime/clock.h"
#include "gui/toolkit/text/font_table.h"
#include "pictures.h"
#include "platform/base/bytes.h"
#include "platform/hardware/hardware.h"
#include "platform/kit/canvas.h"
#include "platform/kit/image_decoder.h"
#include "platform/runtime/image_main.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/owners.h"
#include "platform/vendor/image_resource.h"
#include "tests/support/png_samples.h"

namespace {

// The store's pictures are decoded already; PNG files come from outside, as this one.
constexpr auto& kPng = kHalfRedThenBluePng;

bool Decode(kit::DecoderFactory factory, ByteView file, kit::Bitmap& bitmap) {
  kit::MemoryStream stream(file);
  const auto decoder = factory(stream);
  return decoder && decoder->Decode(stream, bitmap);
}

// Logs the best of several runs, which leaves out the emulator's translation and other guests.
void Time(const char* name, const std::function<void()>& draw) {
  uint64_t best = UINT64_MAX;
  for (int run = 0; run < 5; ++run) {
    const uint64_t start = hw::ReadTsc();
    draw();
    best = std::min(best, hw::ReadTsc() - start);
  }
  board::Log("kit: %s takes %u us", name, static_cast<unsigned>(GuiTicksToMs(best * 1000)));
}

EFI_STATUS TimeDrawing(const kit::Bitmap& picture) {
  kit::Bitmap screen, layer;
  if (!screen.Allocate(1024, 768) || !layer.Allocate(1024, 768)) return EFI_OUT_OF_RESOURCES;
  kit::Canvas canvas(screen);
  Time("fill", [&] { canvas.DrawColor(0xff16181c); });
  Time("clear layer", [&] { canvas.DrawBitmap(layer, {}); });
  layer.Erase(0x80402010);
  Time("blend", [&] { canvas.DrawBitmap(layer, {}); });
  Time("fade", [&] { canvas.DrawBitmap(layer, {}, kit::AlphaPaint(100)); });
  Time("stretch", [&] { canvas.DrawBitmapRect(picture, kit::ToRect(screen.Bounds())); });
  Time("frame", [&] {
    canvas.DrawRect({0.5f, 0.5f, 1023.5f, 767.5f},
                    {.style = kit::PaintStyle::kStroke, .stroke_width = 1, .anti_alias = true});
  });
  Time("text", [&] {
    for (int line = 1; line <= 30; ++line) {
      canvas.DrawText(u"The quick brown fox jumps over the lazy dog; Загрузка, 简体中文",
                      kit::PointAt(0, 22 * line), {.typeface = GuiFindTypeface(), .text_size = 18});
    }
  });
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS ImageMain() {
  RETURN_IF_ERROR(board::BringUp());
  RETURN_IF_ERROR(GuiLoadFonts());
  board::Log("kit: %u fonts, the embedded one %s", static_cast<unsigned>(GuiFontTable().size()),
             GuiDefaultTypeface() ? "too" : "missing");

  kit::Bitmap png;
  board::Log("kit: half a picture is %s",
             Decode(kit::CreatePngDecoder, ByteView(kPng).first(sizeof kPng / 2), png) ? "taken"
                                                                                       : "refused");
  if (!Decode(kit::CreatePngDecoder, kPng, png) || png.At(0, 0) != 0x80800000) {
    return EFI_LOAD_ERROR;
  }

  void* data = nullptr;
  size_t size = 0;
  RETURN_IF_ERROR(LocateProtocol<ImageResourceProtocol>()->GetImage(&kGuiImagePackageGuid,
                                                                    Pic::kCursor, &data, &size));
  const PoolPtr<uint8_t> file(static_cast<uint8_t*>(data));
  kit::Bitmap picture;
  if (!Decode(kit::CreatePixelRunDecoder, {file.get(), size}, picture)) return EFI_LOAD_ERROR;

  RETURN_IF_ERROR(TimeDrawing(picture));
  board::Log("kit: done");
  hw::Halt();
}
