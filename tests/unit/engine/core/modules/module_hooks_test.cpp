// The hook members of the firmware's other modules.

#include <gmock/gmock.h>

#include "engine/core/boot/order_save.h"
#include "engine/core/lib/events.h"
#include "engine/core/modules/module_hooks.h"
#include "engine/core/modules/secure_boot_keys.h"
#include "platform/base/byte_writer.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/board_variables.h"
#include "platform/vendor/post_variables.h"
#include "platform/vendor/setup_service.h"
#include "platform/vendor/setup_variable.h"
#include "tests/fake/hardware.h"
#include "tests/fake/machine.h"

namespace {

constexpr EFI_GUID kX509 = "A5C059A1-94E4-4AA7-87B5-AB155C2BF072"_guid;
constexpr EFI_GUID kSha256 = "C1C41626-504C-4092-ACA9-41F936934328"_guid;
constexpr EFI_GUID kUnknownType = "00000000-0000-0000-0000-000000000001"_guid;
constexpr EFI_GUID kImageSecurity = "D719B2CB-3D3A-4596-A3BC-DAD00E67656F"_guid;

// One list of `count` signatures of `size` bytes each, owner included.
Bytes SignatureList(const EFI_GUID& type, uint32_t count, uint32_t size, uint32_t header = 0,
                    uint8_t fill = 0xA5) {
  ByteWriter out;
  out.Guid(type).U32(28 + header + count * size).U32(header).U32(size);
  out.Append(Bytes(header + count * size, fill));
  return out.Take();
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes joined;
  for (const Bytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

// The engine's cache, as the setup service hands it out: Setup alone, under its own name and GUID.
SetupVariable cached_setup{};

EFI_STATUS GetCachedSetup(const char16_t* name, const EFI_GUID* guid, void** buffer, size_t* size) {
  if (std::u16string_view(name) != SetupVariable::kName || *guid != SetupVariable::kGuid) {
    return EFI_NOT_FOUND;
  }
  *buffer = &cached_setup;
  *size = sizeof cached_setup;
  return EFI_SUCCESS;
}

class ModuleHooks : public testing::Test {
 protected:
  ModuleHooks() { fake::PowerOn(); }
};

TEST_F(ModuleHooks, SignatureListsAreCheckedListByList) {
  const Bytes two = SignatureList(kSha256, 2, 48);
  struct Case {
    const char* what;
    Bytes lists;
    EFI_STATUS status;
    size_t signatures;
  };
  const Case cases[] = {
      {"two lists", Join({two, SignatureList(kX509, 1, 700)}), EFI_SUCCESS, 3},
      {"an unknown type", SignatureList(kUnknownType, 1, 48), EFI_SECURITY_VIOLATION, 0},
      {"a list header", SignatureList(kSha256, 1, 48, 4), EFI_SECURITY_VIOLATION, 0},
      {"a signature size of 0", SignatureList(kSha256, 0, 0), EFI_SECURITY_VIOLATION, 0},
      {"nothing", {}, EFI_SECURITY_VIOLATION, 0},
      {"too much", Bytes(0x20001), EFI_SECURITY_VIOLATION, 0},
  };
  for (const Case& test : cases) {
    size_t signatures = 0;
    EXPECT_EQ(SecureBootValidateSignatureLists(test.lists, &signatures), test.status) << test.what;
    if (test.status == EFI_SUCCESS) {
      EXPECT_EQ(signatures, test.signatures) << test.what;
    }
  }
  // A list that says it is longer than what follows ends the walk, and counts for nothing.
  Bytes cut = two;
  cut.resize(cut.size() - 10);
  EXPECT_EQ(SecureBootValidateSignatureLists(cut, nullptr), EFI_SECURITY_VIOLATION);
}

TEST_F(ModuleHooks, KeyVariablesAreRatedAgainstTheirDefaults) {
  const Bytes standard = SignatureList(kSha256, 1, 48, 0, 0x11);
  const Bytes extra = SignatureList(kSha256, 1, 48, 0, 0x22);
  ASSERT_EQ(WriteVariable(u"db", kImageSecurity, kNonVolatileBoot, standard), EFI_SUCCESS);
  ASSERT_EQ(WriteVariable(u"dbDefault", kGlobalVariableGuid, kVolatileBoot, standard), EFI_SUCCESS);
  ASSERT_EQ(WriteVariable(u"KEK", kGlobalVariableGuid, kNonVolatileBoot, Join({standard, extra})),
            EFI_SUCCESS);
  ASSERT_EQ(WriteVariable(u"KEKDefault", kGlobalVariableGuid, kVolatileBoot, standard),
            EFI_SUCCESS);
  ASSERT_EQ(WriteVariable(u"PK", kGlobalVariableGuid, kNonVolatileBoot, extra), EFI_SUCCESS);

  SecureBootEvaluateKeyVars();
  using Present = SecureVarPresentVariable;
  const auto present = ReadVariableAs<Present>(Present::kName, Present::kGuid);
  ASSERT_TRUE(present);
  EXPECT_EQ(present->dbx, SecureKeyState::kAbsent);
  EXPECT_EQ(present->db, SecureKeyState::kDefault);
  EXPECT_EQ(present->kek, SecureKeyState::kDefaultAndMore);
  EXPECT_EQ(present->pk, SecureKeyState::kPresent);
}

TEST_F(ModuleHooks, AMalformedKeyVariableLeavesTheRatingAsItWas) {
  ASSERT_EQ(WriteVariable(u"PK", kGlobalVariableGuid, kNonVolatileBoot,
                          SignatureList(kUnknownType, 1, 48)),
            EFI_SUCCESS);
  SecureBootEvaluateKeyVars();
  EXPECT_FALSE(ReadVariable(SecureVarPresentVariable::kName, SecureVarPresentVariable::kGuid));
}

TEST_F(ModuleHooks, EveryBootOptionsSaveIsCounted) {
  constexpr EFI_GUID kCount = "81C76078-BFDE-4368-9790-570914C01A65"_guid;
  UpdateCountVarIncrement();
  UpdateCountVarIncrement();
  uint32_t attributes = 0;
  EXPECT_EQ(ReadVariableAs<uint32_t>(u"SetUpdateCountVar", kCount, &attributes), 2u);
  EXPECT_EQ(attributes, kNonVolatileRuntime);
}

TEST_F(ModuleHooks, TheSetupResetClearsOnlyItsOwnCmosFlag) {
  fake::Hardware().ports[0x73] = 0xFF;
  ExtCmosFlagClear();
  EXPECT_EQ(fake::Hardware().ports[0x72], 0x84u);
  EXPECT_EQ(fake::Hardware().ports[0x73], 0xFDu);
}

TEST_F(ModuleHooks, SwitchingTheCsmOnDropsTheFactoryOrdersMadeWithoutIt) {
  SetupVariable stored{};
  stored.csm_state = CsmMode::kDisabled;
  ASSERT_EQ(WriteVariable(SetupVariable::kName, SetupVariable::kGuid, SetupVariable::kAttributes,
                          AsBytes(stored)),
            EFI_SUCCESS);
  ASSERT_EQ(
      WriteVariable(kDefaultBootOrderName, kDefaultBootOrderGuid, kNonVolatileBoot, Bytes{1, 0}),
      EFI_SUCCESS);
  SetupServiceProtocol service{.GetCachedVariable = GetCachedSetup};
  ASSERT_EQ(InstallProtocol(&service), EFI_SUCCESS);
  cached_setup = stored;
  cached_setup.csm_setting = CsmMode::kEnabled;

  CsmSetupHookInit();
  SignalEventByGuid(SaveBeginEventGuid);

  EXPECT_EQ(cached_setup.csm_state, CsmMode::kEnabled);
  EXPECT_FALSE(ReadVariable(kDefaultBootOrderName, kDefaultBootOrderGuid))
      << "the state at setup entry comes from the stored Setup";
}

}  // namespace
