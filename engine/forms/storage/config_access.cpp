#include "engine/forms/storage/config_access.h"

#include "engine/core/engine_state.h"
#include "engine/core/hii/config_hex.h"
#include "engine/core/hii/hii_protocols.h"
#include "engine/core/lib/print.h"
#include "engine/forms/storage/driver_calls.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/owners.h"

namespace {

using Text = std::u16string_view;

// A network adapter's store that is never written back.
constexpr char16_t kUndiVariableName[] = u"UndiNVData";
constexpr EFI_GUID kUndiVariableGuid = "A31ABB16-C627-475B-988E-7EE0776740F3"_guid;

// Walks the "NAME=value" elements of a configuration string.
class ConfigReader {
 public:
  explicit ConfigReader(Text text) : rest_(text) {}

  bool AtEnd() const { return rest_.empty(); }

  // The value of the next element, if it has this name; the element is then passed.
  std::optional<Text> Take(Text name) {
    const Text element = rest_.substr(0, rest_.find(u'&'));
    if (!element.starts_with(name) || !element.substr(name.size()).starts_with(u'=')) {
      return std::nullopt;
    }
    Skip();
    return element.substr(name.size() + 1);
  }

  void Skip() {
    const size_t separator = rest_.find(u'&');
    rest_ = separator == Text::npos ? Text() : rest_.substr(separator + 1);
  }

  bool TakeHeader() { return Take(u"GUID") && Take(u"NAME") && Take(u"PATH"); }

 private:
  Text rest_;
};

// SIZE_MAX for a number that does not fit.
size_t ConfigHexToNumber(Text text) {
  Bytes bytes = ConfigHexToBufferLE(text);
  while (!bytes.empty() && bytes.back() == 0) bytes.pop_back();
  if (bytes.size() > sizeof(size_t)) return SIZE_MAX;
  bytes.resize(sizeof(size_t));
  // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
  return *LoadAs<size_t>(bytes);
}

std::u16string ConfigHeaderBuild(const VariableRecord& variable, EFI_HANDLE driver) {
  return u"GUID=" + ConfigBytesToHex(AsBytes(variable.guid)) + u"&NAME=" +
         ConfigNameToHex(variable.name) + u"&PATH=" + ConfigBytesToHex(DevicePathOfHandle(driver));
}

std::u16string ConfigAppendOffsetWidth(Text header, size_t offset, size_t width) {
  return std::u16string(header) + LibFormat(u"&OFFSET=%x&WIDTH=%x", offset, width);
}

// The value of a name/value store is a number up to 8 bytes, and text beyond that.
Bytes ConfigHexToBuffer(Text text, size_t width) {
  Bytes value = width <= sizeof(uint64_t) ? ConfigHexToBufferLE(text)
                                          : ToBytes(AsBytes(ConfigHexToWideName(text)));
  value.resize(width);
  return value;
}

EFI_STATUS ConfigCheckResponse(const char16_t* response) {
  return response && ConfigReader(response).TakeHeader() ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS DecodeNamedValue(Text response, Text name, size_t width, Bytes* value) {
  ConfigReader reader(response);
  reader.TakeHeader();
  for (; !reader.AtEnd(); reader.Skip()) {
    if (const std::optional<Text> text = reader.Take(name)) {
      *value = ConfigHexToBuffer(*text, width);
      return EFI_SUCCESS;
    }
  }
  return EFI_NOT_FOUND;
}

EFI_STATUS DecodeBlock(Text response, size_t offset, size_t width, Bytes* value) {
  Bytes block(offset + width);
  RETURN_IF_ERROR(ConfigRespToBlock(response, block));
  value->assign(block.begin() + offset, block.end());
  return EFI_SUCCESS;
}

// The router knows nothing of name/value stores, so their drivers are asked directly.
EFI_STATUS Extract(const VariableRecord& variable, const std::u16string& request,
                   char16_t** results) {
  const CallbackContextPushPop context(variable.handle);
  const ScopedValue in_call(EngineConfigCalls().InConfigCall, true);
  const char16_t* progress = nullptr;
  if (variable.Has(kVariableNameValue)) {
    EFI_HII_CONFIG_ACCESS_PROTOCOL* access = nullptr;
    RETURN_IF_ERROR(HiiHandleGetConfigAccess(variable.handle, &access));
    return access->ExtractConfig(access, request.c_str(), &progress, results);
  }
  if (!EngineHii().EngineHiiConfigRouting) return EFI_NOT_FOUND;
  return EngineHii().EngineHiiConfigRouting->ExtractConfig(EngineHii().EngineHiiConfigRouting,
                                                           request.c_str(), &progress, results);
}

}  // namespace

EFI_STATUS VarBuildConfigHeader(const VariableRecord& variable, std::u16string* header) {
  EFI_HANDLE driver = nullptr;
  RETURN_IF_ERROR(HiiHandleGetDriver(variable.handle, &driver));
  *header = ConfigHeaderBuild(variable, driver);
  return EFI_SUCCESS;
}

EFI_STATUS VarReadViaConfig(const VariableRecord& variable, size_t offset, size_t width,
                            Bytes* value) {
  std::u16string header;
  RETURN_IF_ERROR(VarBuildConfigHeader(variable, &header));
  const bool by_name = variable.Has(kVariableNameValue);
  if (width == 0 || (by_name && variable.name.empty())) return EFI_NOT_FOUND;

  char16_t* results = nullptr;
  RETURN_IF_ERROR(Extract(
      variable,
      by_name ? header + u'&' + variable.name : ConfigAppendOffsetWidth(header, offset, width),
      &results));
  const PoolPtr<char16_t> response(results);
  RETURN_IF_ERROR(ConfigCheckResponse(response.get()));
  return by_name ? DecodeNamedValue(response.get(), variable.name, width, value)
                 : DecodeBlock(response.get(), offset, width, value);
}

EFI_STATUS VarWriteViaConfig(const VariableRecord& variable, ByteView data) {
  if (variable.guid == kUndiVariableGuid && variable.name == kUndiVariableName) return EFI_SUCCESS;
  std::u16string header;
  RETURN_IF_ERROR(VarBuildConfigHeader(variable, &header));

  const CallbackContextPushPop context(variable.handle);
  if (variable.Has(kVariableNameValue)) {
    return ConfigRoute(header + u'&' + variable.name + u'=' + ConfigValueToHex(data) + u'&');
  }
  return ConfigRoute(ConfigAppendOffsetWidth(header, 0, data.size()) + u"&VALUE=" +
                     BufferToHexReversed(data));
}

EFI_STATUS ConfigRespFromBlock(const VariableRecord& variable, ByteView block, Text header,
                               std::u16string* response) {
  if (variable.Has(kVariableNameValue)) return EFI_UNSUPPORTED;
  if (!EngineHii().EngineHiiConfigRouting) return EFI_NOT_FOUND;
  Bytes whole = ToBytes(block);
  whole.resize(variable.size);

  char16_t* configuration = nullptr;
  const char16_t* progress = nullptr;
  RETURN_IF_ERROR(EngineHii().EngineHiiConfigRouting->BlockToConfig(
      EngineHii().EngineHiiConfigRouting, ConfigAppendOffsetWidth(header, 0, whole.size()).c_str(),
      whole.data(), whole.size(), &configuration, &progress));
  const PoolPtr<char16_t> owner(configuration);
  if (!configuration) return EFI_NOT_FOUND;
  *response = configuration;
  return EFI_SUCCESS;
}

EFI_STATUS ConfigRespToBlock(Text configuration, MutableByteView block) {
  ConfigReader reader(configuration);
  reader.TakeHeader();
  EFI_STATUS status = EFI_NOT_FOUND;
  while (const std::optional<Text> offset_text = reader.Take(u"OFFSET")) {
    const std::optional<Text> width_text = reader.Take(u"WIDTH");
    const std::optional<Text> value_text = reader.Take(u"VALUE");
    if (!width_text || !value_text) return EFI_NOT_FOUND;

    const MutableByteView from =
        block.subspan(std::min(ConfigHexToNumber(*offset_text), block.size()));
    Bytes value = ConfigHexToBufferLE(*value_text);
    value.resize(std::min(ConfigHexToNumber(*width_text), from.size()));
    std::copy(value.begin(), value.end(), from.begin());
    status = EFI_SUCCESS;
  }
  return status;
}

EFI_STATUS ConfigRoute(const std::u16string& configuration) {
  if (!EngineHii().EngineHiiConfigRouting) return EFI_NOT_FOUND;
  const ScopedValue in_call(EngineConfigCalls().InConfigCall, true);
  const char16_t* progress = nullptr;
  return EngineHii().EngineHiiConfigRouting->RouteConfig(EngineHii().EngineHiiConfigRouting,
                                                         configuration.c_str(), &progress);
}
