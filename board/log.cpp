#include "board/log.h"

#include <cstdarg>

#include "platform/hardware/instructions.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/owners.h"
#include "platform/uefi/protocols/status_code.h"

namespace board {
namespace {

const char* AsciiText(const EFI_STATUS_CODE_DATA* data) {
  if (!data || data->Type != EFI_STATUS_CODE_STRING_DATA::kGuid) return nullptr;
  const auto* string = reinterpret_cast<const EFI_STATUS_CODE_STRING_DATA*>(data);
  return string->StringType == EfiStringAscii ? string->Ascii : nullptr;
}

EFI_STATUS LogStatusCode(uint32_t type, uint32_t value, uint32_t, const EFI_GUID*,
                         const EFI_STATUS_CODE_DATA* data) {
  const char* text = AsciiText(data);
  switch (type & EFI_STATUS_CODE_TYPE_MASK) {
    case EFI_DEBUG_CODE:
      if (text) LogText(text);
      break;
    case EFI_ERROR_CODE:
      Log("status: error 0x%08X %s", value, text ? text : "");
      break;
    default:
      Log("status: progress 0x%08X", value);
  }
  return EFI_SUCCESS;
}

ScopedEvent exit_boot_services;

}  // namespace

void LogText(std::string_view text) {
  // The bare instruction, because this also runs where no protocol may be looked up.
  for (const char c : text)
    hw::instructions::Write(AddressSpace::kPort, kDebugPort, 1, static_cast<uint8_t>(c));
}

void Log(const char* format, ...) {
  char line[256];
  va_list arguments;
  va_start(arguments, format);
  vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  LogText(line);
  LogText("\n");
}

EFI_STATUS InstallStatusCodeLog() {
  auto* router = LocateProtocol<EFI_RSC_HANDLER_PROTOCOL>();
  if (!router) return EFI_SUCCESS;
  RETURN_IF_ERROR(exit_boot_services.Create(EVT_SIGNAL_EXIT_BOOT_SERVICES, TPL_NOTIFY,
                                            [router] { router->Unregister(LogStatusCode); }));
  return router->Register(LogStatusCode, TPL_HIGH_LEVEL);
}

}  // namespace board
