#pragma once

#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "gui/toolkit/items/layout_property_id.h"
#include "platform/uefi/types.h"

// One property with its value: a number, flag or enumerator, a GUID, or the address of a record
// that outlives the call that applies it. An item is given its look and settings as a list of
// them, made from a table row and its style (`ItemStyle`):
//
//   {Prop::kTimerPeriod, kTickPeriod}, {Prop::kGraphRecord, &kFanGraphRecord}
class LayoutProperty {
 public:
  constexpr LayoutProperty() = default;
  template <typename T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
  constexpr LayoutProperty(LayoutPropertyId id, T number)
      : id_(id), number_(static_cast<uint32_t>(number)) {}
  constexpr LayoutProperty(LayoutPropertyId id, const EFI_GUID& guid) : id_(id), guid_(guid) {}
  constexpr LayoutProperty(LayoutPropertyId id, const void* record) : id_(id), record_(record) {}

  constexpr LayoutPropertyId Id() const { return id_; }
  // The bytes that a value of this property has; 0 when the id is unknown.
  uint16_t Length() const;
  // With positions and sizes converted from a 1024 x 768 screen to the one in use.
  LayoutProperty Scaled() const;

  // Numbers are read by the property's length.
  uint32_t AsUint() const;
  int32_t AsInt() const { return static_cast<int32_t>(AsUint()); }
  uint32_t AsColor() const { return AsUint(); }
  uint16_t AsImageId() const { return static_cast<uint16_t>(AsUint()); }
  bool AsBool() const { return AsUint() != 0; }
  template <typename Enum>
  Enum As() const {
    return static_cast<Enum>(AsUint());
  }
  const EFI_GUID& AsGuid() const { return guid_; }
  template <typename Record>
  const Record* AsRecord() const {
    return static_cast<const Record*>(record_);
  }

 private:
  LayoutPropertyId id_ = LayoutPropertyId::kNone;
  uint32_t number_ = 0;
  const void* record_ = nullptr;
  EFI_GUID guid_{};
};

using LayoutProperties = std::span<const LayoutProperty>;
using LayoutPropertyList = std::vector<LayoutProperty>;
