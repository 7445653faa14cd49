#include "engine/core/lib/print.h"

#include <algorithm>

#include "platform/base/text.h"

namespace {

// No field is padded further, whatever a format asks for.
constexpr size_t kMaxFieldWidth = 4096;

constexpr const char* kErrorNames[] = {
    nullptr,
    "EFI_LOAD_ERROR",
    "EFI_INVALID_PARAMETER",
    "EFI_UNSUPPORTED",
    "EFI_BAD_BUFFER_SIZE",
    "EFI_BUFFER_TOO_SMALL",
    "EFI_NOT_READY",
    "EFI_DEVICE_ERROR",
    "EFI_WRITE_PROTECTED",
    "EFI_OUT_OF_RESOURCES",
    "EFI_VOLUME_CORRUPTED",
    "EFI_VOLUME_FULL",
    "EFI_NO_MEDIA",
    "EFI_MEDIA_CHANGED",
    "EFI_NOT_FOUND",
    "EFI_ACCESS_DENIED",
    "EFI_NO_RESPONSE",
    "EFI_NO_MAPPING",
    "EFI_TIMEOUT",
    "EFI_NOT_STARTED",
    "EFI_ALREADY_STARTED",
    "EFI_ABORTED",
    "EFI_ICMP_ERROR",
    "EFI_TFTP_ERROR",
    "EFI_PROTOCOL_ERROR",
    "EFI_INCOMPATIBLE_VERSION",
    "EFI_SECURITY_VIOLATION",
    "EFI_CRC_ERROR",
    "EFI_END_OF_MEDIA",
    "EFI_UNDEFINED_29",
    "EFI_UNDEFINED_30",
    "EFI_END_OF_FILE",
    "EFI_INVALID_LANGUAGE",
    "EFI_COMPROMISED_DATA",
};
constexpr const char* kInterruptErrorNames[] = {
    "EFI_INTERRUPT_PENDING",
    "EFI_REQUEST_UNLOAD_IMAGE",
    "EFI_NOT_AVAILABLE_YET",
};
constexpr const char* kDatabaseErrorNames[] = {"", "EFI_DBE_EOF", "EFI_DBE_BOF"};
constexpr const char* kWarningNames[] = {
    "EFI_SUCCESS",
    "EFI_WARN_UNKNOWN_GLYPH",
    "EFI_WARN_DELETE_FAILURE",
    "EFI_WARN_WRITE_FAILURE",
    "EFI_WARN_BUFFER_TOO_SMALL",
};
constexpr const char* kInterruptWarningNames[] = {
    "EFI_WARN_INTERRUPT_SOURCE_PENDING",
    "EFI_WARN_INTERRUPT_SOURCE_QUIESCED",
};

// The top three bits of a status choose its table of names.
constexpr uint64_t kErrorBit = 1ull << 63;
constexpr uint64_t kDatabaseBit = 1ull << 62;
constexpr uint64_t kInterruptBit = 1ull << 61;
constexpr uint64_t kClassBits = kErrorBit | kDatabaseBit | kInterruptBit;

struct StatusClass {
  uint64_t bits;
  std::span<const char* const> names;
};
constexpr StatusClass kStatusClasses[] = {
    {0, kWarningNames},
    {kInterruptBit, kInterruptWarningNames},
    {kErrorBit, kErrorNames},
    {kErrorBit | kInterruptBit, kInterruptErrorNames},
    {kErrorBit | kDatabaseBit, kDatabaseErrorNames},
};

std::u16string Digits(uint64_t value, unsigned base, bool upper_case) {
  const char* digits = upper_case ? "0123456789ABCDEF" : "0123456789abcdef";
  std::u16string text;
  do {
    text.insert(text.begin(), digits[value % base]);
    value /= base;
  } while (value != 0);
  return text;
}

class Formatter {
 public:
  Formatter(std::u16string_view format, PrintArguments args) : format_(format), args_(args) {}

  std::u16string Run() {
    while (!format_.empty()) {
      const char16_t character = Take();
      if (character != u'%' || Accept(u'%')) {
        out_ += character;
      } else {
        Convert(ReadField());
      }
    }
    return std::move(out_);
  }

 private:
  struct Field {
    bool zero_padded = false;
    size_t width = 0;
    bool is_64_bit = false;
  };

  char16_t Take() {
    const char16_t character = format_.front();
    format_.remove_prefix(1);
    return character;
  }

  bool Accept(char16_t character) {
    if (!format_.starts_with(character)) return false;
    format_.remove_prefix(1);
    return true;
  }

  // A missing argument prints as zero or as nothing.
  PrintArgument NextArgument() {
    if (args_.empty()) return 0;
    const PrintArgument argument = args_.front();
    args_ = args_.subspan(1);
    return argument;
  }

  Field ReadField() {
    Field field;
    field.zero_padded = Accept(u'0');
    if (Accept(u'*')) {
      const auto width = static_cast<int64_t>(NextArgument().number);
      field.width = std::clamp<int64_t>(width, 0, kMaxFieldWidth);
    }
    while (!format_.empty() && format_.front() >= u'0' && format_.front() <= u'9') {
      field.width = std::min(field.width * 10 + (Take() - u'0'), kMaxFieldWidth);
    }
    field.is_64_bit = Accept(u'l');
    return field;
  }

  // An unknown conversion character is left in the format, and so comes out as text.
  void Convert(const Field& field) {
    if (Accept(u's') || Accept(u'S') || Accept(u'a')) return WriteText(NextArgument());
    if (Accept(u'c')) return out_.push_back(static_cast<char16_t>(NextArgument().number));
    if (Accept(u'd') || Accept(u'i')) return WriteDecimal(NextArgument().number, field);
    if (Accept(u'x')) return WriteHex(NextArgument().number, field, false);
    if (Accept(u'X')) return WriteHex(NextArgument().number, field, true);
    if (Accept(u'g')) return WriteGuid(NextArgument().guid, false);
    if (Accept(u'G')) return WriteGuid(NextArgument().guid, true);
    if (Accept(u'r')) return WriteStatus(NextArgument().number);
  }

  void WriteText(const PrintArgument& text) {
    out_ += text.wide;
    out_ += Widen(text.ascii);
  }

  void WriteNumber(std::u16string_view sign, std::u16string_view digits, const Field& field) {
    const size_t padding = field.width - std::min(field.width, sign.size() + digits.size());
    if (!field.zero_padded) out_.append(padding, u' ');
    out_ += sign;
    if (field.zero_padded) out_.append(padding, u'0');
    out_ += digits;
  }

  void WriteDecimal(uint64_t bits, const Field& field) {
    const int64_t value = field.is_64_bit ? static_cast<int64_t>(bits) : static_cast<int32_t>(bits);
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : value;
    WriteNumber(value < 0 ? u"-" : u"", Digits(magnitude, 10, false), field);
  }

  void WriteHex(uint64_t bits, const Field& field, bool upper_case) {
    const uint64_t value = field.is_64_bit ? bits : static_cast<uint32_t>(bits);
    WriteNumber(u"", Digits(value, 16, upper_case), field);
  }

  void WriteGuid(const EFI_GUID* guid, bool upper_case) {
    if (!guid) return;
    const auto group = [&](uint64_t value, size_t digits) {
      WriteHex(value, {.zero_padded = true, .width = digits}, upper_case);
    };
    group(guid->Data1, 8);
    out_ += u'-';
    group(guid->Data2, 4);
    out_ += u'-';
    group(guid->Data3, 4);
    for (size_t i = 0; i < sizeof guid->Data4; ++i) {
      if (i == 0 || i == 2) out_ += u'-';
      group(guid->Data4[i], 2);
    }
  }

  void WriteStatus(EFI_STATUS status) {
    const char* name = LibStatusToString(status);
    out_ += name ? Widen(name) : LibFormat(u"Status Code(%X)", status);
  }

  std::u16string_view format_;
  PrintArguments args_;
  std::u16string out_;
};

}  // namespace

std::u16string LibVFormat(std::u16string_view format, PrintArguments args) {
  return Formatter(format, args).Run();
}

ptrdiff_t LibVSPrint(char16_t* buffer, size_t size, const char16_t* format, PrintArguments args) {
  if (!buffer || !format) return -1;
  const std::u16string text = LibVFormat(format, args);
  const size_t length = text.copy(buffer, size == 0 ? text.size() : size - 1);
  buffer[length] = u'\0';
  return static_cast<ptrdiff_t>(length);
}

const char* LibStatusToString(EFI_STATUS status) {
  const uint64_t code = status & ~kClassBits;
  for (const auto& [bits, names] : kStatusClasses) {
    if (bits == (status & kClassBits) && code < names.size()) return names[code];
  }
  return nullptr;
}
