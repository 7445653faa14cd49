// An update from a USB drive: a read of the image that fails is reported as such and is never
// taken for an image, and a flash write that fails is never reported as a finished update.

#include "board/flasher/flasher.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/handles.h"
#include "platform/vendor/image_signature.h"
#include "tests/fake/file_system.h"
#include "tests/support/setup_rig.h"
#include "tests/unit/faults/fail_each.h"
#include "update/zoflash/flash_write.h"

namespace {

constexpr size_t kFlashSize = size_t{4} << 20;

// Made by the build with its own key. The host's volume holds no flasher module, so ZO Flash
// refuses it once it has been read.
const Bytes& SignedCapsule() {
  static const Bytes capsule = ReadBuildFile("signed_test.cap");
  return capsule;
}

class UpdateFaults : public SetupRig {
 protected:
  void SetUp() override {
    BringUpBoard();
    fake::AddUsbStick().AddFile(u"\\Z.CAP", SignedCapsule());
    ASSERT_EQ(StartDriver(), EFI_SUCCESS);
    EnterSetup();
    OpenTab(u"Tool");
    Activate(u"ZO Flash");
    PressButtonNamed(u"via Storage Devices(s)");
    PressButtonNamed(u"Next");
    ASSERT_TRUE(Shows(u"VORN ZO Flash 3 Utility v03.00"));
  }
};

// A failed read of the folder only shortens the list; one of the image itself is reported. The
// image is judged only when it was read whole: the host's is signed, but holds no flasher.
TEST_F(UpdateFaults, AFailedReadIsReportedAndNeverTakenForTheImage) {
  for (const fake::Call call : {fake::Call::kOpenFile, fake::Call::kReadFile}) {
    SCOPED_TRACE(static_cast<int>(call));
    size_t reported = 0;
    FailEachInTurn(
        call,
        [&] {
          // Choosing the drive lists its files afresh, after a listing that failed too.
          ClickText(u"fs0:\\ [64 MB]");
          if (!Shows(u"Z.CAP")) return;
          ClickText(u"Z.CAP");
          if (Shows(u"Do you want to read this file?")) PressButtonNamed(u"Yes");
        },
        [&](bool met) {
          EXPECT_FALSE(Shows(u"Do you really want to update"));
          if (Shows(u"Reading failed")) {
            EXPECT_TRUE(met);
            ++reported;
          } else if (!met) {
            EXPECT_TRUE(Shows(u"Selected file is not a UEFI BIOS!"))
                << testing::PrintToString(ShownTexts());
          }
          if (Shows(u"Ok")) PressButtonNamed(u"Ok");
          EXPECT_TRUE(Shows(u"VORN ZO Flash 3 Utility v03.00"))
              << testing::PrintToString(ShownTexts());
        });
    EXPECT_GT(reported, 0u);
  }
}

TEST_F(UpdateFaults, AFailedFlashWriteIsNeverAFinishedUpdate) {
  const auto image = board::FlasherReadImage(ImageSignedContent(SignedCapsule())->data());
  ASSERT_TRUE(image);
  Bytes old(kFlashSize, 0);
  std::copy(image->volume.begin(), image->volume.end(), old.begin());
  old[100] ^= 1;
  fake::Disk& flash = fake::AddDisk(DevicePathAppendNode({}, NodeKind::kPci, Bytes{0, 4}), old);
  ASSERT_EQ(board::InstallFlasher(), EFI_SUCCESS);

  // The write's progress, as the tool's gauge would get it.
  struct Gauge final : FlashProgressView {
    void ZoFlashShowProcessing() override {}
    void ShowProgress(uint32_t done, uint32_t total) override { EXPECT_LE(done, total); }
  } gauge;

  for (const fake::Call call : {fake::Call::kReadBlocks, fake::Call::kWriteBlocks}) {
    SCOPED_TRACE(static_cast<int>(call));
    FlashWriteResult written;
    FailEachInTurn(
        call,
        [&] {
          // As the tool does: the check comes first, and counts the work.
          written = {};
          std::optional<SignedImage> image = SignedImage::Verify(SignedCapsule());
          ASSERT_TRUE(image);
          auto* protocol = LocateProtocol<FlashUpdateProtocol>();
          ASSERT_NE(protocol, nullptr);
          const std::optional<VerifiedImage> verified =
              ZoFlashValidateImage(std::move(*image), *protocol);
          if (!verified) {
            written.status = EFI_UNSUPPORTED;
            return;
          }
          Do([&] { written = ZoFlashWriteImage(*verified, gauge); });
        },
        [&](bool met) {
          if (EFI_ERROR(written.status)) {
            EXPECT_TRUE(met) << "a write that met no failure failed";
            if (!written.message.empty()) {
              EXPECT_EQ(written.message, u"The flash chip could not be written.");
            }
          } else {
            // A read that failed on the way may have been tried again; what counts is the chip.
            EXPECT_TRUE(
                std::equal(image->volume.begin(), image->volume.end(), flash.contents.begin()));
          }
          flash.contents = old;
        });
  }
  EXPECT_FALSE(HasReset());
}

}  // namespace
