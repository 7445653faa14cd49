// The hook members of the firmware's other modules.

#include <gmock/gmock.h>

#include <cstring>

#include "engine/core/boot/boot_manager.h"
#include "engine/core/boot/boot_options.h"
#include "engine/core/boot/launch.h"
#include "engine/core/boot/order_save.h"
#include "engine/core/engine_state.h"
#include "engine/core/lib/device_paths.h"
#include "engine/core/lib/events.h"
#include "engine/core/modules/module_hooks.h"
#include "engine/core/modules/secure_boot_keys.h"
#include "engine/core/variables/setup_actions.h"
#include "engine/core/variables/var_cache.h"
#include "engine/front_end.h"
#include "platform/base/byte_writer.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/console.h"
#include "platform/uefi/protocols/legacy_bios.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/board_variables.h"
#include "platform/vendor/module_protocols.h"
#include "platform/vendor/post_variables.h"
#include "platform/vendor/setup_service.h"
#include "platform/vendor/setup_variable.h"
#include "tests/fake/hardware.h"
#include "tests/fake/machine.h"
#include "tests/support/system.h"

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

// The TPM driver's state, as its set-up policy and the PCRBitmap variable give it, on the running
// setup of the board. The interface registers read all ones: no TPM answers.
class TpmRefresh : public SystemInSetup {
 protected:
  static constexpr EFI_GUID kPcrBitmap = "70FFF0FF-A543-45B9-8BE3-1BDB90412080"_guid;
  static constexpr uint64_t kTpmInterface = 0xFED40000;

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SystemInSetup::SetUp());
    ASSERT_EQ(SetupServiceInstall(), EFI_SUCCESS);
    for (size_t i = 0; i < TpmSetupPolicyProtocol::kSize; ++i) {
      policy_.bytes[i] = static_cast<uint8_t>(0x40 + i);
    }
    policy_.bytes[24] = 0b1'0110;  // Active banks 1, 2 and 4.
    Bytes bitmap(20);
    bitmap[0] = 0b1'1001;  // Supported banks 0, 3 and 4.
    ASSERT_EQ(WriteVariable(u"PCRBitmap", kPcrBitmap, kNonVolatileBoot, bitmap), EFI_SUCCESS);
    fake::Hardware().memory[kTpmInterface] = 0xFF;
    EngineVarCache().SettingsModifiedFlag = false;
  }

  static SetupVariable Cached() { return VarCacheGet<SetupVariable>(EngineVarSetup); }

  TpmSetupPolicyProtocol policy_ = {};
};

TEST_F(TpmRefresh, LoadingTheDefaultsCopiesTheTpmStateAsAnEditOfTheCache) {
  HookLoadOptimalDefaults(EngineVarCache().VarCacheStdDefaults, /*confirm=*/false);
  EXPECT_FALSE(EngineVarCache().SettingsModifiedFlag) << "without the TPM driver nothing is edited";

  ASSERT_EQ(InstallProtocol(&policy_), EFI_SUCCESS);
  HookLoadOptimalDefaults(EngineVarCache().VarCacheStdDefaults, /*confirm=*/false);
  EXPECT_TRUE(EngineVarCache().SettingsModifiedFlag);
  EXPECT_EQ(Cached().tpm_20_device, 0x40 + 19);
  EXPECT_EQ(Cached().tpm_device_type, 0x40 + 23);
}

TEST_F(TpmRefresh, EveryCopiedByteLandsAtItsOffset) {
  SetupVariable before = Cached();
  before.tpm_support = 1;
  ASSERT_EQ(VarCacheSetValueQuiet(EngineVarSetup, 0, sizeof before, &before), EFI_SUCCESS);
  ASSERT_EQ(InstallProtocol(&policy_), EFI_SUCCESS);
  TpmSetupRefresh();

  const SetupVariable after = Cached();
  const auto* bytes = reinterpret_cast<const uint8_t*>(&after);
  const std::pair<size_t, size_t> copies[] = {
      {20, 19}, {17, 3},  {9, 4},   {16, 8},  {10, 9},  {11, 10},
      {12, 11}, {14, 12}, {15, 13}, {19, 14}, {25, 23},
  };
  for (const auto& [offset, from] : copies) {
    EXPECT_EQ(bytes[offset], policy_.bytes[from]) << "offset " << offset;
  }
  EXPECT_EQ(after.tpm_absent, 1);
  // Each bank's bit as it stands in its mask, but the last active bank as 0 or 1.
  EXPECT_THAT(after.tpm_supported_banks, testing::ElementsAre(1, 0, 0, 8, 16));
  EXPECT_THAT(after.tpm_active_banks, testing::ElementsAre(0, 2, 4, 0, 1));
  EXPECT_EQ(after.tpm_firmware, before.tpm_firmware) << "byte 13 is not the driver's";
  EXPECT_TRUE(EngineVarCache().SettingsModifiedFlag);

  // A TPM that answers, or a switched-off TPM support, is not absent.
  fake::Hardware().memory[kTpmInterface] = 0x00;
  TpmSetupRefresh();
  EXPECT_EQ(Cached().tpm_absent, 0);
  fake::Hardware().memory[kTpmInterface] = 0xFF;
  before.tpm_support = 0;
  ASSERT_EQ(VarCacheSetValueQuiet(EngineVarSetup, 0, sizeof before, &before), EFI_SUCCESS);
  TpmSetupRefresh();
  EXPECT_EQ(Cached().tpm_absent, 0);
}

// Drives on two buses; the command function notes what it was asked to do to which drive.
struct AtaBus : AtaBusProtocol {
  struct Sent {
    uintptr_t drive;
    uint8_t command, features, sector_count;
    bool operator==(const Sent&) const = default;
  };
  static inline std::vector<Sent> sent;

  static EFI_STATUS Record(AtaBusProtocol*, const Device& device, const Command& command) {
    sent.push_back({reinterpret_cast<uintptr_t>(device.context), command.command, command.features,
                    command.sector_count});
    return EFI_SUCCESS;
  }
};

TEST_F(ModuleHooks, OnlyDrivesThatPreserveTheirSettingsUnderASecurityLockAreToldToStop) {
  struct Drive {
    uint16_t capabilities, features, security;
  };
  constexpr uint16_t kPreserves = 1 << 6, kEnabled = 1 << 1, kLocked = 1 << 2;
  const Drive drives[] = {
      {0, kPreserves, kEnabled},            // 0: qualifies
      {0xFFFF, kPreserves, kEnabled},       // 1: reports no SATA capabilities
      {0, 0, kEnabled},                     // 2: does not preserve settings
      {0, kPreserves, 0},                   // 3: security off
      {0, kPreserves, kEnabled | kLocked},  // 4: locked
      {0, kPreserves, kEnabled},            // 5: qualifies, on the second bus
  };
  std::vector<std::array<uint16_t, 256>> identify(std::size(drives));
  std::vector<AtaBusProtocol::Device> devices;
  for (size_t i = 0; i < std::size(drives); ++i) {
    identify[i].fill(0);
    identify[i][76] = drives[i].capabilities;
    identify[i][78] = drives[i].features;
    identify[i][128] = drives[i].security;
    devices.push_back({identify[i].data(), reinterpret_cast<void*>(i)});
  }
  AtaBus first, second;
  first.device_count = 5;
  first.devices = devices.data();
  first.Execute = AtaBus::Record;
  second.device_count = 1;
  second.devices = devices.data() + 5;
  second.Execute = AtaBus::Record;
  ASSERT_EQ(InstallProtocol<AtaBusProtocol>(&first), EFI_SUCCESS);
  ASSERT_EQ(InstallProtocol<AtaBusProtocol>(&second), EFI_SUCCESS);
  AtaBus::sent.clear();

  AtaDisableSettingsPreservation();
  EXPECT_THAT(AtaBus::sent,
              testing::ElementsAre(AtaBus::Sent{0, 0xEF, 0x90, 6}, AtaBus::Sent{5, 0xEF, 0x90, 6}));
}

// The legacy region, as a buffer that the placing function fills from its start, in steps of the
// alignment that it is given.
struct LegacyRegion : LegacyRegionProtocol {
  struct Placed {
    Bytes data;
    uint32_t alignment;
  };
  static inline std::vector<Placed> placed;
  static inline std::array<uint8_t, 256> region;
  static inline size_t used = 0;

  LegacyRegion() {
    placed.clear();
    region.fill(0);
    used = 0;
    Place = [](const void* data, uint32_t alignment, uint32_t length, void** address) {
      const auto* bytes = static_cast<const uint8_t*>(data);
      placed.push_back({Bytes(bytes, bytes + length), alignment});
      std::memcpy(region.data() + used, data, length);
      *address = region.data() + used;
      used += (length + alignment - 1) / alignment * alignment;
      return EFI_SUCCESS;
    };
  }
};

class LegacyTables : public ModuleHooks {
 protected:
  static constexpr EFI_GUID kAcpi20 = "8868E871-E4F1-11D3-BC22-0080C73C8881"_guid;
  static constexpr EFI_GUID kAcpi10 = "EB9D2D30-2D88-11D3-9A16-0090273FC14D"_guid;
  static constexpr EFI_GUID kSmbios = "EB9D2D31-2D88-11D3-9A16-0090273FC14D"_guid;

  LegacyTables() {
    acpi20_.fill(0x20);
    acpi10_.fill(0x10);
    smbios_.fill(0x5B);
  }

  void StoreCsmState(CsmMode state) {
    SetupVariable setup{};
    setup.csm_state = state;
    ASSERT_EQ(WriteVariable(SetupVariable::kName, SetupVariable::kGuid, SetupVariable::kAttributes,
                            AsBytes(setup)),
              EFI_SUCCESS);
  }

  std::array<uint8_t, 36> acpi20_, acpi10_;
  std::array<uint8_t, 31> smbios_;
  LegacyRegion region_;
};

TEST_F(LegacyTables, AnEfiBootLeavesCopiesOfTheRootPointerAMarkerAndSmbiosInTheRegion) {
  LegacyRegionCopyTables();  // Neither ACPI table nor region: nothing.
  ASSERT_EQ(LibBootServices->InstallConfigurationTable(&kAcpi10, acpi10_.data()), EFI_SUCCESS);
  LegacyRegionCopyTables();
  EXPECT_TRUE(LegacyRegion::placed.empty());

  ASSERT_EQ(InstallProtocol(&region_), EFI_SUCCESS);
  ASSERT_EQ(LibBootServices->InstallConfigurationTable(&kAcpi20, acpi20_.data()), EFI_SUCCESS);
  ASSERT_EQ(LibBootServices->InstallConfigurationTable(&kSmbios, smbios_.data()), EFI_SUCCESS);
  LegacyRegionCopyTables();
  ASSERT_EQ(LegacyRegion::placed.size(), 3u);
  EXPECT_EQ(LegacyRegion::placed[0].data, ToBytes(acpi20_)) << "ACPI 2.0 goes before 1.0";
  EXPECT_EQ(LegacyRegion::placed[1].data, (Bytes{'I', 'F', 'E', '$', 0}));
  EXPECT_EQ(LegacyRegion::placed[2].data, ToBytes(smbios_));
  for (const auto& copy : LegacyRegion::placed) EXPECT_EQ(copy.alignment, 16u);
}

TEST_F(LegacyTables, TheExitFlagKeepsTheRegionAsItIs) {
  ASSERT_EQ(InstallProtocol(&region_), EFI_SUCCESS);
  ASSERT_EQ(LibBootServices->InstallConfigurationTable(&kAcpi10, acpi10_.data()), EFI_SUCCESS);
  ASSERT_EQ(WriteVariable(u"Exitflag", LegacyRegionProtocol::kGuid, kVolatileBoot, Bytes{1}),
            EFI_SUCCESS);
  LegacyRegionCopyTables();
  EXPECT_TRUE(LegacyRegion::placed.empty());
}

TEST_F(LegacyTables, ALegacyBootWithTheCsmOnWipesTheRootPointerCopyThroughOpenedMtrrs) {
  constexpr uint32_t kSyscfg = 0xC0010010;
  constexpr uint64_t kSyscfgBefore = 0x0F00;
  constexpr uint64_t kOpened = kSyscfgBefore | (1ull << 18) | (1ull << 19);
  constexpr uint64_t kReadWrite = 0x1818181818181818;
  ASSERT_EQ(InstallProtocol(&region_), EFI_SUCCESS);
  ASSERT_EQ(LibBootServices->InstallConfigurationTable(&kAcpi10, acpi10_.data()), EFI_SUCCESS);
  fake::Hardware().msrs[kSyscfg] = kSyscfgBefore;
  for (uint32_t msr = 0x26C; msr <= 0x26F; ++msr) fake::Hardware().msrs[msr] = msr;
  const std::span<const uint8_t> copy(LegacyRegion::region.data(), 36);

  StoreCsmState(CsmMode::kDisabled);
  LegacyRegionCopyTables();
  LegacyRegionClearCopy();
  EXPECT_EQ(ToBytes(copy), ToBytes(acpi10_)) << "the CSM is off";
  EXPECT_TRUE(fake::Hardware().writes.empty());

  StoreCsmState(CsmMode::kEnabled);
  LegacyRegionClearCopy();
  EXPECT_EQ(ToBytes(copy), Bytes(36, 0));
  EXPECT_EQ(LegacyRegion::region[48], 'I') << "only the root pointer goes";
  using W = fake::RegisterWrite;
  constexpr auto kMsr = AddressSpace::kMsr;
  EXPECT_THAT(fake::Hardware().writes,
              testing::ElementsAre(W{kMsr, kSyscfg, kOpened}, W{kMsr, 0x26C, kReadWrite},
                                   W{kMsr, 0x26D, kReadWrite}, W{kMsr, 0x26E, kReadWrite},
                                   W{kMsr, 0x26F, kReadWrite}, W{kMsr, 0x26C, 0x26C},
                                   W{kMsr, 0x26D, 0x26D}, W{kMsr, 0x26E, 0x26E},
                                   W{kMsr, 0x26F, 0x26F}, W{kMsr, kSyscfg, kSyscfgBefore}));
}

// The OS loader module asks for its boot manager in the folder "Vendor".
struct OsLoader : OsLoaderProtocol {
  static inline uint8_t enabled = 1;
  static inline bool wanted = true;
  static inline size_t setup_entries = 0;

  OsLoader() {
    enabled = 1;
    wanted = true;
    setup_entries = 0;
    SetupEntered = [] { ++setup_entries; };
    RedirectWanted = [] { return wanted; };
    GetRedirect = [](Redirect* redirect) {
      redirect->enabled = enabled;
      std::u16string_view(u"Vendor").copy(redirect->folder, std::size(redirect->folder));
      return EFI_SUCCESS;
    };
  }
};

TEST_F(ModuleHooks, TheOsLoaderRedirectStartsTheBootManagerOfEachFixedDiskThatHasIt) {
  constexpr std::u16string_view kLoader = u"EFI\\Vendor\\Boot\\bootmgfw.efi";
  fake::FileSystem& fixed = fake::AddFileSystem(fake::PciPath(5)).AddFile(kLoader, Bytes{1});
  fake::AddFileSystem(fake::PciPath(6), /*removable=*/true).AddFile(kLoader, Bytes{1});
  fake::AddFileSystem(fake::PciPath(7)).AddFile(u"EFI\\Other\\Boot\\bootmgfw.efi", Bytes{1});
  const Bytes path = DevicePathForFile(fixed.handle, kLoader);
  fake::AddImage(path);
  OsLoader loader;

  OsLoaderRedirect();  // Without the module.
  ASSERT_EQ(InstallProtocol(&loader), EFI_SUCCESS);
  OsLoader::enabled = 0;
  OsLoaderRedirect();
  OsLoader::enabled = 1;
  OsLoader::wanted = false;
  OsLoaderRedirect();
  EXPECT_TRUE(fake::LoadAttempts().empty());

  OsLoader::wanted = true;
  const size_t signals = fake::InstallCount(BootImageStartEventGuid);
  OsLoaderRedirect();
  EXPECT_THAT(fake::LoadAttempts(), testing::ElementsAre(path));
  ASSERT_EQ(fake::StartedImages().size(), 1u);
  EXPECT_EQ(fake::StartedImages()[0].path, path);
  EXPECT_EQ(fake::InstallCount(BootImageStartEventGuid), signals + 1);

  OsLoaderSetupNotify();
  EXPECT_EQ(OsLoader::setup_entries, 1u);
}

TEST_F(ModuleHooks, APendingResetIsPerformedOnceWithItsOwnType) {
  static uint8_t data[2] = {};
  static PendingResetProtocol pending = {data};
  EXPECT_EQ(fake::Run([] { PendingResetPerform(); }), fake::Outcome::kReturned);
  ASSERT_EQ(InstallProtocol(&pending), EFI_SUCCESS);
  data[1] = EfiResetShutdown;
  EXPECT_EQ(fake::Run([] { PendingResetPerform(); }), fake::Outcome::kReturned) << "none is due";

  data[0] = 1;
  EXPECT_EQ(fake::Run([] { PendingResetPerform(); }), fake::Outcome::kReset);
  EXPECT_THAT(fake::Resets(), testing::ElementsAre(EfiResetShutdown));
  EXPECT_EQ(data[0], 0) << "the next start must not reset again";
}

// Listeners of the console-ready group count its signals.
class ConsoleReady : public ModuleHooks {
 protected:
  static constexpr EFI_GUID kGroup = "1BB13967-8B24-411B-9828-18D285A9CC4D"_guid;
  static inline size_t signals = 0;

  ConsoleReady() {
    signals = 0;
    EXPECT_EQ(LibBootServices->CreateEventEx(
                  EVT_NOTIFY_SIGNAL, TPL_CALLBACK, [](EFI_EVENT, void*) { ++signals; }, nullptr,
                  &kGroup, &listener_),
              EFI_SUCCESS);
  }

  EFI_EVENT listener_ = nullptr;
};

TEST_F(ConsoleReady, ASignalGoesOutAtOnceWhenTheConsoleInputIsThere) {
  const size_t events = fake::OpenEventCount();
  ConInReadySignal();
  EXPECT_EQ(signals, 1u);
  EXPECT_EQ(fake::OpenEventCount(), events) << "the signalling event is closed again";
}

TEST_F(ConsoleReady, WithoutConsoleInputTheSignalWaitsForItsArrivalAndGoesOutOnce) {
  EFI_SIMPLE_TEXT_INPUT_PROTOCOL* const console = LibSystemTable->ConIn;
  EXPECT_EQ(LibBootServices->UninstallProtocolInterface(
                LibSystemTable->ConsoleInHandle, &EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid, console),
            EFI_SUCCESS);
  LibSystemTable->ConIn = nullptr;
  ConInReadySignal();
  ConInReadySignal();  // Waits once, however often it is asked.
  EXPECT_EQ(signals, 0u);

  EXPECT_EQ(InstallProtocol(console), EFI_SUCCESS);
  EXPECT_EQ(signals, 1u);
  EXPECT_EQ(InstallProtocol(console), EFI_SUCCESS);
  EXPECT_EQ(signals, 1u);
}

// A legacy BIOS that counts the boots it is asked for.
struct LegacyBios : EFI_LEGACY_BIOS_PROTOCOL {
  static constexpr size_t kPathSize = 14;  // Of the test's paths: a BBS node and the end.
  static inline std::vector<Bytes> booted;
  static inline EFI_STATUS bbs_status = EFI_SUCCESS;

  LegacyBios() {
    booted.clear();
    bbs_status = EFI_SUCCESS;
    GetBbsInfo = [](auto*, uint16_t* hdd_count, HDD_INFO**, uint16_t* bbs_count, BBS_TABLE**) {
      *hdd_count = *bbs_count = 0;
      return bbs_status;
    };
    LegacyBoot = [](auto*, const EFI_DEVICE_PATH_PROTOCOL* path, uint32_t, void*) {
      const auto* bytes = reinterpret_cast<const uint8_t*>(path);
      booted.emplace_back(bytes, bytes + kPathSize);
      return EFI_SUCCESS;
    };
  }
};

TEST_F(ModuleHooks, AFailedLegacyBootTriesTheRestOfItsGroup) {
  const Bytes bbs_path = {0x05, 0x01, 0x0A, 0x00, 0x02, 0x00, 0x00,
                          0x00, 0x00, 0x00, 0x7F, 0xFF, 0x04, 0x00};
  LegacyBios bios;
  ASSERT_EQ(InstallProtocol(&bios), EFI_SUCCESS);
  BootOptionRecord group;
  group.number = 3;
  group.device_path = bbs_path;
  group.devices = {{0, u"first"}, {1, u"second"}, {2, u"third"}};
  BootOptionRecord single = group;
  single.number = 4;
  single.devices.resize(1);
  BootOptionRecord uefi = group;
  uefi.number = 5;
  uefi.device_path = fake::PciPath(1);
  EngineBootManager().BootOptionList = {group, single, uefi};

  struct Case {
    uint16_t current;
    EFI_STATUS bbs_status;
    size_t boots;
  };
  for (const Case test :
       {Case{3, EFI_SUCCESS, 2}, Case{3, EFI_NOT_FOUND, 0}, Case{4, EFI_SUCCESS, 0},
        Case{5, EFI_SUCCESS, 0}, Case{9, EFI_SUCCESS, 0}}) {
    ASSERT_EQ(
        WriteVariable(u"BootCurrent", kGlobalVariableGuid, kVolatileRuntime, AsBytes(test.current)),
        EFI_SUCCESS);
    LegacyBios::booted.clear();
    LegacyBios::bbs_status = test.bbs_status;
    LegacyBootRetryGroup();
    EXPECT_EQ(LegacyBios::booted.size(), test.boots) << "Boot" << test.current;
    for (const Bytes& path : LegacyBios::booted) EXPECT_EQ(path, bbs_path);
  }
  EngineBootManager().BootOptionList.clear();
}

}  // namespace
