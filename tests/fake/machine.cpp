#include "tests/fake/machine.h"

#include <fnmatch.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/base/text.h"
#include "platform/uefi/hob.h"
#include "platform/uefi/protocols/unicode_collation.h"
#include "tests/fake/internal.h"

namespace fake {
namespace {

constexpr uint32_t kUefiRevision = 2 << 16 | 70;

struct Tables {
  EFI_SYSTEM_TABLE system = {};
  EFI_BOOT_SERVICES boot = {};
  EFI_RUNTIME_SERVICES runtime = {};
  std::vector<EFI_CONFIGURATION_TABLE> configuration;
  EFI_UNICODE_COLLATION_PROTOCOL collation = {};
  struct {
    EFI_HOB_HANDOFF_INFO_TABLE handoff;
    EFI_HOB_GENERIC_HEADER end;
  } hobs = {};
};

EFI_STATUS InstallConfigurationTable(const EFI_GUID* guid, void* table) {
  auto& tables = Instance<Tables>();
  const size_t removed = std::erase_if(
      tables.configuration, [&](const auto& entry) { return entry.VendorGuid == *guid; });
  if (table) tables.configuration.push_back({*guid, table});
  tables.system.ConfigurationTable = tables.configuration.data();
  tables.system.NumberOfTableEntries = tables.configuration.size();
  return table || removed ? EFI_SUCCESS : EFI_NOT_FOUND;
}

void FillMiscellaneousServices(EFI_BOOT_SERVICES& boot) {
  boot.InstallConfigurationTable = InstallConfigurationTable;
  boot.Stall = [](size_t microseconds) {
    AdvanceUs(microseconds);
    return EFI_SUCCESS;
  };
  boot.SetWatchdogTimer = [](size_t, uint64_t, size_t, const char16_t*) {
    return Enter(Call::kSetWatchdogTimer);
  };
  boot.GetNextMonotonicCount = [](uint64_t* count) {
    static uint64_t next = 0;
    *count = next++;
    return EFI_SUCCESS;
  };
  boot.CalculateCrc32 = [](const void* data, size_t size, uint32_t* crc) {
    if (!data || size == 0 || !crc) return EFI_INVALID_PARAMETER;
    *crc = Crc32({static_cast<const uint8_t*>(data), size});
    return EFI_SUCCESS;
  };
  boot.CopyMem = [](void* to, const void* from, size_t size) { std::memmove(to, from, size); };
  boot.SetMem = [](void* buffer, size_t size, uint8_t value) { std::memset(buffer, value, size); };
}

void InstallCollation(EFI_UNICODE_COLLATION_PROTOCOL& collation) {
  using Self = EFI_UNICODE_COLLATION_PROTOCOL;
  collation.StriColl = [](Self*, const char16_t* a, const char16_t* b) -> int64_t {
    while (*a && ToAsciiUpper(*a) == ToAsciiUpper(*b)) ++a, ++b;
    return ToAsciiUpper(*a) - ToAsciiUpper(*b);
  };
  collation.StrUpr = [](Self*, char16_t* text) {
    for (; *text; ++text) *text = ToAsciiUpper(*text);
  };
  collation.StrLwr = [](Self*, char16_t* text) {
    for (; *text; ++text) *text += *text >= u'A' && *text <= u'Z' ? u'a' - u'A' : 0;
  };
  collation.MetaiMatch = [](Self*, const char16_t* text, const char16_t* pattern) {
    return fnmatch(Narrow(pattern).c_str(), Narrow(text).c_str(), FNM_CASEFOLD | FNM_NOESCAPE) == 0;
  };
  collation.SupportedLanguages = "en";
  Publish(nullptr, Self::kGuid, &collation);
}

void InstallHobList(Tables& tables) {
  tables.hobs.handoff.Header = {EFI_HOB_TYPE_HANDOFF, sizeof tables.hobs.handoff, 0};
  tables.hobs.end = {EFI_HOB_TYPE_END_OF_HOB_LIST, sizeof tables.hobs.end, 0};
  InstallConfigurationTable(&kHobListGuid, &tables.hobs);
}

void Start(const Equipment& equipment, bool keep_non_volatile) {
  Tables& tables = Instance<Tables>() = {};
  tables.system.Hdr = {0, kUefiRevision, sizeof tables.system, 0, 0};
  tables.boot.Hdr = {0, kUefiRevision, sizeof tables.boot, 0, 0};
  tables.runtime.Hdr = {0, kUefiRevision, sizeof tables.runtime, 0, 0};
  tables.system.FirmwareVendor = u"Fake";
  tables.system.BootServices = &tables.boot;
  tables.system.RuntimeServices = &tables.runtime;

  ResetFaults();
  ResetRuntime(tables.runtime, keep_non_volatile);
  ResetClock();
  ResetHardware();
  ResetMemory(tables.boot);
  ResetEvents(tables.boot);
  ResetHandles(tables.boot);
  ResetImages(tables.boot);
  FillMiscellaneousServices(tables.boot);
  BindServices(nullptr, &tables.system);
  gImageHandle = NewImageHandle();

  InstallHobList(tables);
  InstallCollation(tables.collation);
  InstallStatusCodes();
  if (equipment.hii) InstallHii();
  if (equipment.display) InstallDisplay();
  if (equipment.console) InstallConsole();
  if (equipment.keyboard) InstallKeyboard();
  ResetFaults();  // The calls that started the machine are not counted.
}

}  // namespace

void PowerOn(const Equipment& equipment) { Start(equipment, false); }
void Reboot(const Equipment& equipment) { Start(equipment, true); }

void Fatal(const char* what) {
  std::fprintf(stderr, "fake machine: %s\n", what);
  std::abort();
}

void* NewToken() {
  static uintptr_t last = 0x10000;
  return reinterpret_cast<void*>(last += 0x10);
}

EFI_STATUS CopyOut(ByteView data, size_t* size, void* buffer) {
  if (!size) return EFI_INVALID_PARAMETER;
  const bool fits = data.size() <= *size;
  *size = data.size();
  if (!fits) return EFI_BUFFER_TOO_SMALL;
  if (!buffer && !data.empty()) return EFI_INVALID_PARAMETER;
  std::copy(data.begin(), data.end(), static_cast<uint8_t*>(buffer));
  return EFI_SUCCESS;
}

uint32_t Crc32(ByteView data) {
  constexpr uint32_t kPolynomial = 0xEDB88320;
  uint32_t crc = ~0u;
  for (const uint8_t byte : data) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (crc & 1 ? kPolynomial : 0);
  }
  return ~crc;
}

}  // namespace fake
