// The Boot####, Driver#### and Key#### variables and the lists that order them.
#pragma once

#include <cstddef>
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

#pragma pack(push, 1)
// The fixed start of a Boot#### or Driver#### variable. The description follows, UTF-16 with its
// terminator, then FilePathListLength bytes of device paths, then the optional data to the end.
struct EFI_LOAD_OPTION {
  uint32_t Attributes;
  uint16_t FilePathListLength;
};

// The fixed start of a Key#### variable: keys that start the option BootOption for as long as
// that option's variable has the CRC-32 BootOptionCrc. The top two bits of KeyData count the
// EFI_INPUT_KEYs that follow, four bytes each.
struct EFI_KEY_OPTION {
  uint32_t KeyData;
  uint32_t BootOptionCrc;
  uint16_t BootOption;
};
#pragma pack(pop)
static_assert(sizeof(EFI_LOAD_OPTION) == 6 && offsetof(EFI_LOAD_OPTION, FilePathListLength) == 4);
static_assert(sizeof(EFI_KEY_OPTION) == 10 && offsetof(EFI_KEY_OPTION, BootOption) == 8);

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
