/*
 * Walks the capsule blocks of the hand-off list and returns a view of the first one that holds a
 * firmware capsule, after stepping over an outer capsule if there is one. The GUID that marks an
 * outer capsule comes from a variable, or is the usual one when that cannot be read.
 */
#include "gui/setup/board/pending_capsule.h"

#include "engine/core/lib/firmware.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/flash_update.h"

namespace {

constexpr EFI_GUID kUsualOuterCapsuleGuid = "5BF2C1B1-4D0B-5B87-A547-61E6348E69B0"_guid;

// Names another kind of outer capsule.
constexpr char16_t kOuterGuidVariable[] = u"FwUpdCapGuid";
constexpr EFI_GUID kOuterGuidVariableGuid = "8E99C26B-2C18-44CE-9F89-1D934857CEA2"_guid;

struct CapsuleHeader {
  EFI_GUID guid;
  uint32_t header_size;
  uint32_t flags;
  uint32_t image_size;
};
static_assert(offsetof(CapsuleHeader, image_size) == 24);

std::optional<ByteView> FirmwareCapsuleIn(ByteView data, const EFI_GUID& outer_guid) {
  auto header = LoadAs<CapsuleHeader>(data);
  if (header && header->guid == outer_guid) {
    // Checked before the cut, because `subspan` past the end is undefined.
    if (header->header_size > data.size()) return std::nullopt;
    data = data.subspan(header->header_size);
    header = LoadAs<CapsuleHeader>(data);
  }
  // Reached with the inner header, or with the first one when nothing wraps it.
  if (!header || header->guid != FirmwareCapsuleHeader::kGuid || header->image_size > data.size()) {
    return std::nullopt;
  }
  return data;
}

}  // namespace

std::optional<ByteView> ZoFlashFindCapsuleHob() {
  const EFI_HOB_HANDOFF_INFO_TABLE* first = GetHobList();
  if (!first) return std::nullopt;
  const EFI_GUID outer_guid = ReadVariableAs<EFI_GUID>(kOuterGuidVariable, kOuterGuidVariableGuid)
                                  .value_or(kUsualOuterCapsuleGuid);
  const EFI_HOB_GENERIC_HEADER* block = &first->Header;
  while (!EFI_ERROR(LibFindNextCapsuleHob(&block))) {
    // A block too short for the capsule structure is passed over before its address and length are
    // read.
    if (block->HobLength < sizeof(EFI_HOB_UEFI_CAPSULE)) continue;
    const auto& hob = *reinterpret_cast<const EFI_HOB_UEFI_CAPSULE*>(block);
    // Nothing is copied: the result points into the memory that the block describes.
    const ByteView data(reinterpret_cast<const uint8_t*>(hob.BaseAddress), hob.Length);
    if (const auto capsule = FirmwareCapsuleIn(data, outer_guid)) return capsule;
  }
  return std::nullopt;
}
