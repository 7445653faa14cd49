#include "engine/core/boot/boot_manager.h"

#include "platform/uefi/load_option.h"

namespace {

BootManager boot_manager;

}  // namespace

OptionFamily BootManager::Boots() {
  return {
      .prefix = kBootOptionPrefix,
      .order_name = kBootOrderName,
      .order_variable = EngineVarBootOrder,
      .count_variable = EngineVarBootManager,
      .options = BootOptionList,
      .disabled_marker = BootDisabledMarker,
      .suppress_hidden = SuppressHiddenOptions,
  };
}

OptionFamily BootManager::Drivers() {
  return {
      .prefix = kDriverOptionPrefix,
      .order_name = kDriverOrderName,
      .order_variable = EngineVarDriverOrder,
      .count_variable = EngineVarDriverManager,
      .options = DriverOptionList,
      .disabled_marker = DriverDisabledMarker,
      .suppress_hidden = SuppressHiddenOptions,
  };
}

std::optional<OptionFamily> BootManager::FamilyOf(VarIndex order_variable) {
  if (order_variable == EngineVarBootOrder) return Boots();
  if (order_variable == EngineVarDriverOrder) return Drivers();
  return std::nullopt;
}

BootManager& EngineBootManager() { return boot_manager; }
