// Formatted output. Arguments keep their types, so a format that does not fit them (such as one
// from a string package) can never read stray memory.
//
//   %[0][width or *][l]conversion     "l" takes all 64 bits of a number, otherwise the low 32
//   %s %S %a   text, UTF-16 or ASCII  %d %i   signed decimal
//   %c         a character            %x %X   hexadecimal
//   %g %G      a GUID                 %r      the name of a status
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/uefi/types.h"

// One argument of a format. It refers to texts and GUIDs, and so must not outlive them.
struct PrintArgument {
  template <typename T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
  PrintArgument(T value) : number(static_cast<uint64_t>(value)) {}
  PrintArgument(const char16_t* text) : wide(text ? text : u"") {}
  PrintArgument(std::u16string_view text) : wide(text) {}
  PrintArgument(const std::u16string& text) : wide(text) {}
  PrintArgument(const char* text) : ascii(text ? text : "") {}
  PrintArgument(std::string_view text) : ascii(text) {}
  PrintArgument(const std::string& text) : ascii(text) {}
  PrintArgument(const EFI_GUID& value) : guid(&value) {}

  uint64_t number = 0;
  std::u16string_view wide;
  std::string_view ascii;
  const EFI_GUID* guid = nullptr;
};
using PrintArguments = std::span<const PrintArgument>;

template <typename... Args>
std::array<PrintArgument, sizeof...(Args)> MakePrintArguments(const Args&... args) {
  return {PrintArgument(args)...};
}

std::u16string LibVFormat(std::u16string_view format, PrintArguments args);

// LibFormat(u"Boot%04X", number)
template <typename... Args>
std::u16string LibFormat(std::u16string_view format, const Args&... args) {
  return LibVFormat(format, MakePrintArguments(args...));
}

// Format into a buffer of `size` characters, the terminator included (0: no limit). They return
// the characters written without the terminator, or -1 when the buffer or the format is null.
ptrdiff_t LibVSPrint(char16_t* buffer, size_t size, const char16_t* format, PrintArguments args);

template <typename... Args>
ptrdiff_t LibSPrintN(char16_t* buffer, size_t size, const char16_t* format, const Args&... args) {
  return LibVSPrint(buffer, size, format, MakePrintArguments(args...));
}

template <typename... Args>
ptrdiff_t LibSPrint(char16_t* buffer, const char16_t* format, const Args&... args) {
  return LibSPrintN(buffer, 0, format, args...);
}

// "EFI_NOT_FOUND" and the like; null for a status that has no name.
const char* LibStatusToString(EFI_STATUS status);
