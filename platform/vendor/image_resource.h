// The board's picture store: encoded pictures by package and id.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/types.h"

// The package that holds the pictures of the graphical setup.
inline constexpr EFI_GUID kGuiImagePackageGuid = "CC5840D2-D8EA-459E-BAF4-349AC710EBBE"_guid;

struct ImageResourceProtocol {
  static constexpr EFI_GUID kGuid = "DE97C321-8C29-4AA7-8543-18F4C3949A18"_guid;

  void* reserved_0[16];
  EFI_STATUS (*OpenPackage)(const EFI_GUID* package);
  // `*data` is a pool copy of the picture's file, which the caller frees.
  EFI_STATUS (*GetImage)(const EFI_GUID* package, uint16_t id, void** data, size_t* size);
  EFI_STATUS (*ClosePackage)(const EFI_GUID* package);
  // The same for picture `index` of a series of frames.
  EFI_STATUS(*GetIndexedImage)
  (const EFI_GUID* package, uint16_t id, uint32_t series, uint32_t index, void** data,
   size_t* size);
};

static_assert(offsetof(ImageResourceProtocol, OpenPackage) == 16 * sizeof(void*));
static_assert(offsetof(ImageResourceProtocol, GetIndexedImage) == 19 * sizeof(void*));
