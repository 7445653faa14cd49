#include "engine/core/boot/boot_options.h"

#include <algorithm>
#include <utility>

#include "engine/core/boot/boot_manager.h"
#include "engine/core/boot/boot_menu.h"
#include "engine/core/boot/disks.h"
#include "engine/core/boot/hot_keys.h"
#include "engine/core/boot/legacy_order.h"
#include "engine/core/boot/numbered_variables.h"
#include "engine/core/boot/option_family.h"
#include "engine/core/lib/firmware.h"
#include "engine/core/post/boot_flow.h"
#include "engine/core/variables/damaged_variables.h"
#include "engine/core/variables/var_cache.h"
#include "platform/base/byte_reader.h"
#include "platform/vendor/list_variables.h"

namespace {

void AddOption(const OptionFamily& family, const NumberedVariable& variable) {
  const std::optional<Bytes> bytes = ReadVariable(variable.name.c_str(), kGlobalVariableGuid);
  if (!bytes) return;
  std::optional<LoadOption> option = ParseLoadOption(*bytes);
  if (!option) {
    VarReportDamaged(variable.name, "not a well-formed load option, so it is passed over");
    return;
  }
  BootOptionRecord& record = family.options.emplace_back();
  static_cast<LoadOption&>(record) = std::move(*option);
  record.number = variable.number;
  record.variable_name = variable.name;
}

void AddAllOptions(BootManager& boot, EFI_UNICODE_COLLATION_PROTOCOL& collation) {
  const std::vector<VariableName> variables = ListVariables();
  for (const OptionFamily& family : {boot.Boots(), boot.Drivers()}) {
    for (const NumberedVariable& variable :
         FindNumberedVariables(collation, variables, family.prefix)) {
      AddOption(family, variable);
    }
  }
  for (const NumberedVariable& key : FindNumberedVariables(collation, variables, kHotKeyPrefix)) {
    BootHotKeyAdd(key.name);
  }
}

void AddFirstOptionOnly(const OptionFamily& boots) {
  const OptionOrder order = boots.EditedOrder();
  if (order.empty()) return;
  AddOption(boots, {LoadOptionName(boots.prefix, order.front()), order.front()});
}

void AppendDiskSize(BootOptionRecord& option) {
  if (const std::optional<std::u16string> size = BootDeviceSizeText(option.device_path)) {
    option.description = WithoutTrailingBlanks(option.description) + *size;
  }
}

void ChooseDisabledMarker(const OptionFamily& family) {
  family.disabled_marker = UINT16_MAX;
  while (family.Find(family.disabled_marker)) --family.disabled_marker;
}

// An order that does not hold whole numbers, or names options that do not exist, was not left so
// by a boot manager; the rewrite below keeps what it can use of it.
void CheckStoredOrder(const OptionFamily& family, ByteView stored) {
  const OptionOrder order = ParseOptionOrder(stored);
  const bool names_missing = std::ranges::any_of(
      order, [&family](uint16_t number) { return family.Find(number) == nullptr; });
  if (stored.size() % sizeof(uint16_t) != 0) {
    VarReportDamaged(family.order_name, "not a list of option numbers; what it names is kept");
  } else if (names_missing) {
    VarReportDamaged(family.order_name, "names options that do not exist; they are left out");
  }
}

void RewriteOrder(const OptionFamily& family) {
  OptionOrder order;
  const auto add = [&order](const BootOptionRecord* option, bool active) {
    if (option && option->IsActive() == active && !OrderContains(order, option->number)) {
      order.push_back(option->number);
    }
  };
  const Bytes stored = ReadVariable(family.order_name, kGlobalVariableGuid).value_or(Bytes());
  CheckStoredOrder(family, stored);
  for (const uint16_t number : ParseOptionOrder(stored)) add(family.Find(number), true);
  for (const BootOptionRecord& option : family.options) add(&option, true);
  for (const BootOptionRecord& option : family.options) add(&option, false);
  family.MoveHiddenLast(order);
  // An order that is stored already is not stored again: each write costs the boot its time.
  if (std::ranges::equal(AsBytes(order), stored)) return;
  // When the store is full the old order stays, and the machine still boots by it.
  (void)WriteOptionOrder(family.order_name, order);
}

}  // namespace

std::optional<BbsDeviceType> BbsPathDeviceType(ByteView path) {
  constexpr uint16_t kKindMask = 0x7FFF;  // Early firmware set the top bit of a node's type.
  ByteReader node(path);
  if (NodeKind{static_cast<uint16_t>(node.U16Be() & kKindMask)} != NodeKind::kBbs)
    return std::nullopt;
  node.Skip(sizeof(EFI_DEVICE_PATH_PROTOCOL::Length));
  return node.Read<BbsDeviceType>();
}

EFI_STATUS BootEnumerateOptions() {
  BootManager& boot = EngineBootManager();
  for (const OptionFamily& family : {boot.Boots(), boot.Drivers()}) {
    family.options.clear();
    ChooseDisabledMarker(family);
  }
  boot.BootHotKeyList.clear();

  EFI_UNICODE_COLLATION_PROTOCOL* collation = nullptr;
  RETURN_IF_ERROR(LocateUnicodeCollation(&collation));

  const bool fast_boot = BootFlowRead() == BootFlow::kFastBoot;
  if (fast_boot) {
    AddFirstOptionOnly(boot.Boots());
  } else {
    AddAllOptions(boot, *collation);
  }
  for (BootOptionRecord& option : boot.BootOptionList) AppendDiskSize(option);
  ChooseDisabledMarker(boot.Boots());
  ChooseDisabledMarker(boot.Drivers());

  if (!fast_boot) {
    BootRebuildBootOrder();
    DriverRebuildDriverOrder();
  }
  return EFI_SUCCESS;
}

void BootRebuildBootOrder() {
  BootManager& boot = EngineBootManager();
  RewriteOrder(boot.Boots());
  BbsBuildDeviceGroups();
  VarCacheRefresh(EngineVarBootOrder);
  VarCacheRefresh(EngineVarLegacyDevOrder);
  PublishCount<BootManagerVariable>(boot.BootOptionList.size());
  PublishCount<BootNowCountVariable>(BootGetMenuEntryCount());
}

void DriverRebuildDriverOrder() {
  BootManager& boot = EngineBootManager();
  RewriteOrder(boot.Drivers());
  PublishCount<DriverManagerVariable>(boot.DriverOptionList.size());
  VarCacheRefresh(EngineVarDriverOrder);
}

BootOptionRecord* BootFindOption(uint16_t number) {
  return EngineBootManager().Boots().Find(number);
}

BootOptionRecord* DriverFindOption(uint16_t number) {
  return EngineBootManager().Drivers().Find(number);
}

std::u16string BootGetOptionName(const BootOptionRecord& option) {
  if (!option.IsLegacy()) return option.description;
  return BbsGetGroupDisplayName(option).value_or(option.description);
}

bool BootIsOptionDisabled(const BootOptionRecord& option, bool by_order_membership) {
  if (!by_order_membership) return !option.IsActive();
  return !OrderContains(EngineBootManager().Boots().EditedOrder(), option.number);
}
