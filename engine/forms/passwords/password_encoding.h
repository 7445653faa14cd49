// How a password is turned into what is stored for it: a salted hash that fills its field.
#pragma once

#include <optional>
#include <string_view>

#include "platform/base/bytes.h"
#include "platform/base/secret_text.h"

// Upper-cases "a" to "z".
void PasswordUpcase(SecretText& text);

// The handler of HOOK_PASSWORD_ENCODE. Replaces the text in a buffer by the hash of its upper-case
// form. No 16-bit unit of the hash is 0, so that it never looks like an empty field.
void PasswordEncodeDefault(char16_t* password, size_t size_in_bytes);

// What to store for a password in a field of `size` bytes; zeros for an empty one. Nothing when the
// machine's salt cannot be kept, because the hash could then never be matched again.
std::optional<Bytes> PasswordEncode(std::u16string_view text, size_t size);

// Whether a field holds this password, hashed or as plain upper-case text. An empty text never
// matches. The hash is made once, however many fields are tried.
class PasswordMatcher {
 public:
  PasswordMatcher(std::u16string_view text, size_t field_size);

  bool Matches(ByteView field) const;

 private:
  bool usable_;
  SecretText plain_;
  SecretText encoded_;
};
