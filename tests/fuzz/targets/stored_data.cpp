// What the boot manager and the defaults read from variables.

#include "board/nvram/nvar_writer.h"
#include "board/settings.h"
#include "engine/core/boot/boot_manager.h"
#include "engine/core/boot/boot_menu.h"
#include "engine/core/boot/legacy_order.h"
#include "engine/core/boot/order_save.h"
#include "engine/core/variables/nvar_store.h"
#include "engine/core/variables/var_cache.h"
#include "engine/core/variables/var_defaults.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/variables.h"
#include "tests/fuzz/target.h"
#include "tests/support/system.h"

namespace {

std::vector<Bytes> NvarSeeds() {
  board::NvarWriter store;
  (void)store.Add(u"One", kGlobalVariableGuid, Bytes{1, 2, 3});
  (void)store.Add(u"Two", kGlobalVariableGuid, Bytes{4});
  return {ToBytes(store.Image())};
}

void WalkNvar(ByteView input) {
  const NvarStore store = NvarStoreInit(input);
  for (auto record = NvarFirstRecord(store); record; record = NvarNextRecord(*record, store)) {
    ToBytes(NvarGetData(*record, store));
  }
  NvarFind(u"Two", kGlobalVariableGuid, store);
}

void StartWithLegacyBios() {
  board::settings.legacy_bios = true;
  StartSystem();
}

void Store(const char16_t* name, const EFI_GUID& guid, ByteView value) {
  (void)WriteVariable(name, guid, kNonVolatileRuntime, value);
}

// As a power-on, a look at the boot menu and a save would.
void UseBootOptions() {
  BootEnumerateOptions();
  (void)VarCacheLoad();
  for (uint16_t entry = 0; entry < BootGetMenuEntryCount(); ++entry) {
    BootGetMenuEntryName(entry, true);
    BootIsMenuEntryDisabled(entry, true);
  }
  for (const BootOptionRecord& option : EngineBootManager().BootOptionList) {
    if (option.IsLegacy()) BbsSetPrioritiesForBoot(option, ReadOptionOrder(kBootOrderName));
  }
  (void)BootSaveBootOrder();
  (void)BbsSaveLegacyDevOrder();
}

std::vector<Bytes> LoadOptionSeeds() {
  StartWithLegacyBios();
  return {*ReadVariable(u"Boot0000", kGlobalVariableGuid),
          SerializeLoadOption(
              {LOAD_OPTION_ACTIVE, u"File", DevicePathAppendFile({}, u"\\A.EFI"), {1, 2}})};
}

void UseLoadOption(ByteView input) {
  for (const char16_t* name : {u"Boot0010", u"Driver0010", u"Key0010", kBootOrderName})
    Store(name, kGlobalVariableGuid, input);
  UseBootOptions();
}

std::vector<Bytes> LegacyOrderSeeds() {
  StartWithLegacyBios();
  BootEnumerateOptions();
  return {*ReadVariable(kLegacyDevOrderName, kLegacyDevicesGuid)};
}

void UseLegacyOrder(ByteView input) {
  Store(kBootOrderName, kGlobalVariableGuid, AsBytes(OptionOrder{0, 1, 2}));
  Store(kLegacyDevOrderName, kLegacyDevicesGuid, input);
  Store(kDisabledDevsName, kDisabledDevsGuid, input);
  UseBootOptions();
  LegacyDevOrderMergeDefault(input);
}

const RegisterFuzzTarget nvar("nvar", {NvarSeeds, WalkNvar});
const RegisterFuzzTarget load_option("load_option", {LoadOptionSeeds, UseLoadOption});
const RegisterFuzzTarget legacy_order("legacy_order", {LegacyOrderSeeds, UseLegacyOrder});

}  // namespace
