#include "engine/core/lib/status_code.h"

#include "platform/base/text.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/status_code.h"

namespace {

constexpr uint32_t kUnspecifiedSoftware = 0x03000000;
constexpr size_t kMaxTraceLength = 2007;
constexpr std::string_view kOverflowNotice = "... DEBUG BUFFER OVERFLOW!!!\n";

EFI_STATUS Report(uint32_t type, uint32_t value, const EFI_STATUS_CODE_DATA* data) {
  const auto* protocol = LocateProtocol<EFI_STATUS_CODE_PROTOCOL>();
  return protocol ? protocol->ReportStatusCode(type, value, 0, nullptr, data) : EFI_UNSUPPORTED;
}

}  // namespace

EFI_STATUS LibReportStatusCode(uint32_t type, uint32_t value) {
  return Report(type, value, nullptr);
}

EFI_STATUS StatusCodeDebugVPrint(DebugLevel, std::string_view format, PrintArguments args) {
  std::string text = Narrow(LibVFormat(Widen(format), args));
  if (text.size() > kMaxTraceLength) {
    text.replace(kMaxTraceLength - kOverflowNotice.size(), std::string::npos, kOverflowNotice);
  }

  EFI_STATUS_CODE_STRING_DATA data = {};
  data.DataHeader = {sizeof data.DataHeader, sizeof data - sizeof data.DataHeader, data.kGuid};
  data.StringType = EfiStringAscii;
  data.Ascii = text.c_str();
  return Report(EFI_DEBUG_CODE, kUnspecifiedSoftware, &data.DataHeader);
}
