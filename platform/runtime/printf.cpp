// snprintf for integers, characters and strings. MinGW's <stdio.h> sends it here.

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "platform/base/text.h"

namespace {

// Counts everything and stores what fits.
class Output {
 public:
  Output(char* buffer, size_t size) : buffer_(buffer), size_(size) {}

  void Put(char c) {
    if (length_ + 1 < size_) buffer_[length_] = c;
    ++length_;
  }
  void Put(std::string_view text) {
    for (const char c : text) Put(c);
  }
  void Repeat(char c, int count) {
    for (; count > 0; --count) Put(c);
  }
  int Finish() {
    if (size_ != 0) buffer_[std::min(length_, size_ - 1)] = '\0';
    return static_cast<int>(length_);
  }

 private:
  char* buffer_;
  size_t size_;
  size_t length_ = 0;
};

struct Conversion {
  bool left = false;
  bool zeros = false;
  bool plus = false;
  bool wide = false;
  int width = 0;
  int precision = -1;
};

int ReadCount(const char*& format, va_list& arguments) {
  if (*format == '*') {
    ++format;
    return va_arg(arguments, int);
  }
  int count = 0;
  while (IsAsciiDigit(*format)) count = count * 10 + (*format++ - '0');
  return count;
}

Conversion ReadConversion(const char*& format, va_list& arguments) {
  Conversion c;
  for (; *format == '-' || *format == '0' || *format == '+'; ++format) {
    (*format == '-' ? c.left : *format == '0' ? c.zeros : c.plus) = true;
  }
  c.width = ReadCount(format, arguments);
  if (*format == '.') c.precision = ReadCount(++format, arguments);
  // A single 'l' is 32 bits here.
  for (; *format == 'l' || *format == 'z' || *format == 'h'; ++format) {
    if (*format == 'z' || (*format == 'l' && format[1] == 'l')) c.wide = true;
  }
  return c;
}

void PutField(Output& out, const Conversion& c, std::string_view sign, std::string_view text) {
  const int padding = c.width - static_cast<int>(sign.size() + text.size());
  if (!c.left && !c.zeros) out.Repeat(' ', padding);
  out.Put(sign);
  if (!c.left && c.zeros) out.Repeat('0', padding);
  out.Put(text);
  if (c.left) out.Repeat(' ', padding);
}

void PutNumber(Output& out, const Conversion& c, std::string_view sign, uint64_t value,
               std::string_view digits) {
  char text[20];
  char* first = std::end(text);
  do {
    *--first = digits[value % digits.size()];
    value /= digits.size();
  } while (value != 0);
  PutField(out, c, sign, {first, std::end(text)});
}

void PutArgument(Output& out, const Conversion& c, char kind, va_list& arguments) {
  constexpr std::string_view kDecimal = "0123456789";
  if (kind == 'd' || kind == 'i') {
    const int64_t value = c.wide ? va_arg(arguments, int64_t) : va_arg(arguments, int);
    const auto bits = static_cast<uint64_t>(value);
    PutNumber(out, c, value < 0 ? "-" : c.plus ? "+" : "", value < 0 ? -bits : bits, kDecimal);
  } else if (kind == 'u' || kind == 'x' || kind == 'X' || kind == 'p') {
    const uint64_t value =
        c.wide || kind == 'p' ? va_arg(arguments, uint64_t) : va_arg(arguments, unsigned);
    PutNumber(out, c, "", value,
              kind == 'u'   ? kDecimal
              : kind == 'X' ? "0123456789ABCDEF"
                            : "0123456789abcdef");
  } else if (kind == 's') {
    const char* text = va_arg(arguments, const char*);
    size_t length = 0;
    while (length != static_cast<size_t>(c.precision) && text[length]) ++length;
    PutField(out, c, "", {text, length});
  } else {
    const char character = kind == 'c' ? static_cast<char>(va_arg(arguments, int)) : kind;
    PutField(out, c, "", {&character, 1});
  }
}

}  // namespace

extern "C" int __mingw_vsnprintf(char* buffer, size_t size, const char* format, va_list arguments) {
  Output out(buffer, size);
  while (*format) {
    if (const char c = *format++; c != '%') {
      out.Put(c);
      continue;
    }
    const Conversion conversion = ReadConversion(format, arguments);
    if (*format) PutArgument(out, conversion, *format++, arguments);
  }
  return out.Finish();
}
