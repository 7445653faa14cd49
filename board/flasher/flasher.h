// The flasher module that each firmware image carries: it tells what an image is and writes it
// into the flash chip. The firmware volume dispatches the running image's own at power-on; the
// update tool starts that of a new image in its place.
#pragma once

#include <optional>
#include <string>

#include "platform/base/bytes.h"
#include "platform/uefi/types.h"

namespace board {

inline constexpr char kFlasherModel[] = "Z990M-ACE";

struct FlashImage {
  ByteView volume;  // What goes into the flash, from its first byte.
  std::string version;
  std::string build_date;
};

// The image behind an optional capsule header, with the identity that its volume states. Nothing
// for bytes that are no firmware image of this board. The image's headers give its size.
std::optional<FlashImage> FlasherReadImage(const uint8_t* image);

// Writes the volume from the flash chip's first block and erases the rest of the chip.
// `remaining` counts the parts of the work down to 0; `progress` runs after each of them.
// The parts of the work that a write counts down; 0 without a flash chip.
uint32_t FlasherWorkUnits();

[[nodiscard]] EFI_STATUS FlasherWriteVolume(ByteView volume, uint32_t& remaining,
                                            void (*progress)());

EFI_STATUS InstallFlasher();

}  // namespace board
