// The board's debug port, which tools/vm writes to a file.
#pragma once

#include <cstdio>

#include "platform/uefi/types.h"

namespace board {

inline constexpr uint16_t kDebugPort = 0xE9;

void LogText(std::string_view text);

// One line, formatted like printf.
[[gnu::format(gnu_printf, 1, 2)]] void Log(const char* format, ...);

// Copies every status code and debug trace to the log, until boot services end.
EFI_STATUS InstallStatusCodeLog();

}  // namespace board
