#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/kit/bitmap.h"
#include "platform/uefi/types.h"
#include "platform/vendor/image_resource.h"

// Decodes each picture once and keeps it for the life of the driver, so callers may hold on to the
// bitmaps. A picture that cannot be had gives the placeholder, which is normally null itself, and
// is tried again on the next request.
class CImageCache {
 public:
  static CImageCache& Instance();

  const kit::Bitmap* GetByPath(std::string_view path);

  // With id 0, `package` names a firmware file that is the picture. Other ids are unique across
  // packages: the first package to deliver one keeps it. A picture of the setup's own package that
  // is drawn in each language comes in the language that strings are shown in, so a view shows
  // another language's drawing when it asks again.
  const kit::Bitmap* GetByResourceId(const EFI_GUID& package, uint16_t id);

  // Copies rows of ARGB pixels. A picture already kept under `key` is replaced in place.
  const kit::Bitmap* GetFromMemory(std::span<const uint8_t> pixels, int width, int height,
                                   const EFI_GUID& key);

  // Frees every picture and the placeholder, as a freshly loaded driver has none: the driver's
  // start, when no view holds a bitmap yet.
  void Forget();

 private:
  // Bitmaps by the bytes of a key.
  class Table {
   public:
    kit::Bitmap* Find(std::string_view key) const;
    kit::Bitmap* Store(std::string_view key, kit::Bitmap bitmap);
    void Clear();

   private:
    struct Entry;
    Entry* entries_ = nullptr;
  };

  // Registers the decoder of the pictures that the firmware carries already decoded.
  CImageCache();

  // Read when a picture first cannot be had, and only then: looking for the file on every volume
  // takes longer than decoding the pictures of a whole screen.
  const kit::Bitmap* Placeholder();

  template <typename Loader>
  const kit::Bitmap* FindOrLoad(Table& table, std::string_view key, Loader load);

  Table by_path_;
  Table by_resource_id_;
  Table by_guid_;
  std::optional<const kit::Bitmap*> placeholder_;
};
