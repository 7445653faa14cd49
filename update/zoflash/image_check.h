// Whether bytes are a firmware image of this board: its signature, then its own flasher module,
// found through its volumes, files and sections and started in place of the resident one.
#pragma once

#include <optional>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/uefi/types.h"
#include "update/zoflash/signed_image.h"

// What one walk may unpack in all: twice the flash that an image of this board is written to. A
// section that unpacks to more is a bomb, not a firmware image, and is not unpacked at all.
inline constexpr size_t kLargestUnpackedImage = size_t{32} << 20;

// One walk through the sections of an image. What compressed and GUID-defined sections unpack to
// is kept here, since a section that the walk finds may lie inside: the walk must outlive it.
class SectionWalk {
 public:
  // One level deeper for as long as it lives: volumes in files in sections in volumes.
  class Level {
   public:
    explicit Level(SectionWalk& walk) : depth_(walk.depth_) { ++depth_; }
    ~Level() { --depth_; }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
    // Deeper than any image of ours nests.
    bool TooDeep() const;

   private:
    int& depth_;
  };

  SectionWalk() = default;
  SectionWalk(const SectionWalk&) = delete;
  SectionWalk& operator=(const SectionWalk&) = delete;

  // How many more bytes the walk may unpack.
  size_t Room() const { return kLargestUnpackedImage - unpacked_size_; }
  // Whether a section may unpack to so many bytes; logs the refusal once, where it happens.
  [[nodiscard]] bool Fits(uint64_t size) const;
  // Keeps what a section unpacked to, for as long as the walk lives; nothing when it is more than
  // the walk has room for.
  std::optional<ByteView> Keep(Bytes bytes);

 private:
  std::vector<Bytes> unpacked_;
  size_t unpacked_size_ = 0;
  int depth_ = 0;
};

// Strips an optional capsule header from the signed content, finds the flasher module's PE32
// section, removes every flash-update protocol and starts the module, which installs a new one.
// Only a signed image gets here, so nothing of an image runs, and the resident protocol stays,
// unless its signature holds.
[[nodiscard]] EFI_STATUS ZoFlashLoadImageFlasher(const SignedImage& image);

// The flasher module's image in the content that a signature covers, found as the load finds it:
// behind an optional capsule header, through the volumes, files and sections.
[[nodiscard]] EFI_STATUS ZoFlashFindFlasherModule(SectionWalk& walk, ByteView content,
                                                  ByteView& module);

// The file of that name in the first volume on a 4 KiB boundary of the region that holds it, or
// in a volume nested in one of their volume-image files.
[[nodiscard]] EFI_STATUS ZoFlashFindFfsFile(SectionWalk& walk, ByteView region,
                                            const EFI_GUID& name, ByteView& file);

// The first section of that type, with its header, in the file of that name or, without a name,
// in the run of sections that the region is. Compressed and GUID-defined sections are searched
// too; what they unpack to is kept by the walk.
[[nodiscard]] EFI_STATUS ZoFlashFindSection(SectionWalk& walk, ByteView region,
                                            const EFI_GUID* file, uint8_t type, ByteView& section);

// Searches what a compression section unpacks to.
[[nodiscard]] EFI_STATUS ZoFlashDecompressSection(SectionWalk& walk, ByteView section, uint8_t type,
                                                  ByteView& found);
