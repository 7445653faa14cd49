#pragma once

#include <string_view>

#include "platform/base/byte_writer.h"

namespace board {

// Builds the image of an NVRAM store: one "NVAR" record for each variable, with its GUID inside it.
class NvarWriter {
 public:
  // False, with nothing added, when the variable is too large for a record.
  [[nodiscard]] bool Add(std::u16string_view name, const EFI_GUID& guid, ByteView data);

  ByteView Image() const { return image_.View(); }

 private:
  ByteWriter image_;
};

}  // namespace board
