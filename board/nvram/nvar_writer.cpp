#include "board/nvram/nvar_writer.h"

namespace board {
namespace {

constexpr std::string_view kSignature = "NVAR";
constexpr size_t kHeaderSize = 10;
constexpr size_t kErasedSize = 0xFFFF;
constexpr uint32_t kNoNewerVersion = 0xFFFFFF;
constexpr uint8_t kGuidInRecord = 0x04;
constexpr uint8_t kInUse = 0x80;

}  // namespace

bool NvarWriter::Add(std::u16string_view name, const EFI_GUID& guid, ByteView data) {
  const size_t size =
      kHeaderSize + sizeof guid + (name.size() + 1) * sizeof(char16_t) + data.size();
  if (size >= kErasedSize) return false;
  image_.Append(AsBytes(kSignature)).U16(size).U24(kNoNewerVersion).U8(kInUse | kGuidInRecord);
  image_.Guid(guid).Utf16z(name).Append(data);
  return true;
}

}  // namespace board
