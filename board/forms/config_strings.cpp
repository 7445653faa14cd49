#include "board/forms/config_strings.h"

#include <algorithm>
#include <string>

#include "platform/base/text.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/hii.h"
#include "platform/uefi/variables.h"

namespace board {
namespace {

std::u16string Hex(uint32_t value, int digits) {
  std::u16string text;
  while (digits-- > 0) text += u"0123456789abcdef"[value >> 4 * digits & 0xF];
  return text;
}

std::u16string Hex(ByteView bytes) {
  std::u16string text;
  for (const uint8_t byte : bytes) text += Hex(byte, 2);
  return text;
}

// A header as far as it tells one of a driver's stores from another.
std::u16string StorePrefix(const ConfigStore& store) {
  std::u16string prefix = u"GUID=" + Hex(AsBytes(store.guid)) + u"&NAME=";
  for (const char16_t c : std::u16string_view(store.name)) prefix += Hex(c, 4);
  return prefix + u"&PATH=";
}

bool IsForStore(const ConfigStore& store, std::u16string_view text) {
  const std::u16string prefix = StorePrefix(store);
  return std::ranges::equal(text.substr(0, prefix.size()), prefix, {}, ToAsciiUpper<char16_t>,
                            ToAsciiUpper<char16_t>);
}

Bytes ReadStore(const ConfigStore& store) {
  Bytes value = ReadVariable(store.name, store.guid).value_or(Bytes());
  value.resize(store.size);
  return value;
}

}  // namespace

EFI_STATUS ExtractStoreConfig(const ConfigStore& store, const char16_t* request,
                              const char16_t** progress, char16_t** results) {
  if (!progress || !results) return EFI_INVALID_PARAMETER;
  *progress = request;
  auto* routing = LocateProtocol<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  if (!routing || (request && !IsForStore(store, request))) return EFI_NOT_FOUND;

  std::u16string blocks = request ? request : StorePrefix(store) + Hex(store.device_path);
  const size_t own_length = request ? blocks.size() : 0;
  if (blocks.find(u"&OFFSET=") == blocks.npos) blocks += u"&OFFSET=0&WIDTH=" + Hex(store.size, 4);

  const Bytes value = ReadStore(store);
  const char16_t* reached = blocks.c_str();
  const EFI_STATUS status = routing->BlockToConfig(routing, blocks.c_str(), value.data(),
                                                   value.size(), results, &reached);
  if (request) *progress = request + std::min<size_t>(reached - blocks.c_str(), own_length);
  return status;
}

EFI_STATUS RouteStoreConfig(const ConfigStore& store, const char16_t* configuration,
                            const char16_t** progress) {
  if (!configuration || !progress) return EFI_INVALID_PARAMETER;
  *progress = configuration;
  auto* routing = LocateProtocol<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  if (!routing || !IsForStore(store, configuration)) return EFI_NOT_FOUND;

  Bytes value = ReadStore(store);
  size_t size = value.size();
  RETURN_IF_ERROR(routing->ConfigToBlock(routing, configuration, value.data(), &size, progress));
  return WriteVariable(store.name, store.guid, store.attributes, value);
}

}  // namespace board
