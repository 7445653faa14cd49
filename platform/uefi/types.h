// The basic UEFI types. UINTN, UINT32, CHAR16 and BOOLEAN are written size_t, uint32_t, char16_t
// and bool, and no calling convention is named: the firmware compiler's own is that of UEFI.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

static_assert(sizeof(size_t) == 8 && sizeof(bool) == 1);

using EFI_STATUS = uint64_t;
using EFI_HANDLE = void*;
using EFI_EVENT = void*;
using EFI_TPL = size_t;
using EFI_LBA = uint64_t;
using EFI_PHYSICAL_ADDRESS = uint64_t;

// The number of a text in an HII string package.
using StringId = uint16_t;

inline constexpr EFI_STATUS kEfiErrorBit = 1ull << 63;

constexpr bool EFI_ERROR(EFI_STATUS status) { return (status & kEfiErrorBit) != 0; }

#define RETURN_IF_ERROR(expression)                                                  \
  do {                                                                               \
    if (const EFI_STATUS status_ = (expression); EFI_ERROR(status_)) return status_; \
  } while (false)

inline constexpr EFI_STATUS EFI_SUCCESS = 0;
inline constexpr EFI_STATUS EFI_LOAD_ERROR = kEfiErrorBit | 1;
inline constexpr EFI_STATUS EFI_INVALID_PARAMETER = kEfiErrorBit | 2;
inline constexpr EFI_STATUS EFI_UNSUPPORTED = kEfiErrorBit | 3;
inline constexpr EFI_STATUS EFI_BAD_BUFFER_SIZE = kEfiErrorBit | 4;
inline constexpr EFI_STATUS EFI_BUFFER_TOO_SMALL = kEfiErrorBit | 5;
inline constexpr EFI_STATUS EFI_NOT_READY = kEfiErrorBit | 6;
inline constexpr EFI_STATUS EFI_DEVICE_ERROR = kEfiErrorBit | 7;
inline constexpr EFI_STATUS EFI_WRITE_PROTECTED = kEfiErrorBit | 8;
inline constexpr EFI_STATUS EFI_OUT_OF_RESOURCES = kEfiErrorBit | 9;
inline constexpr EFI_STATUS EFI_VOLUME_CORRUPTED = kEfiErrorBit | 10;
inline constexpr EFI_STATUS EFI_VOLUME_FULL = kEfiErrorBit | 11;
inline constexpr EFI_STATUS EFI_NO_MEDIA = kEfiErrorBit | 12;
inline constexpr EFI_STATUS EFI_MEDIA_CHANGED = kEfiErrorBit | 13;
inline constexpr EFI_STATUS EFI_NOT_FOUND = kEfiErrorBit | 14;
inline constexpr EFI_STATUS EFI_ACCESS_DENIED = kEfiErrorBit | 15;
inline constexpr EFI_STATUS EFI_NO_RESPONSE = kEfiErrorBit | 16;
inline constexpr EFI_STATUS EFI_NO_MAPPING = kEfiErrorBit | 17;
inline constexpr EFI_STATUS EFI_TIMEOUT = kEfiErrorBit | 18;
inline constexpr EFI_STATUS EFI_NOT_STARTED = kEfiErrorBit | 19;
inline constexpr EFI_STATUS EFI_ALREADY_STARTED = kEfiErrorBit | 20;
inline constexpr EFI_STATUS EFI_ABORTED = kEfiErrorBit | 21;
inline constexpr EFI_STATUS EFI_ICMP_ERROR = kEfiErrorBit | 22;
inline constexpr EFI_STATUS EFI_TFTP_ERROR = kEfiErrorBit | 23;
inline constexpr EFI_STATUS EFI_PROTOCOL_ERROR = kEfiErrorBit | 24;
inline constexpr EFI_STATUS EFI_INCOMPATIBLE_VERSION = kEfiErrorBit | 25;
inline constexpr EFI_STATUS EFI_SECURITY_VIOLATION = kEfiErrorBit | 26;
inline constexpr EFI_STATUS EFI_CRC_ERROR = kEfiErrorBit | 27;
inline constexpr EFI_STATUS EFI_END_OF_MEDIA = kEfiErrorBit | 28;
inline constexpr EFI_STATUS EFI_END_OF_FILE = kEfiErrorBit | 31;
inline constexpr EFI_STATUS EFI_INVALID_LANGUAGE = kEfiErrorBit | 32;
inline constexpr EFI_STATUS EFI_COMPROMISED_DATA = kEfiErrorBit | 33;

inline constexpr EFI_STATUS EFI_WARN_UNKNOWN_GLYPH = 1;
inline constexpr EFI_STATUS EFI_WARN_DELETE_FAILURE = 2;
inline constexpr EFI_STATUS EFI_WARN_WRITE_FAILURE = 3;
inline constexpr EFI_STATUS EFI_WARN_BUFFER_TOO_SMALL = 4;

struct EFI_GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];

  friend constexpr bool operator==(const EFI_GUID&, const EFI_GUID&) = default;
};
static_assert(sizeof(EFI_GUID) == 16);

// Never defined: reaching it while a literal is evaluated fails the build.
void GuidLiteralIsMalformed();

// "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"_guid
consteval EFI_GUID operator""_guid(const char* text, size_t length) {
  if (length != 36) GuidLiteralIsMalformed();
  const auto hex = [text](size_t at, size_t digits) {
    uint32_t value = 0;
    for (const char c : std::string_view(text + at, digits)) {
      const size_t digit = std::string_view("0123456789abcdef").find(static_cast<char>(c | 0x20));
      if (digit == std::string_view::npos) GuidLiteralIsMalformed();
      value = value << 4 | static_cast<uint32_t>(digit);
    }
    return value;
  };
  EFI_GUID guid{hex(0, 8), static_cast<uint16_t>(hex(9, 4)), static_cast<uint16_t>(hex(14, 4)), {}};
  for (size_t i = 0; i < 8; ++i)
    guid.Data4[i] = static_cast<uint8_t>(hex((i < 2 ? 19 : 20) + 2 * i, 2));
  return guid;
}

struct EFI_TIME {
  uint16_t Year;
  uint8_t Month;
  uint8_t Day;
  uint8_t Hour;
  uint8_t Minute;
  uint8_t Second;
  uint8_t Pad1;
  uint32_t Nanosecond;
  int16_t TimeZone;
  uint8_t Daylight;
  uint8_t Pad2;
};
static_assert(sizeof(EFI_TIME) == 16);

inline constexpr int16_t EFI_UNSPECIFIED_TIMEZONE = 0x07FF;
