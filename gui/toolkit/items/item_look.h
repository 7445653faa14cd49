#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "gui/toolkit/items/layout_property.h"
#include "gui/toolkit/runtime/image_cache.h"
#include "platform/uefi/types.h"

class CView;

// The situations in which an item can have an appearance of its own.
enum class Look : uint8_t { kNormal, kFocus, kDisabled, kHover, kHoverFocus };
inline constexpr size_t kLookCount = 5;

// Where a picture comes from. A firmware file goes before an image of a package.
struct ItemPicture {
  bool Exists() const { return file || id != 0; }
  // Takes image `image_id` of the package `source` or, with id 0, the file `source`.
  void Set(const EFI_GUID& source, uint16_t image_id);
  // Takes the property if it is one of the three that name this picture, and says whether it was.
  bool Take(const LayoutProperty& property, Prop file_id, Prop package_id, Prop image_id);
  // Makes the view show this picture. Without one, leaves the view alone and returns false.
  bool ShowOn(CView* view) const;

  std::optional<EFI_GUID> file;
  EFI_GUID package = kGuiImagePackageGuid;
  uint16_t id = 0;
};

// One appearance. A colour of 0 was not given.
struct ItemLook {
  uint32_t text_color = 0;
  uint32_t background_color = 0;
  uint32_t fill_color = 0;
  uint32_t frame_color = 0;
  ItemPicture picture;
  ItemPicture icon;
};
