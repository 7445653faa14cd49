// The sources of the image cache. Each gives nothing for a picture that is missing or damaged.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/kit/bitmap.h"
#include "platform/uefi/types.h"

std::optional<kit::Bitmap> GuiLoadImageFile(std::string_view path);
std::optional<kit::Bitmap> GuiLoadImageFromFv(const EFI_GUID& file);
std::optional<kit::Bitmap> GuiLoadImageResource(const EFI_GUID& package, uint16_t id);
