// The Boot#### and Driver#### variables and the lists that order them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/uefi/types.h"

inline constexpr uint32_t LOAD_OPTION_ACTIVE = 0x1;
inline constexpr uint32_t LOAD_OPTION_HIDDEN = 0x8;

inline constexpr char16_t kBootOrderName[] = u"BootOrder";
inline constexpr char16_t kDriverOrderName[] = u"DriverOrder";
inline constexpr std::u16string_view kRemovableMediaFile = u"\\EFI\\BOOT\\BOOTX64.EFI";

struct LoadOption {
  uint32_t attributes = 0;
  std::u16string description;
  Bytes device_path;  // The whole file path list. Its first path is well-formed; more may follow.
  Bytes optional_data;

  bool IsActive() const { return (attributes & LOAD_OPTION_ACTIVE) != 0; }
  bool IsHidden() const { return (attributes & LOAD_OPTION_HIDDEN) != 0; }
};

// Nothing when a length or the device path does not fit.
std::optional<LoadOption> ParseLoadOption(ByteView bytes);
Bytes SerializeLoadOption(const LoadOption& option);

// "Boot" and 0x1A give "Boot001A".
std::u16string LoadOptionName(std::u16string_view prefix, uint16_t number);

std::optional<LoadOption> ReadLoadOption(const std::u16string& name);

using OptionOrder = std::vector<uint16_t>;

// An odd last byte is dropped.
OptionOrder ParseOptionOrder(ByteView bytes);

// An order that is absent reads as empty, and writing an empty one deletes it.
OptionOrder ReadOptionOrder(const char16_t* name);
[[nodiscard]] EFI_STATUS WriteOptionOrder(const char16_t* name, std::span<const uint16_t> order);

bool OrderContains(std::span<const uint16_t> order, uint16_t number);
