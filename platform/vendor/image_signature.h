#pragma once

#include "platform/base/bytes.h"
#include "platform/uefi/handles.h"

// The board's judgement on a firmware image. Nothing of an image may run, or be copied anywhere,
// before it has passed.
struct ImageSignatureProtocol {
  static constexpr EFI_GUID kGuid = "E2B64D19-70A3-4C85-B9F1-38D5A6C7024E"_guid;

  // Succeeds when exactly these bytes are signed with the board's key.
  EFI_STATUS (*Verify)(const uint8_t* image, size_t size);
};

// False also when the board offers no such service.
inline bool ImageSignatureIsValid(ByteView image) {
  const auto* service = LocateProtocol<ImageSignatureProtocol>();
  return service && service->Verify(image.data(), image.size()) == EFI_SUCCESS;
}
