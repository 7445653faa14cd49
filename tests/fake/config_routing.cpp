// Routes a configuration string, with a single header, to the driver whose path it names.
#include <algorithm>

#include "platform/base/byte_writer.h"
#include "platform/base/text.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/handles.h"
#include "tests/fake/faults.h"
#include "tests/fake/hii_database.h"
#include "tests/fake/internal.h"

namespace fake {
namespace {

using Protocol = EFI_HII_CONFIG_ROUTING_PROTOCOL;
using Text = std::u16string_view;

constexpr char kDigits[] = "0123456789abcdef";

// Takes `key` and the digits after it off the front of `text`, and gives the digits.
std::optional<Text> TakeField(Text& text, Text key) {
  if (!text.starts_with(key)) return std::nullopt;
  const Text digits = text.substr(key.size(), text.find(u'&', key.size()) - key.size());
  const auto is_digit = [](char16_t character) { return HexDigitValue(character) >= 0; };
  if (!std::all_of(digits.begin(), digits.end(), is_digit)) return std::nullopt;
  text.remove_prefix(key.size() + digits.size());
  return digits;
}

size_t Number(Text digits) {
  size_t number = 0;
  for (const char16_t digit : digits) number = number << 4 | HexDigitValue(digit);
  return number;
}

// Takes the header off the front of `text`, and gives its path.
std::optional<Bytes> TakeHeader(Text& text) {
  if (!TakeField(text, u"GUID=") || !TakeField(text, u"&NAME=")) return std::nullopt;
  const std::optional<Text> digits = TakeField(text, u"&PATH=");
  if (!digits) return std::nullopt;
  Bytes path;
  for (size_t i = 0; i < digits->size(); i += 2) path.push_back(Number(digits->substr(i, 2)));
  return path;
}

struct Range {
  size_t offset;
  size_t width;
};

std::optional<Range> TakeRange(Text& text) {
  const std::optional<Text> offset = TakeField(text, u"&OFFSET=");
  const std::optional<Text> width = TakeField(text, u"&WIDTH=");
  if (!offset || !width) return std::nullopt;
  return Range{Number(*offset), Number(*width)};
}

EFI_STATUS FindDriver(const char16_t* string, const char16_t** progress,
                      EFI_HII_CONFIG_ACCESS_PROTOCOL** driver) {
  if (!string || !progress) return EFI_INVALID_PARAMETER;
  *progress = string;
  Text text = string;
  const std::optional<Bytes> path = TakeHeader(text);
  if (!path) return EFI_INVALID_PARAMETER;
  for (const auto& [handle, list] : RegisteredLists()) {
    if (!list.driver || ToBytes(DevicePathOfHandle(list.driver)) != *path) continue;
    *driver = HandleProtocol<EFI_HII_CONFIG_ACCESS_PROTOCOL>(list.driver);
    if (*driver) return EFI_SUCCESS;
  }
  return EFI_NOT_FOUND;
}

EFI_STATUS ExtractConfig(Protocol*, const char16_t* request, const char16_t** progress,
                         char16_t** results) {
  RETURN_IF_ERROR(Enter(Call::kExtractConfig));
  EFI_HII_CONFIG_ACCESS_PROTOCOL* driver = nullptr;
  RETURN_IF_ERROR(FindDriver(request, progress, &driver));
  return driver->ExtractConfig(driver, request, progress, results);
}

EFI_STATUS RouteConfig(Protocol*, const char16_t* configuration, const char16_t** progress) {
  RETURN_IF_ERROR(Enter(Call::kRouteConfig));
  EFI_HII_CONFIG_ACCESS_PROTOCOL* driver = nullptr;
  RETURN_IF_ERROR(FindDriver(configuration, progress, &driver));
  return driver->RouteConfig(driver, configuration, progress);
}

EFI_STATUS BlockToConfig(Protocol*, const char16_t* request, const uint8_t* block, size_t size,
                         char16_t** configuration, const char16_t** progress) {
  if (!request || !block || !configuration || !progress) return EFI_INVALID_PARAMETER;
  *configuration = nullptr;
  *progress = request;
  Text text = request;
  if (!TakeHeader(text)) return EFI_INVALID_PARAMETER;
  // Both take a range of the request, from its start or from `progress` to what is left.
  // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage)
  std::u16string response(request, text.data());
  while (!text.empty()) {
    *progress = text.data();
    const std::optional<Range> range = TakeRange(text);
    if (!range) return EFI_INVALID_PARAMETER;
    if (!RangeFits(range->offset, range->width, size)) return EFI_DEVICE_ERROR;
    // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage)
    response.append(*progress, text.data()).append(u"&VALUE=");
    for (size_t i = range->offset + range->width; i-- > range->offset;) {
      response += kDigits[block[i] >> 4];
      response += kDigits[block[i] & 0xF];
    }
  }
  *progress = text.data();
  *configuration = static_cast<char16_t*>(NewPoolBlock(ByteWriter().Utf16z(response).View()));
  return EFI_SUCCESS;
}

// On success `*size` is the index of the last byte written, not a size.
EFI_STATUS ConfigToBlock(Protocol*, const char16_t* response, uint8_t* block, size_t* size,
                         const char16_t** progress) {
  if (!response || !size || !progress) return EFI_INVALID_PARAMETER;
  *progress = response;
  Text text = response;
  if (!TakeHeader(text)) return EFI_INVALID_PARAMETER;
  size_t end = 0;
  while (!text.empty()) {
    *progress = text.data();
    const std::optional<Range> range = TakeRange(text);
    std::optional<Text> digits = TakeField(text, u"&VALUE=");
    if (!range || !digits) return EFI_INVALID_PARAMETER;
    end = std::max(end, range->offset + range->width);
    if (!block || !RangeFits(range->offset, range->width, *size)) continue;
    for (size_t i = 0; i < range->width; ++i) {
      const size_t count = std::min<size_t>(digits->size(), 2);
      block[range->offset + i] = Number(digits->substr(digits->size() - count));
      digits->remove_suffix(count);
    }
  }
  *progress = text.data();
  if (end > *size) {
    *size = end;
    return EFI_BUFFER_TOO_SMALL;
  }
  *size = end - 1;
  return block ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
}

constexpr Protocol kProtocol = {
    .ExtractConfig = ExtractConfig,
    .ExportConfig = [](auto...) { return EFI_UNSUPPORTED; },
    .RouteConfig = RouteConfig,
    .BlockToConfig = BlockToConfig,
    .ConfigToBlock = ConfigToBlock,
    .GetAltConfig = [](auto...) { return EFI_UNSUPPORTED; },
};

}  // namespace

void InstallConfigRouting() { Publish(nullptr, Protocol::kGuid, &kProtocol); }

}  // namespace fake
