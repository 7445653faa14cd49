#include "board/boot/option_store.h"

#include <algorithm>
#include <optional>

#include "platform/base/text.h"
#include "platform/uefi/variables.h"

namespace board {
namespace {

constexpr std::u16string_view kBootPrefix = u"Boot";

std::vector<uint16_t> NumbersInUse(std::u16string_view prefix) {
  std::vector<uint16_t> numbers;
  for (const auto& [name, guid] : ListVariables()) {
    if (guid != kGlobalVariableGuid || !name.starts_with(prefix)) continue;
    uint16_t number = 0;
    for (const char16_t digit : name.substr(prefix.size())) {
      number = static_cast<uint16_t>(number * 16 + HexDigitValue(digit));
    }
    if (name == LoadOptionName(prefix, number)) numbers.push_back(number);
  }
  return numbers;
}

void RemoveHotKeys(uint16_t option) {
  constexpr std::u16string_view kKeyPrefix = u"Key";
  constexpr size_t kOptionNumberOffset = 8;
  for (const uint16_t number : NumbersInUse(kKeyPrefix)) {
    const std::u16string name = LoadOptionName(kKeyPrefix, number);
    const std::optional<Bytes> key = ReadVariable(name.c_str(), kGlobalVariableGuid);
    if (key && LoadAs<uint16_t>(*key, kOptionNumberOffset) == option) {
      DeleteVariable(name.c_str(), kGlobalVariableGuid);
    }
  }
}

EFI_STATUS AddBootOption(const LoadOption& option) {
  const std::vector<uint16_t> taken = NumbersInUse(kBootPrefix);
  OptionOrder order = ReadOptionOrder(kBootOrderName);
  uint16_t number = 0;
  while (OrderContains(taken, number) || OrderContains(order, number)) ++number;

  RETURN_IF_ERROR(WriteVariable(LoadOptionName(kBootPrefix, number).c_str(), kGlobalVariableGuid,
                                kNonVolatileRuntime, SerializeLoadOption(option)));
  order.push_back(number);
  return WriteOptionOrder(kBootOrderName, order);
}

}  // namespace

std::map<uint16_t, LoadOption> ReadAllOptions(std::u16string_view prefix) {
  std::map<uint16_t, LoadOption> options;
  for (const uint16_t number : NumbersInUse(prefix)) {
    if (auto option = ReadLoadOption(LoadOptionName(prefix, number))) options[number] = *option;
  }
  return options;
}

EFI_STATUS RemoveBootOptions(const OptionFilter& matches) {
  for (const auto& [number, option] : ReadAllOptions(kBootPrefix)) {
    if (!matches(option)) continue;
    OptionOrder order = ReadOptionOrder(kBootOrderName);
    std::erase(order, number);
    RETURN_IF_ERROR(WriteOptionOrder(kBootOrderName, order));
    RemoveHotKeys(number);
    RETURN_IF_ERROR(
        DeleteVariable(LoadOptionName(kBootPrefix, number).c_str(), kGlobalVariableGuid));
  }
  return EFI_SUCCESS;
}

EFI_STATUS KeepBootOptions(std::span<const LoadOption> wanted, const OptionFilter& ours) {
  RETURN_IF_ERROR(RemoveBootOptions([&](const LoadOption& option) {
    return ours(option) &&
           std::ranges::find(wanted, option.device_path, &LoadOption::device_path) == wanted.end();
  }));
  const std::map<uint16_t, LoadOption> present = ReadAllOptions(kBootPrefix);
  for (const LoadOption& option : wanted) {
    const auto has_path = [&](const auto& entry) {
      return entry.second.device_path == option.device_path;
    };
    if (std::ranges::none_of(present, has_path)) RETURN_IF_ERROR(AddBootOption(option));
  }
  return EFI_SUCCESS;
}

}  // namespace board
