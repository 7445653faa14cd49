#include "engine/core/boot/option_family.h"

#include <algorithm>
#include <utility>

#include "engine/core/variables/var_cache.h"

BootOptionRecord* OptionFamily::Find(uint16_t number) const {
  const auto option = std::ranges::find(options, number, &BootOptionRecord::number);
  return option != options.end() ? &*option : nullptr;
}

OptionOrder OptionFamily::EditedOrder() const {
  return ParseOptionOrder(VarGetCachedOrStored(order_variable));
}

OptionOrder OptionFamily::FitToOptions(OptionOrder order) const {
  std::erase_if(order, [this](uint16_t number) { return !Find(number); });
  for (const BootOptionRecord& option : options) {
    if (!OrderContains(order, option.number)) order.push_back(option.number);
  }
  return order;
}

void OptionFamily::MoveHiddenLast(OptionOrder& order) const {
  const auto is_suppressed = [this](uint16_t number) {
    const BootOptionRecord* option = Find(number);
    return option && IsSuppressed(*option);
  };
  for (auto position = order.begin(); position != order.end(); ++position) {
    const auto visible = std::find_if_not(position, order.end(), is_suppressed);
    if (visible == order.end()) return;
    std::swap(*position, *visible);
  }
}
