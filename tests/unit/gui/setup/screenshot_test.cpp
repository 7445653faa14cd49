// F12 saves the screen on a USB drive. While its own picker or message is up, F12 starts no
// second screenshot over it.

#include <string_view>

#include "tests/fake/file_system.h"
#include "tests/support/setup_rig.h"

namespace {

constexpr std::u16string_view kPicker = u"Please select the USB flash drive";
constexpr std::u16string_view kFailed = u"Screen Capture Failed";
constexpr std::u16string_view kSaved = u"Screen Capture Successfully";

class ScreenshotTest : public SetupRig {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartSystem()); }

  static size_t BitmapsOn(const fake::FileSystem& stick) {
    size_t count = 0;
    for (const auto& [path, node] : stick.nodes) {
      count += !node.is_directory && path.ends_with(u".BMP");
    }
    return count;
  }
};

TEST_F(ScreenshotTest, TheChosenDriveGetsOneBitmapAlthoughF12WasPressedInThePicker) {
  const fake::FileSystem& stick = fake::AddUsbStick();
  EnterSetup();
  Press({SCAN_F12});
  ASSERT_TRUE(Shows(kPicker));
  Press({SCAN_F12});
  Press(keys::kEnter);
  EXPECT_TRUE(Shows(kSaved));
  PressButtonNamed(u"Ok");
  EXPECT_FALSE(Shows(kSaved));
  EXPECT_FALSE(Shows(kPicker));
  EXPECT_EQ(BitmapsOn(stick), 1u);
}

// Esc reaches the list when it has the focus, and the picker itself from its button.
TEST_F(ScreenshotTest, EscInThePickerClosesItAndSavesNothing) {
  const fake::FileSystem& stick = fake::AddUsbStick();
  EnterSetup();
  for (const bool on_the_button : {false, true}) {
    Press({SCAN_F12});
    ASSERT_TRUE(Shows(kPicker));
    if (on_the_button) {
      Press(keys::kTab);
      ASSERT_THAT(FocusedTexts(), testing::Contains(u"Cancel"));
    }
    Press(keys::kEscape);
    EXPECT_FALSE(Shows(kPicker)) << on_the_button;
  }
  EXPECT_EQ(BitmapsOn(stick), 0u);
}

TEST_F(ScreenshotTest, WithoutADriveOneMessageSaysSoAlthoughF12WasPressedAgain) {
  EnterSetup();
  Press({SCAN_F12});
  ASSERT_TRUE(Shows(kFailed));
  Press({SCAN_F12});
  PressButtonNamed(u"Ok");
  EXPECT_FALSE(Shows(kFailed));
}

}  // namespace
