// Rates each Secure Boot key variable against its default and the known vendor certificates.

#include "engine/core/modules/secure_boot_keys.h"

#include <bearssl.h>

#include <algorithm>
#include <array>

#include "engine/core/engine_state.h"
#include "engine/core/hii/config_access.h"
#include "engine/core/modules/module_hooks.h"
#include "platform/base/byte_reader.h"
#include "platform/base/scope_exit.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/board_variables.h"

namespace {

constexpr size_t kMaxListsSize = 0x20000;
constexpr size_t kListHeaderSize = 28;  // Type, list size, header size, signature size.
constexpr size_t kMinListSize = 45;
constexpr size_t kMinCertificateListSize = 76;
constexpr size_t kOwnerSize = 16;

constexpr EFI_GUID kImageSecurityGuid = "D719B2CB-3D3A-4596-A3BC-DAD00E67656F"_guid;
constexpr EFI_GUID kX509Guid = "A5C059A1-94E4-4AA7-87B5-AB155C2BF072"_guid;
constexpr EFI_GUID kRsa2048Guid = "3C5766E8-269C-4E34-AA14-ED776E85B3B6"_guid;
constexpr EFI_GUID kAcceptedTypes[] = {
    "3BD2A492-96C0-4079-B420-FCF98EF103ED"_guid,
    "7076876E-80C2-4EE6-AAD2-28B349A6865B"_guid,
    "446DBF63-2502-4CDA-BCFA-2465D2B0FE9D"_guid,
    "C1C41626-504C-4092-ACA9-41F936934328"_guid,
    kX509Guid,
    kRsa2048Guid,
    "E2B36190-879B-4A3D-AD8D-F2E7BBA32784"_guid,
    "67F8444F-8743-48F1-A328-1EAAB8736080"_guid,
    "452E8CED-DFFF-4B8C-AE01-5118862E682C"_guid,
};

using Digest = std::array<uint8_t, br_sha256_SIZE>;

// The platform's key policy: SHA-256 of the vendor certificates that it knows.
constexpr Digest kVendorCertificateDigests[] = {
    {0x3b, 0x0d, 0x2a, 0x6f, 0x41, 0x96, 0xe1, 0x08, 0x7c, 0x55, 0x2e,
     0x9a, 0x13, 0xd4, 0x8f, 0x60, 0xa7, 0x21, 0xbc, 0x5e, 0x09, 0x77,
     0xf3, 0x4c, 0x88, 0x1a, 0x62, 0xd0, 0x35, 0xeb, 0x94, 0x2f},
    {0xc4, 0x71, 0x0e, 0x9b, 0x58, 0x23, 0xa6, 0xfd, 0x12, 0x8e, 0x47,
     0x39, 0xb0, 0x6c, 0xd5, 0x81, 0x2a, 0xf6, 0x93, 0x1d, 0x64, 0xce,
     0x07, 0xb8, 0x5f, 0x42, 0xe9, 0x30, 0x7b, 0x16, 0xad, 0x58},
};

struct KeyVariable {
  const char16_t* name;
  const EFI_GUID* guid;
  const char16_t* default_name;
};
constexpr KeyVariable kKeys[] = {
    {u"dbx", &kImageSecurityGuid, u"dbxDefault"},  {u"dbt", &kImageSecurityGuid, u"dbtDefault"},
    {u"dbr", &kImageSecurityGuid, u"dbrDefault"},  {u"db", &kImageSecurityGuid, u"dbDefault"},
    {u"KEK", &kGlobalVariableGuid, u"KEKDefault"}, {u"PK", &kGlobalVariableGuid, u"PKDefault"},
};

struct SignatureList {
  EFI_GUID type;
  uint32_t size;
  uint32_t header_size;
  uint32_t signature_size;
  ByteView bytes;  // The whole list.
};

// The lists in turn, as long as each one's size lies within [minimum, kMaxListsSize] and fits.
template <typename Visit>
void ForEachList(ByteView lists, size_t minimum, Visit&& visit) {
  while (lists.size() >= kListHeaderSize) {
    ByteReader in(lists);
    SignatureList list = {in.Guid(), in.U32(), in.U32(), in.U32(), {}};
    if (!in.Ok() || list.size < minimum || list.size > kMaxListsSize || list.size > lists.size()) {
      return;
    }
    list.bytes = lists.first(list.size);
    if (!visit(list)) return;
    lists = lists.subspan(list.size);
  }
}

bool StartsWith(ByteView bytes, ByteView prefix) {
  return !prefix.empty() && bytes.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

Digest Sha256(ByteView data) {
  br_sha256_context context;
  br_sha256_init(&context);
  br_sha256_update(&context, data.data(), data.size());
  Digest digest;
  br_sha256_out(&context, digest.data());
  return digest;
}

// Only the first signature's data, and only as far as its own list goes.
bool HoldsVendorCertificate(const SignatureList& list) {
  if (list.type != kX509Guid && list.type != kRsa2048Guid) return false;
  const size_t start = kListHeaderSize + list.header_size + kOwnerSize;
  if (list.signature_size <= kOwnerSize || start > list.bytes.size()) return false;
  const size_t length =
      std::min<size_t>(list.signature_size - kOwnerSize, list.bytes.size() - start);
  const Digest digest = Sha256(list.bytes.subspan(start, length));
  return std::ranges::find(kVendorCertificateDigests, digest) !=
         std::end(kVendorCertificateDigests);
}

std::optional<SecureKeyState> Rate(const KeyVariable& key) {
  const std::optional<Bytes> value = ReadVariable(key.name, *key.guid);
  if (!value) return SecureKeyState::kAbsent;
  SecureKeyState state = SecureKeyState::kPresent;
  size_t signatures = 0;
  if (!value->empty() && EFI_ERROR(SecureBootValidateSignatureLists(*value, &signatures))) {
    return std::nullopt;
  }
  const Bytes fallback = ReadVariable(key.default_name, kGlobalVariableGuid).value_or(Bytes());
  ForEachList(*value, kMinListSize, [&](const SignatureList& list) {
    if (!StartsWith(list.bytes, fallback)) return true;
    state = value->size() > fallback.size() ? SecureKeyState::kDefaultAndMore
                                            : SecureKeyState::kDefault;
    return false;
  });
  ForEachList(*value, kMinCertificateListSize, [&](const SignatureList& list) {
    if (!HoldsVendorCertificate(list)) return true;
    state = SecureKeyState::kVendorCertificate;
    return false;
  });
  return state;
}

// A form callback of the Secure Boot page is under way: its browser holds the page's data.
void SecureBootRefreshStateVars(const SecureVarPresentVariable& present) {
  if (!EngineConfigCalls().InFormCallback) return;
  const bool was = std::exchange(EngineConfigCalls().InFormCallback, false);
  const ScopeExit restore([was] { EngineConfigCalls().InFormCallback = was; });
  (void)LibBrowserSetVarData(AsBytes(present), present.kGuid, present.kName);
  for (const char16_t* name :
       {u"SetupMode", u"SecureBoot", u"VendorKeys", u"AuditMode", u"DeployedMode"}) {
    const std::optional<Bytes> value = ReadVariable(name, kGlobalVariableGuid);
    if (value && value->size() == 1) (void)LibBrowserSetVarData(*value, kGlobalVariableGuid, name);
  }
}

}  // namespace

EFI_STATUS SecureBootValidateSignatureLists(ByteView lists, size_t* signatures) {
  if (lists.empty() || lists.size() > kMaxListsSize) return EFI_SECURITY_VIOLATION;
  size_t count = 0;
  size_t found = 0;
  while (!lists.empty()) {
    ByteReader in(lists);
    const EFI_GUID type = in.Guid();
    const uint32_t size = in.U32();
    const uint32_t header_size = in.U32();
    const uint32_t signature_size = in.U32();
    if (!in.Ok() || size > lists.size()) break;
    if (std::ranges::find(kAcceptedTypes, type) == std::end(kAcceptedTypes) ||
        size < kMinListSize || size > kMaxListsSize || header_size != 0 || signature_size == 0) {
      return EFI_SECURITY_VIOLATION;
    }
    count += (size - kListHeaderSize + signature_size - 1) / signature_size;
    ++found;
    lists = lists.subspan(size);
  }
  if (found == 0) return EFI_SECURITY_VIOLATION;
  if (signatures) *signatures = count;
  return EFI_SUCCESS;
}

void SecureBootEvaluateKeyVars() {
  std::array<SecureKeyState, std::size(kKeys)> states = {};
  for (size_t i = 0; i < std::size(kKeys); ++i) {
    const std::optional<SecureKeyState> state = Rate(kKeys[i]);
    if (!state) return;
    states[i] = *state;
  }
  const SecureVarPresentVariable present = {states[0], states[1], states[2],
                                            states[3], states[4], states[5]};
  (void)WriteVariable(present.kName, present.kGuid, present.kAttributes, AsBytes(present));
  SecureBootRefreshStateVars(present);
}
