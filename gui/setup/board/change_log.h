// `BiosEventLog`, the record of what the last "Save & reset" changed.
//
// The variable is a run of terminated UTF-16 lines. They come in groups: a time stamp, then one
// line for each change.
#pragma once

#include <string>
#include <vector>

#include "platform/uefi/types.h"

inline constexpr char16_t kBiosEventLogName[] = u"BiosEventLog";
inline constexpr EFI_GUID kBiosEventLogGuid = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;

// One line of the log, without its terminator: a time stamp, or a change as
// "prompt [old value]->[new value]".
using ChangeLogLine = std::u16string;

// Lists what has changed since setup started and, if anything has, adds that as a group.
std::vector<ChangeLogLine> ChangeLogCollect();

// Replaces the stored log by the collected groups. Without any, it stays as it is.
EFI_STATUS ChangeLogWrite();

// The lines of the stored log.
std::vector<ChangeLogLine> ChangeLogRead();
