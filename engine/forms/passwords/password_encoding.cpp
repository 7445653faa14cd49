#include "engine/forms/passwords/password_encoding.h"

#include <bearssl.h>

#include <algorithm>
#include <array>

#include "engine/core/hooks/hook_table.h"
#include "platform/base/text.h"
#include "platform/hardware/hardware.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/rng.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/password_variables.h"

namespace {

// Stored passwords depend on this number: with another, none of them would match any more. A field
// takes two blocks of the hash, so a check costs twice this many rounds: about 0.2 s in the virtual
// machine without acceleration, and far less on the board itself.
constexpr uint32_t kRounds = 12'288;

using Digest = std::array<uint8_t, br_sha256_SIZE>;
using Salt = PasswordSaltVariable;

// The salt has to differ between machines, but need not be secret. Without a random number
// generator, the clock and the jitter of the time-stamp counter see to that.
Salt MakeSalt() {
  br_sha256_context pool;
  br_sha256_init(&pool);
  const auto stir = [&](const auto& value) { br_sha256_update(&pool, &value, sizeof value); };

  Digest random = {};
  if (auto* rng = LocateProtocol<EFI_RNG_PROTOCOL>()) {
    rng->GetRNG(rng, nullptr, random.size(), random.data());
  }
  stir(random);
  EFI_TIME now = {};
  LibRuntimeServices->GetTime(&now, nullptr);
  stir(now);
  constexpr int kJitterSamples = 256;
  for (int i = 0; i < kJitterSamples; ++i) {
    LibBootServices->Stall(1);
    stir(hw::ReadTsc());
  }

  br_sha256_out(&pool, random.data());
  // A hash is as long as a salt.
  // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
  return *LoadAs<Salt>(random);
}

// The machine's salt, which is made when it is first needed. One that merely cannot be read just
// now is not replaced: that would lock the owner out.
std::optional<Salt> MachineSalt() {
  Salt salt;
  size_t size = sizeof salt;
  const EFI_STATUS status =
      LibRuntimeServices->GetVariable(Salt::kName, &Salt::kGuid, nullptr, &size, &salt);
  if (status == EFI_SUCCESS && size == sizeof salt) return salt;
  if (EFI_ERROR(status) && status != EFI_NOT_FOUND && status != EFI_BUFFER_TOO_SMALL) {
    return std::nullopt;
  }
  salt = MakeSalt();
  if (EFI_ERROR(WriteVariable(Salt::kName, Salt::kGuid, Salt::kAttributes, AsBytes(salt)))) {
    return std::nullopt;
  }
  return salt;
}

Digest Hmac(const br_hmac_key_context& key, ByteView first, ByteView second = {}) {
  br_hmac_context context;
  br_hmac_init(&context, &key, 0);
  for (const ByteView part : {first, second}) {
    if (!part.empty()) br_hmac_update(&context, part.data(), part.size());
  }
  Digest digest;
  br_hmac_out(&context, digest.data());
  SecureWipe(AsWritableBytes(context));
  return digest;
}

// PBKDF2-HMAC-SHA-256 (RFC 8018). `output` may overlap `password`.
void Pbkdf2(ByteView password, ByteView salt, MutableByteView output) {
  br_hmac_key_context key;
  br_hmac_key_init(&key, &br_sha256_vtable, password.data(), password.size());
  for (uint32_t block = 1; !output.empty(); ++block) {
    Digest link = Hmac(key, salt, AsBytes(__builtin_bswap32(block)));
    Digest sum = link;
    for (uint32_t round = 1; round < kRounds; ++round) {
      link = Hmac(key, link);
      for (size_t i = 0; i < sum.size(); ++i) sum[i] ^= link[i];
    }
    const size_t size = std::min(sum.size(), output.size());
    std::copy_n(sum.begin(), size, output.begin());
    output = output.subspan(size);
  }
  SecureWipe(AsWritableBytes(key));
}

// Takes the same time wherever the first difference lies.
bool AreEqual(ByteView a, ByteView b) {
  if (a.size() != b.size()) return false;
  uint8_t difference = 0;
  for (size_t i = 0; i < a.size(); ++i) difference |= a[i] ^ b[i];
  return difference == 0;
}

SecretText Encoded(std::u16string_view text, size_t size) {
  SecretText field(size / sizeof(char16_t), text);
  HookEncodePassword(field.Buffer(), size);
  return field;
}

}  // namespace

void PasswordUpcase(SecretText& text) {
  const std::span units(text.Buffer(), text.Length());
  std::ranges::transform(units, units.begin(), ToAsciiUpper<char16_t>);
}

void PasswordEncodeDefault(char16_t* password, size_t size_in_bytes) {
  std::span units(password, size_in_bytes / sizeof(char16_t));
  SecretText text(std::u16string_view(units.data(), units.size()));
  PasswordUpcase(text);

  // Without the machine's salt the result matches nothing, but the text is still gone.
  const std::optional<Salt> salt = MachineSalt();
  Pbkdf2(AsBytes(text.View()), AsBytes(salt ? *salt : MakeSalt()), AsWritableBytes(units));
  std::ranges::replace(units, u'\0', u'\1');
}

std::optional<Bytes> PasswordEncode(std::u16string_view text, size_t size) {
  if (text.empty()) return Bytes(size);
  if (!MachineSalt()) return std::nullopt;
  return ToBytes(AsBytes(Encoded(text, size).Padded()));
}

PasswordMatcher::PasswordMatcher(std::u16string_view text, size_t field_size)
    : usable_(!text.empty() && text.size() * sizeof(char16_t) <= field_size),
      plain_(field_size / sizeof(char16_t), text) {
  PasswordUpcase(plain_);
  if (usable_) encoded_ = Encoded(text, field_size);
}

bool PasswordMatcher::Matches(ByteView field) const {
  return usable_ &&
         (AreEqual(AsBytes(encoded_.Padded()), field) || AreEqual(AsBytes(plain_.Padded()), field));
}
