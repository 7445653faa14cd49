// Progress codes and debug traces, through the platform's status code service.
#pragma once

#include "engine/core/lib/print.h"

EFI_STATUS LibReportStatusCode(uint32_t type, uint32_t value);

// How much a trace matters. Every level is reported; the listener does the filtering.
enum class DebugLevel { kInfo, kWarning, kError };

EFI_STATUS StatusCodeDebugVPrint(DebugLevel level, std::string_view format, PrintArguments args);

// Reports a trace, formatted as by LibFormat. One that is too long is cut and says so.
template <typename... Args>
EFI_STATUS StatusCodeDebugPrint(DebugLevel level, std::string_view format, const Args&... args) {
  return StatusCodeDebugVPrint(level, format, MakePrintArguments(args...));
}
