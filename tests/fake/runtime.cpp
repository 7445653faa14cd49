/*
 * Keeps variables, a calendar clock and a record of resets in one Runtime instance, and fills the
 * services table with functions that work on it. ResetRuntime replaces that instance and sets the
 * table, so it comes before any call through the table. The variable and time calls that pass
 * through Enter return its error before they touch the state. The accessors at the end hand out
 * references into the same instance, so a change made through them is seen by the next service
 * call.
 */
#include "tests/fake/runtime.h"

#include <algorithm>
#include <ctime>

#include "platform/base/byte_writer.h"
#include "tests/fake/clock.h"
#include "tests/fake/faults.h"
#include "tests/fake/internal.h"

namespace fake {
namespace {

constexpr std::time_t kFirstStartTime = 1'623'758'400;
constexpr int kCalendarBaseYear = 1900;
constexpr size_t kMaxVariableSize = 0x8000;

using Variable = StoredVariable;

// Replaced as a whole by ResetRuntime, so a new field starts from its default after each reset
// unless it is carried over there.
struct Runtime {
  std::vector<Variable> variables;
  std::vector<Variable> protected_variables;
  std::vector<std::u16string> reads;
  std::vector<std::u16string> writes;
  std::vector<EFI_RESET_TYPE> resets;
  std::time_t start_time = kFirstStartTime;
  bool wakeup_enabled = false;
  EFI_TIME wakeup_time = {};
};

auto Find(std::vector<Variable>& variables, const char16_t* name, const EFI_GUID& guid) {
  return std::find_if(variables.begin(), variables.end(), [&](const Variable& variable) {
    return variable.name == name && variable.guid == guid;
  });
}

EFI_STATUS GetVariable(const char16_t* name, const EFI_GUID* guid, uint32_t* attributes,
                       size_t* size, void* data) {
  if (!name || !guid || !size) return EFI_INVALID_PARAMETER;
  RETURN_IF_ERROR(Enter(Call::kGetVariable));
  auto& variables = Instance<Runtime>().variables;
  const auto variable = Find(variables, name, *guid);
  if (variable == variables.end()) return EFI_NOT_FOUND;
  if (attributes) *attributes = variable->attributes;
  const EFI_STATUS status = CopyOut(variable->value, size, data);
  // Only a read that delivered the value is logged; a call that CopyOut fails leaves no entry.
  if (!EFI_ERROR(status)) Instance<Runtime>().reads.push_back(name);
  return status;
}

// Walks the store in its own order: an empty name asks for the first variable, any other for the
// one after it.
EFI_STATUS GetNextVariableName(size_t* size, char16_t* name, EFI_GUID* guid) {
  auto& variables = Instance<Runtime>().variables;
  auto next = variables.begin();
  if (*name) {
    next = Find(variables, name, *guid);
    // The name passed in must still be stored, so a caller that deletes the variable it stands on
    // has to start again from the empty name.
    if (next++ == variables.end()) return EFI_INVALID_PARAMETER;
  }
  if (next == variables.end()) return EFI_NOT_FOUND;
  RETURN_IF_ERROR(CopyOut(ByteWriter().Utf16z(next->name).View(), size, name));
  *guid = next->guid;
  return EFI_SUCCESS;
}

EFI_STATUS SetVariable(const char16_t* name, const EFI_GUID* guid, uint32_t attributes, size_t size,
                       const void* data) {
  if (!name || !*name || !guid || (size && !data) || size > kMaxVariableSize) {
    return EFI_INVALID_PARAMETER;
  }
  RETURN_IF_ERROR(Enter(Call::kSetVariable));
  Runtime& runtime = Instance<Runtime>();
  if (Find(runtime.protected_variables, name, *guid) != runtime.protected_variables.end()) {
    return EFI_WRITE_PROTECTED;
  }

  // The append flag describes this write, not the variable. It is taken out before the comparison
  // below, or appending to an existing variable would look like a change of its attributes.
  const bool append = attributes & EFI_VARIABLE_APPEND_WRITE;
  attributes &= ~EFI_VARIABLE_APPEND_WRITE;
  auto variable = Find(runtime.variables, name, *guid);
  const bool exists = variable != runtime.variables.end();
  if (attributes != 0 && (!(attributes & EFI_VARIABLE_BOOTSERVICE_ACCESS) ||
                          (exists && attributes != variable->attributes))) {
    return EFI_INVALID_PARAMETER;
  }

  // No attributes, or no data without the append flag, deletes. An append of no bytes falls to the
  // other branch and leaves an existing value as it was.
  if (attributes == 0 || (size == 0 && !append)) {
    if (!exists) return EFI_NOT_FOUND;
    runtime.variables.erase(variable);
  } else {
    // Here the iterator is the end of the store, so new variables are enumerated in order of
    // creation. It is assigned again because the insertion may move the elements.
    if (!exists) variable = runtime.variables.insert(variable, {name, *guid, attributes, {}});
    if (!append) variable->value.clear();
    const auto* bytes = static_cast<const uint8_t*>(data);
    variable->value.insert(variable->value.end(), bytes, bytes + size);
  }
  runtime.writes.push_back(name);
  return EFI_SUCCESS;
}

// In whole seconds; the remainder is dropped.
std::time_t Uptime() { return NowTicks() / kTimerTicksPerSecond; }

EFI_STATUS GetTime(EFI_TIME* time, void*) {
  RETURN_IF_ERROR(Enter(Call::kGetTime));
  const std::time_t now = Instance<Runtime>().start_time + Uptime();
  std::tm calendar;
  gmtime_r(&now, &calendar);
  *time = {};
  time->Year = calendar.tm_year + kCalendarBaseYear;
  time->Month = calendar.tm_mon + 1;
  time->Day = calendar.tm_mday;
  time->Hour = calendar.tm_hour;
  time->Minute = calendar.tm_min;
  time->Second = calendar.tm_sec;
  time->TimeZone = EFI_UNSPECIFIED_TIMEZONE;
  return EFI_SUCCESS;
}

// Stores no current time, only the start that yields it: 12:00:00 set after 90 seconds of uptime
// gives a start of 11:58:30, to which GetTime adds the 90 seconds again.
EFI_STATUS SetTime(const EFI_TIME* time) {
  RETURN_IF_ERROR(Enter(Call::kSetTime));
  std::tm calendar = {};
  calendar.tm_year = time->Year - kCalendarBaseYear;
  calendar.tm_mon = time->Month - 1;
  calendar.tm_mday = time->Day;
  calendar.tm_hour = time->Hour;
  calendar.tm_min = time->Minute;
  calendar.tm_sec = time->Second;
  // Normalises the fields in place: 30 February 2021 becomes 2 March, and the changed month gives
  // it away. Seconds need no check of their own, as 12:00:75 becomes 12:01:15 and changes the
  // minute.
  const std::time_t now = timegm(&calendar);

  // A field that was out of range has been carried into the next.
  if (calendar.tm_mon != time->Month - 1 || calendar.tm_mday != time->Day ||
      calendar.tm_hour != time->Hour || calendar.tm_min != time->Minute) {
    return EFI_INVALID_PARAMETER;
  }
  Instance<Runtime>().start_time = now - Uptime();
  return EFI_SUCCESS;
}

EFI_STATUS GetWakeupTime(bool* enabled, bool* pending, EFI_TIME* time) {
  if (!enabled || !pending || !time) return EFI_INVALID_PARAMETER;
  *enabled = Instance<Runtime>().wakeup_enabled;
  *pending = false;
  *time = Instance<Runtime>().wakeup_time;
  return EFI_SUCCESS;
}

EFI_STATUS SetWakeupTime(bool enable, const EFI_TIME* time) {
  Instance<Runtime>().wakeup_enabled = enable;
  // Without a time the earlier one stays, so the alarm can be switched off and on again.
  if (time) Instance<Runtime>().wakeup_time = *time;
  return EFI_SUCCESS;
}

}  // namespace

void ResetRuntime(EFI_RUNTIME_SERVICES& services, bool keep_non_volatile) {
  const Runtime before = std::exchange(Instance<Runtime>(), {});
  if (keep_non_volatile) {
    Runtime& runtime = Instance<Runtime>();
    // The time that has passed moves into the start, so the date carries on when the tick count
    // begins again at zero. The old count must still stand at this point.
    runtime.start_time = before.start_time + Uptime();
    for (const Variable& variable : before.variables) {
      if (variable.attributes & EFI_VARIABLE_NON_VOLATILE) runtime.variables.push_back(variable);
    }
  }
  services.GetVariable = GetVariable;
  services.GetNextVariableName = GetNextVariableName;
  services.SetVariable = SetVariable;
  services.GetTime = GetTime;
  services.SetTime = SetTime;
  services.GetWakeupTime = GetWakeupTime;
  services.SetWakeupTime = SetWakeupTime;
  services.ResetSystem = [](EFI_RESET_TYPE type, EFI_STATUS, size_t, const void*) {
    // Recorded first, because inside a task StopTask does not come back.
    Resets().push_back(type);
    StopTask(/*halted=*/false);
  };
}

void ProtectVariable(const std::u16string& name, const EFI_GUID& guid) {
  // Only the name and GUID are looked up, so the variable need not exist, and the protection ends
  // with the next ResetRuntime.
  Instance<Runtime>().protected_variables.push_back({name, guid, 0, {}});
}

std::vector<StoredVariable>& Variables() { return Instance<Runtime>().variables; }
std::vector<std::u16string>& VariableReads() { return Instance<Runtime>().reads; }
std::vector<std::u16string>& VariableWrites() { return Instance<Runtime>().writes; }
std::vector<EFI_RESET_TYPE>& Resets() { return Instance<Runtime>().resets; }

}  // namespace fake
