// LegacyDevOrder: for each legacy boot option, the devices of its type in their boot order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/vendor/list_variables.h"

inline constexpr char16_t kLegacyDevOrderName[] = u"LegacyDevOrder";  // Under kLegacyDevicesGuid.

// The device paths, back to back, of the legacy devices that the user has switched off.
inline constexpr char16_t kDisabledDevsName[] = u"DisabledDevs";
inline constexpr EFI_GUID kDisabledDevsGuid = BootManagerVariable::kGuid;

// The variable is a run of these: u32 type, u16 length (of itself and the entries), u16 entries.
struct LegacyDevOrderGroup {
  static constexpr size_t kHeaderSize = 6;
  static constexpr uint16_t kDisabled = 0xFF00;  // An entry's low byte indexes the BBS table.

  static constexpr bool IsEnabled(uint16_t entry) { return (entry & kDisabled) == 0; }
  static constexpr uint16_t IndexOf(uint16_t entry) { return entry & ~kDisabled; }

  uint32_t type = 0;
  std::vector<uint16_t> entries;

  size_t Size() const { return kHeaderSize + entries.size() * sizeof(uint16_t); }

  // Nothing when the group is damaged or does not lie within the image.
  static std::optional<LegacyDevOrderGroup> Parse(ByteView image, size_t offset) {
    ByteReader in(image);
    in.Seek(offset);
    LegacyDevOrderGroup group;
    group.type = in.U32();
    const size_t length = in.U16();
    if (length == 0 || length % sizeof(uint16_t) != 0) return std::nullopt;
    group.entries.resize(length / sizeof(uint16_t) - 1);
    for (uint16_t& entry : group.entries) entry = in.U16();
    return in.Ok() ? std::optional(group) : std::nullopt;
  }

  void AppendTo(ByteWriter& image) const {
    image.U32(type).U16(static_cast<uint16_t>(Size() - sizeof type)).Append(AsBytes(entries));
  }
};

// The groups of an image, as far as they are sound.
struct LegacyDevOrderGroups {
  std::vector<LegacyDevOrderGroup> groups;
  bool damaged = false;

  explicit LegacyDevOrderGroups(ByteView image) {
    size_t offset = 0;
    while (const auto group = LegacyDevOrderGroup::Parse(image, offset)) {
      groups.push_back(*group);
      offset += group->Size();
    }
    damaged = offset != image.size();
  }
};
