#include "platform/uefi/load_option.h"

#include <algorithm>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/variables.h"

std::optional<LoadOption> ParseLoadOption(ByteView bytes) {
  ByteReader in(bytes);
  const auto head = in.Read<EFI_LOAD_OPTION>();
  LoadOption option;
  option.attributes = head.Attributes;
  option.description = in.Utf16z();
  option.device_path = ToBytes(in.Bytes(head.FilePathListLength));
  if (!in.Ok() || !DevicePathIsWellFormed(option.device_path)) return std::nullopt;
  option.optional_data = ToBytes(in.Rest());
  return option;
}

Bytes SerializeLoadOption(const LoadOption& option) {
  const EFI_LOAD_OPTION head = {
      .Attributes = option.attributes,
      .FilePathListLength = static_cast<uint16_t>(option.device_path.size()),
  };
  return ByteWriter()
      .Append(AsBytes(head))
      .Utf16z(option.description)
      .Append(option.device_path)
      .Append(option.optional_data)
      .Take();
}

std::u16string LoadOptionName(std::u16string_view prefix, uint16_t number) {
  std::u16string name(prefix);
  for (const int shift : {12, 8, 4, 0}) name.push_back(u"0123456789ABCDEF"[number >> shift & 0xF]);
  return name;
}

std::optional<LoadOption> ReadLoadOption(const std::u16string& name) {
  const std::optional<Bytes> bytes = ReadVariable(name.c_str(), kGlobalVariableGuid);
  return bytes ? ParseLoadOption(*bytes) : std::nullopt;
}

OptionOrder ParseOptionOrder(ByteView bytes) {
  ByteReader in(bytes);
  OptionOrder order(bytes.size() / sizeof(uint16_t));
  for (uint16_t& number : order) number = in.U16();
  return order;
}

OptionOrder ReadOptionOrder(const char16_t* name) {
  return ParseOptionOrder(ReadVariable(name, kGlobalVariableGuid).value_or(Bytes()));
}

EFI_STATUS WriteOptionOrder(const char16_t* name, std::span<const uint16_t> order) {
  if (order.empty()) return DeleteVariable(name, kGlobalVariableGuid);
  return WriteVariable(name, kGlobalVariableGuid, kNonVolatileRuntime, AsBytes(order));
}

bool OrderContains(std::span<const uint16_t> order, uint16_t number) {
  return std::ranges::find(order, number) != order.end();
}
