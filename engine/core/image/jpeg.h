// A decoder of baseline JPEG files in YCbCr 4:4:4 or 4:2:0.
#pragma once

#include "engine/core/image/blt_image.h"
#include "engine/core/image/jpeg_stream.h"
#include "platform/base/bytes.h"
#include "platform/uefi/types.h"

// EFI_UNSUPPORTED for a stream that is damaged or of another kind. `image` changes only on success.
[[nodiscard]] EFI_STATUS JpegDecodeToBlt(ByteView file, BltImage& image);
[[nodiscard]] EFI_STATUS JpegDecodeStream(const JpegStream& stream, BltImage& image);
