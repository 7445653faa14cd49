#include "engine/core/hii/config_access.h"

#include <algorithm>

#include "engine/core/hii/config_hex.h"
#include "engine/core/hii/hii_protocols.h"
#include "engine/core/lib/firmware.h"
#include "engine/core/lib/print.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/owners.h"
#include "platform/uefi/variables.h"

namespace {

using Text = std::u16string_view;

constexpr size_t kMaxNameLength = 80;

// BlockToConfig insists on a header, but does not read it.
constexpr Text kBlankHeader = u"GUID=00000000000000000000000000000000&NAME=0000&PATH=00&";

struct StoreHeader {
  EFI_GUID guid = {};
  std::u16string name;
  Bytes path;
};

// Takes `key` and the digits after it off the front of `text`, and gives the digits.
std::optional<Text> TakeField(Text& text, Text key) {
  if (!text.starts_with(key)) return std::nullopt;
  const Text digits = ConfigHexDigits(text.substr(key.size()));
  text.remove_prefix(key.size() + digits.size());
  return digits;
}

// Leaves `text` behind the header, or where it stopped making sense.
std::optional<StoreHeader> TakeHeader(Text& text) {
  const Bytes guid = ConfigHexToBytes(TakeField(text, u"GUID=").value_or(u""));
  if (guid.size() != sizeof(EFI_GUID)) return std::nullopt;
  const std::u16string name = ConfigHexToWideName(TakeField(text, u"&NAME=").value_or(u""));
  if (name.empty() || name.size() > kMaxNameLength) return std::nullopt;
  const std::optional<Text> path = TakeField(text, u"&PATH=");
  if (!path) return std::nullopt;
  // The size of `guid` was checked above.
  // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
  return StoreHeader{*LoadAs<EFI_GUID>(guid), name, ConfigHexToBytes(*path)};
}

bool DeviceExists(ByteView path) {
  if (!DevicePathIsWellFormed(path)) return false;
  const auto type = static_cast<NodeType>(path[0]);
  if ((type < NodeType::kHardware || type > NodeType::kBbs) && type != NodeType::kEnd) return false;
  const EFI_DEVICE_PATH_PROTOCOL* rest = AsDevicePath(path);
  EFI_HANDLE device = nullptr;
  return !EFI_ERROR(
      LibBootServices->LocateDevicePath(&EFI_DEVICE_PATH_PROTOCOL::kGuid, &rest, &device));
}

EFI_STATUS BlockToConfig(const char16_t* request, ByteView block, char16_t** configuration) {
  RETURN_IF_ERROR(HiiLocateProtocols());
  if (!EngineHii().EngineHiiConfigRouting) return EFI_NOT_FOUND;
  const char16_t* progress = nullptr;
  return EngineHii().EngineHiiConfigRouting->BlockToConfig(EngineHii().EngineHiiConfigRouting,
                                                           request, block.data(), block.size(),
                                                           configuration, &progress);
}

// Grows `block` as far as the configuration reaches.
EFI_STATUS ConfigToBlock(const char16_t* configuration, Bytes& block, const char16_t** progress) {
  RETURN_IF_ERROR(HiiLocateProtocols());
  if (!EngineHii().EngineHiiConfigRouting) return EFI_NOT_FOUND;
  block.resize(std::max<size_t>(block.size(), 1));
  while (true) {
    size_t size = block.size();
    const EFI_STATUS status = EngineHii().EngineHiiConfigRouting->ConfigToBlock(
        EngineHii().EngineHiiConfigRouting, configuration, block.data(), &size, progress);
    const bool too_small = status == EFI_BUFFER_TOO_SMALL || status == EFI_DEVICE_ERROR;
    if (!too_small || size <= block.size()) return status;
    if (!TryResize(block, size)) return EFI_OUT_OF_RESOURCES;
  }
}

std::u16string WithoutValues(Text configuration) {
  std::u16string request;
  while (!configuration.empty()) {
    if (TakeField(configuration, u"&VALUE=")) continue;
    request += configuration.front();
    configuration.remove_prefix(1);
  }
  return request;
}

}  // namespace

EFI_STATUS LibBrowserSetVarData(ByteView data, const EFI_GUID& guid, const char16_t* name) {
  auto* browser = LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>();
  if (!browser) return EFI_NOT_FOUND;

  // What the browser holds says which ranges there are to fill.
  size_t size = 0;
  const EFI_STATUS status = browser->BrowserCallback(browser, &size, nullptr, true, &guid, name);
  if (status != EFI_BUFFER_TOO_SMALL) return status;
  std::u16string current;
  if (!TryResize(current, size / sizeof(char16_t) + 1)) return EFI_OUT_OF_RESOURCES;
  RETURN_IF_ERROR(browser->BrowserCallback(browser, &size, current.data(), true, &guid, name));

  const std::u16string request = std::u16string(kBlankHeader) + WithoutValues(current.c_str());
  char16_t* configuration = nullptr;
  RETURN_IF_ERROR(BlockToConfig(request.c_str(), data, &configuration));
  const PoolPtr<char16_t> owner(configuration);
  size = (Text(configuration).size() + 1) * sizeof(char16_t);
  return browser->BrowserCallback(browser, &size, configuration, false, &guid, name);
}

EFI_STATUS LibGenericExtractConfig(EFI_HII_CONFIG_ACCESS_PROTOCOL*, const char16_t* request,
                                   const char16_t** progress, char16_t** results) {
  if (!progress || !results) return EFI_INVALID_PARAMETER;
  *progress = request;
  if (!request) return EFI_INVALID_PARAMETER;
  Text rest = request;
  const std::optional<StoreHeader> header = TakeHeader(rest);
  if (!header || !(rest.empty() || rest.starts_with(u"&OFFSET="))) {
    *progress = rest.data();
    return EFI_INVALID_PARAMETER;
  }

  Bytes value;
  RETURN_IF_ERROR(LibGetVariableAlloc(header->name.c_str(), header->guid, nullptr, value));
  std::u16string complete = request;
  if (rest.empty()) complete += LibFormat(u"&OFFSET=0&WIDTH=%x", value.size());
  RETURN_IF_ERROR(BlockToConfig(complete.c_str(), value, results));
  *progress = rest.data() + rest.size();
  return EFI_SUCCESS;
}

EFI_STATUS LibGenericRouteConfig(EFI_HII_CONFIG_ACCESS_PROTOCOL*, const char16_t* configuration,
                                 const char16_t** progress) {
  if (!progress) return EFI_INVALID_PARAMETER;
  *progress = configuration;
  if (!configuration) return EFI_INVALID_PARAMETER;
  Text rest = configuration;
  const std::optional<StoreHeader> header = TakeHeader(rest);
  if (!header || rest.empty()) {
    *progress = rest.data();
    return EFI_INVALID_PARAMETER;
  }
  if (!DeviceExists(header->path)) return EFI_NOT_FOUND;

  Bytes value;
  uint32_t attributes = kNonVolatileBoot;
  const char16_t* name = header->name.c_str();
  const EFI_STATUS status = LibGetVariableAlloc(name, header->guid, &attributes, value);
  if (status != EFI_NOT_FOUND) RETURN_IF_ERROR(status);
  RETURN_IF_ERROR(ConfigToBlock(configuration, value, progress));
  return WriteVariable(name, header->guid, attributes, value);
}

constinit const EFI_HII_CONFIG_ACCESS_PROTOCOL kGenericConfigAccess = {
    .ExtractConfig = LibGenericExtractConfig,
    .RouteConfig = LibGenericRouteConfig,
    .Callback = [](auto...) { return EFI_UNSUPPORTED; },
};
