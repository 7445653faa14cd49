/*
 * Checks the picture cache and the screen surface on a fake machine that holds the firmware volume
 * from the build directory. Pictures reach the cache by resource id, by path or as raw pixels, and
 * come back as bitmaps that the tests compare by address to tell a kept one from another. A failed
 * lookup gives the placeholder from the stick if there is one, and otherwise nullptr.
 */
#include "gui/toolkit/runtime/image_cache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "board/pictures/image_store.h"
#include "gui/toolkit/runtime/screen_surface.h"
#include "pictures.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/owners.h"
#include "tests/fake/faults.h"
#include "tests/fake/machine.h"

namespace {

constexpr EFI_GUID kOther = "11111111-2222-3333-4444-555555555555"_guid;
constexpr EFI_GUID kMemory = "66666666-2222-3333-4444-555555555555"_guid;

class ImageCache : public testing::Test {
 protected:
  void SetUp() override {
    fake::PowerOn();
    std::ifstream file(VORN_BUILD_DIR "/VornSetup.fv", std::ios::binary);
    volume_ =
        &fake::AddFirmwareVolume().AddFilesOf(Bytes(std::istreambuf_iterator<char>(file), {}));
    ASSERT_EQ(board::InstallImageStore(), EFI_SUCCESS);
    store_ = LocateProtocol<ImageResourceProtocol>();
  }

  // The store's file of the cursor, which a stick or a firmware file can hold too.
  Bytes CursorFile() const {
    void* data = nullptr;
    size_t size = 0;
    EXPECT_EQ(store_->GetImage(&kGuiImagePackageGuid, Pic::kCursor, &data, &size), EFI_SUCCESS);
    // The store hands over a pool buffer, so it is owned here and freed once copied.
    const PoolPtr<uint8_t> file(static_cast<uint8_t*>(data));
    return ToBytes({file.get(), size});
  }

  static CImageCache& Cache() { return CImageCache::Instance(); }

  fake::FirmwareVolume* volume_ = nullptr;
  ImageResourceProtocol* store_ = nullptr;
};

TEST_F(ImageCache, DecodesOnceAndKeepsAnIdForTheFirstPackage) {
  EXPECT_EQ(Cache().GetByResourceId(kOther, Pic::kCursor), nullptr);
  const size_t blocks = fake::PoolBlockCount();
  const kit::Bitmap* cursor = Cache().GetByResourceId(kGuiImagePackageGuid, Pic::kCursor);
  ASSERT_TRUE(cursor);
  EXPECT_EQ(cursor->Width(), 32);
  // Once loaded, the id alone finds the bitmap, even with another package named; before that,
  // kOther gave nothing.
  EXPECT_EQ(Cache().GetByResourceId(kOther, Pic::kCursor), cursor);
  EXPECT_EQ(fake::PoolBlockCount(), blocks);
}

TEST_F(ImageCache, GivesThePlaceholderForAFailureAndTriesAgain) {
  fake::FileSystem& stick = fake::AddUsbStick().AddFile(u"\\invalid.png", CursorFile());
  // The placeholder is not looked for while every picture loads.
  const size_t opens = fake::CallCount(fake::Call::kOpenFile);
  ASSERT_TRUE(Cache().GetByResourceId(kGuiImagePackageGuid, Pic::kCursor));
  ASSERT_TRUE(Cache().GetFromMemory(AsBytes(uint32_t{0}), 1, 1, kMemory));
  EXPECT_EQ(fake::CallCount(fake::Call::kOpenFile), opens);

  const kit::Bitmap* placeholder = Cache().GetByPath("file://a.png");
  ASSERT_TRUE(placeholder);
  stick.AddFile(u"\\a.png", Bytes(100, 'x'));
  // The file exists now but is no picture, which ends like a missing file.
  EXPECT_EQ(Cache().GetByPath("file://a.png"), placeholder);
  EXPECT_EQ(Cache().GetByResourceId(kOther, 0), placeholder);

  stick.AddFile(u"\\a.png", CursorFile());
  volume_->AddSection(kOther, EFI_SECTION_RAW, CursorFile());
  // A failure is not remembered: the same path and id load now that good data is there.
  EXPECT_NE(Cache().GetByPath("file://a.png"), placeholder);
  EXPECT_NE(Cache().GetByResourceId(kOther, 0), placeholder);
  EXPECT_EQ(stick.open_files, 0u);
}

TEST_F(ImageCache, AsksForFramesByIndexAndTakesNoDataAsFailure) {
  static std::vector<uint32_t> indices;  // The store's functions have no context.
  indices.clear();
  store_->GetIndexedImage = [](const EFI_GUID*, uint16_t, uint32_t series, uint32_t index, void**,
                               size_t* size) -> EFI_STATUS {
    EXPECT_EQ(series, 28u);
    indices.push_back(index);
    *size = 100;
    // Reports success without setting the data pointer, which the cache has to take as a failure.
    return EFI_SUCCESS;
  };
  // Ids 2385 to 2414 and 2415 to 2444 each run from index 0 to 29; 2384 and 2445 lie outside and
  // ask for no frame.
  for (const uint16_t id : {2384, 2385, 2414, 2415, 2444, 2445}) {
    EXPECT_EQ(Cache().GetByResourceId(kOther, id), nullptr);
  }
  EXPECT_EQ(indices, (std::vector<uint32_t>{0, 29, 0, 29}));
}

TEST_F(ImageCache, RawPixelsAreCopiedAsFarAsTheyFitAndReplacedInPlace) {
  const std::vector<kit::Pixel> pixels = {0xff000001, 0xff000002, 0xff000003};
  const kit::Bitmap* first = Cache().GetFromMemory(AsBytes(pixels), 1, 2, kOther);
  EXPECT_EQ(first->At(0, 1), pixels[1]);
  EXPECT_EQ(Cache().GetFromMemory(AsBytes(pixels), 0, 2, kOther), nullptr);
  EXPECT_EQ(Cache().GetFromMemory({}, 2, 2, kOther), nullptr);

  // The same GUID keeps the same Bitmap object, so holders of the pointer see the new pixels.
  // Three pixels do not fill 2 by 2: (0, 1) is the third and (1, 1) stays transparent.
  EXPECT_EQ(Cache().GetFromMemory(AsBytes(pixels), 2, 2, kOther), first);
  EXPECT_EQ(first->At(0, 1), pixels[2]);
  EXPECT_EQ(first->At(1, 1), kit::kTransparent);
}

TEST(ScreenSurface, CopiesRectanglesAndRestoresWhatWasSaved) {
  fake::PowerOn();
  fake::GraphicsDevice& display = fake::Display();
  CScreenSurface& screen = CScreenSurface::Instance();
  screen.Initialize(&display.protocol, 1024, 768);
  // Nothing has been saved yet, so nothing may be written.
  screen.Restore();
  EXPECT_EQ(display.pixels_written, 0u);

  kit::Bitmap canvas;
  ASSERT_TRUE(canvas.Allocate(1024, 768));
  canvas.Erase(kit::kWhite);
  const GuiRect rects[] = {{10, 20, 13, 22}, {}, {1020, 767, 1100, 800}};
  screen.BlitRects(rects, canvas);
  EXPECT_EQ(display.Pixel(12, 21), 0xffffffu);
  screen.Save();
  screen.BlitRects(std::array{kit::ToRect(canvas.Bounds())}, canvas);
  screen.Restore();
  // The first rectangle is 3 by 2, the second is empty, and the third is clipped to 4 by 1 at the
  // corner of the screen. The full white blit after Save is undone.
  EXPECT_EQ(display.CountPixels(0xffffff), 3u * 2 + 4);
}

}  // namespace
