/*
 * Publishes a protocol that appends each reported status code to one shared list, from which
 * DebugLog joins the texts in the order they came.
 */
#include "platform/uefi/protocols/status_code.h"
#include "tests/fake/inspect.h"
#include "tests/fake/internal.h"

namespace fake {
namespace {

constexpr EFI_STATUS_CODE_PROTOCOL kProtocol = {
    [](uint32_t type, uint32_t value, uint32_t, const EFI_GUID*, const EFI_STATUS_CODE_DATA* data) {
      const bool has_text = data && data->Type == EFI_STATUS_CODE_STRING_DATA::kGuid;
      // Followed only if has_text holds; a code with other data, or none, is kept with an empty
      // text and adds nothing to the log.
      const auto* string = reinterpret_cast<const EFI_STATUS_CODE_STRING_DATA*>(data);
      StatusCodes().push_back({type, value, has_text ? string->Ascii : ""});
      return EFI_SUCCESS;
    }};

}  // namespace

std::vector<StatusCode>& StatusCodes() { return Instance<std::vector<StatusCode>>(); }

std::string DebugLog() {
  std::string log;
  for (const StatusCode& code : StatusCodes()) log += code.text;
  return log;
}

void InstallStatusCodes() {
  StatusCodes().clear();
  Publish(nullptr, EFI_STATUS_CODE_PROTOCOL::kGuid, &kProtocol);
}

}  // namespace fake
