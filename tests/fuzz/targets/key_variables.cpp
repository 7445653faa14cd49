// Secure Boot key variables and device paths, which other drivers and the user's own keys supply.

#include "engine/core/boot/device_text.h"
#include "engine/core/modules/module_hooks.h"
#include "engine/core/modules/secure_boot_keys.h"
#include "platform/base/byte_writer.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/variables.h"
#include "tests/fake/machine.h"
#include "tests/fuzz/target.h"

namespace {

constexpr EFI_GUID kImageSecurity = "D719B2CB-3D3A-4596-A3BC-DAD00E67656F"_guid;
constexpr EFI_GUID kX509 = "A5C059A1-94E4-4AA7-87B5-AB155C2BF072"_guid;

std::vector<Bytes> SignatureListSeeds() {
  fake::PowerOn();
  ByteWriter list;
  list.Guid(kX509).U32(28 + 64).U32(0).U32(64).Append(Bytes(64, 0x30));
  return {list.Take()};
}

void RateKeys(ByteView input) {
  (void)SecureBootValidateSignatureLists(input, nullptr);
  (void)WriteVariable(u"db", kImageSecurity, kNonVolatileBoot, input);
  (void)WriteVariable(u"dbDefault", kGlobalVariableGuid, kVolatileBoot,
                      input.first(input.size() / 2));
  SecureBootEvaluateKeyVars();
}

std::vector<Bytes> DevicePathSeeds() {
  return {
      DevicePathAppendFile(DevicePathAppendNode({}, NodeKind::kPci, Bytes{2, 0x1F}), u"\\A.EFI")};
}

void ShowDevicePath(ByteView input) { (void)DevicePathToDisplayText(input); }

const RegisterFuzzTarget signature_lists("signature_lists", {SignatureListSeeds, RateKeys});
const RegisterFuzzTarget device_text("device_text", {DevicePathSeeds, ShowDevicePath});

}  // namespace
