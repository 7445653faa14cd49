#include "gui/setup/board/change_log.h"

#include <utility>

#include "engine/core/variables/damaged_variables.h"
#include "gui/setup/board/settings_text.h"
#include "gui/setup/setup_session.h"
#include "platform/base/byte_reader.h"
#include "platform/uefi/variables.h"

namespace {

void AppendLine(std::u16string_view line) {
  GuiSession().ChangeLogBuffer.append(line).push_back(u'\0');
}

}  // namespace

std::vector<ChangeLogLine> ChangeLogCollect() {
  std::vector<ChangeLogLine> changes = ListChangedSettings();
  if (!changes.empty()) AppendLine(CurrentTimeStamp());
  for (const ChangeLogLine& change : changes) AppendLine(change);
  return changes;
}

EFI_STATUS ChangeLogWrite() {
  const std::u16string log = std::exchange(GuiSession().ChangeLogBuffer, {});
  if (log.empty()) return EFI_SUCCESS;
  return WriteVariable(kBiosEventLogName, kBiosEventLogGuid, kNonVolatileRuntime, AsBytes(log));
}

// An operating system can write the variable too, so its last line may lack the terminator.
std::vector<ChangeLogLine> ChangeLogRead() {
  const Bytes log = ReadVariable(kBiosEventLogName, kBiosEventLogGuid).value_or(Bytes());
  std::vector<ChangeLogLine> lines;
  for (ByteReader in(log); !in.AtEnd();) {
    ChangeLogLine line;
    while (const char16_t character = in.Read<char16_t>()) line.push_back(character);
    if (!line.empty()) lines.push_back(std::move(line));
  }
  if (log.size() % sizeof(char16_t) != 0) {
    VarReportDamaged(kBiosEventLogName, "ends in half a character, which is passed over");
  }
  return lines;
}
