#include "engine/core/boot/hot_keys.h"

#include <optional>

#include "engine/core/boot/boot_manager.h"
#include "engine/core/boot/numbered_variables.h"
#include "engine/core/boot/option_family.h"
#include "engine/core/lib/firmware.h"
#include "engine/core/lib/key_shift.h"
#include "engine/core/variables/damaged_variables.h"
#include "platform/base/byte_reader.h"
#include "platform/uefi/load_option.h"
#include "platform/uefi/protocols/console.h"

namespace {

constexpr int kKeyCountShift = 30;

// A key option names a modifier without saying on which side of the keyboard it is.
struct Modifier {
  uint32_t key_data_bit;
  uint32_t shift_state;
};

constexpr Modifier kModifiers[] = {
    {1 << 8, 0x003},   // Shift
    {1 << 9, 0x00C},   // Control
    {1 << 10, 0x030},  // Alt
    {1 << 11, 0x0C0},  // Logo
    {1 << 12, 0x100},  // Menu
    {1 << 13, 0x200},  // SysReq
};

std::optional<BootHotKeyRecord> ParseKeyOption(ByteView bytes) {
  ByteReader in(bytes);
  const auto option = in.Read<EFI_KEY_OPTION>();
  BootHotKeyRecord key = {
      .shift_state = EFI_SHIFT_STATE_VALID,
      .option_number = option.BootOption,
      .option_crc = option.BootOptionCrc,
  };
  for (const Modifier& modifier : kModifiers) {
    if (option.KeyData & modifier.key_data_bit) key.shift_state |= modifier.shift_state;
  }
  for (uint32_t i = 0; i < option.KeyData >> kKeyCountShift; ++i) {
    const auto input = in.Read<EFI_INPUT_KEY>();
    key.scan_code |= input.ScanCode;
    key.unicode_char |= input.UnicodeChar;
  }
  return in.Ok() ? std::optional(key) : std::nullopt;
}

// 0 when there is no such option.
uint32_t BootOptionCrc(uint16_t number) {
  const std::u16string name = LoadOptionName(kBootOptionPrefix, number);
  uint32_t crc = 0;
  if (const std::optional<Bytes> option = ReadVariable(name.c_str(), kGlobalVariableGuid)) {
    LibBootServices->CalculateCrc32(option->data(), option->size(), &crc);
  }
  return crc;
}

void AnnounceHotKeySupport() {
  constexpr char16_t kName[] = u"BootOptionSupport";
  constexpr uint32_t EFI_BOOT_OPTION_SUPPORT_KEY = 0x1;

  uint32_t attributes = 0;
  const std::optional<uint32_t> old =
      ReadVariableAs<uint32_t>(kName, kGlobalVariableGuid, &attributes);
  // Writing back what is stored would change nothing and cost the boot its time.
  if (old && (*old & EFI_BOOT_OPTION_SUPPORT_KEY)) return;
  const uint32_t support = old.value_or(0) | EFI_BOOT_OPTION_SUPPORT_KEY;
  // The keys work even where the platform has locked the announcement.
  (void)WriteVariable(kName, kGlobalVariableGuid, old ? attributes : kVolatileRuntime,
                      AsBytes(support));
}

}  // namespace

void BootHotKeysLoad() {
  EngineBootManager().BootHotKeyList.clear();
  AnnounceHotKeySupport();
  EFI_UNICODE_COLLATION_PROTOCOL* collation = nullptr;
  if (EFI_ERROR(LocateUnicodeCollation(&collation))) return;
  for (const NumberedVariable& key :
       FindNumberedVariables(*collation, ListVariables(), kHotKeyPrefix)) {
    BootHotKeyAdd(key.name);
  }
}

void BootHotKeyAdd(const std::u16string& variable_name) {
  const std::optional<Bytes> bytes = ReadVariable(variable_name.c_str(), kGlobalVariableGuid);
  if (!bytes) return;
  const std::optional<BootHotKeyRecord> key = ParseKeyOption(*bytes);
  if (!key) {
    VarReportDamaged(variable_name, "not a well-formed key option, so it is passed over");
    return;
  }
  if (key->option_crc != 0 && key->option_crc == BootOptionCrc(key->option_number)) {
    EngineBootManager().BootHotKeyList.push_back(*key);
  }
}

const BootHotKeyRecord* BootHotKeyFind(const ActionKeyData& key) {
  for (const BootHotKeyRecord& record : EngineBootManager().BootHotKeyList) {
    if (record.scan_code == key.scan_code && record.unicode_char == key.unicode_char &&
        KeyShiftStateMatches(key.shift_state, record.shift_state)) {
      return &record;
    }
  }
  return nullptr;
}
