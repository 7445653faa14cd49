#include "board/flash/image_signature.h"
#include "platform/uefi/protocols/firmware_volume.h"
#include "platform/uefi/volume_image.h"
#include "platform/vendor/flash_update.h"
#include "platform/vendor/image_signature.h"
#include "platform/vendor/logo_files.h"
#include "tests/fake/machine.h"
#include "tests/fuzz/target.h"
#include "tests/support/system.h"
#include "update/zoflash/image_check.h"

namespace {

// The build's own signed capsule, and its volume without the capsule header.
std::vector<Bytes> SignedImages() {
  fake::PowerOn();
  const Bytes capsule = ReadBuildFile("signed_test.cap");
  const ByteView content = *ImageSignedContent(capsule);
  return {capsule, ToBytes(content.subspan(sizeof(FirmwareCapsuleHeader)))};
}

const RegisterFuzzTarget firmware_image("firmware_image",
                                        {
                                            SignedImages,
                                            [](ByteView input) {
                                              const Bytes copy =
                                                  ToBytes(input);  // Its own bounds, for ASan.
                                              SectionWalk walk;
                                              ByteView found;
                                              (void)ZoFlashFindSection(walk, copy,
                                                                       &kFlasherModuleFileGuid,
                                                                       EFI_SECTION_PE32, found);
                                              (void)board::VerifyImageSignature(copy);
                                            },
                                        });

// A volume that lies in memory, walked in place for the power-on pictures.
const RegisterFuzzTarget volume_sections(
    "volume_sections",
    {
        [] {
          fake::PowerOn();
          return std::vector<Bytes>{ReadBuildFile("VornSetup.fv")};
        },
        [](ByteView input) {
          const Bytes copy = ToBytes(input);
          for (size_t instance = 0; instance < 2; ++instance) {
            (void)ToBytes(
                FindVolumeSection(copy, kBootLogoFileGuid, EFI_SECTION_RAW, instance).contents);
          }
        },
    });

}  // namespace
