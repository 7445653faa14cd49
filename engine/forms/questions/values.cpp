#include "engine/forms/questions/values.h"

#include "engine/core/variables/var_cache.h"
#include "engine/forms/questions/accessors.h"
#include "engine/forms/questions/callbacks.h"
#include "engine/forms/storage/config_access.h"
#include "engine/forms/storage/save.h"
#include "engine/forms/tables.h"
#include "platform/uefi/services.h"

namespace {

constexpr uint8_t kLastMonth = 12;
constexpr uint8_t kLastDay = 31;
constexpr uint8_t kLastHour = 23;
constexpr uint8_t kLastMinute = 59;
constexpr uint8_t kLastSecond = 59;

bool IsDateOrTime(const ControlRecord& control) {
  return control.type == ControlType::kDate || control.type == ControlType::kTime;
}

// Nothing when storage does not have the question's bytes.
std::optional<Bytes> ReadStoredValue(const ControlRecord& control, size_t width) {
  const VariableRecord* variable = VariableFind(control.variable);
  if (!variable || variable->Has(kVariableCacheOnly) || VarHasEditedForm(control.variable)) {
    return std::nullopt;
  }
  const size_t offset = IfrGetVarOffset(control);
  if (VarIsDirectNvram(control.variable, *variable)) {
    const Bytes stored = VarReadByIndex(control.variable);
    if (!RangeFits(offset, width, stored.size())) return std::nullopt;
    return ToBytes(ByteView(stored).subspan(offset, width));
  }
  Bytes value;
  if (!RangeFits(offset, width, variable->size) ||
      EFI_ERROR(VarReadViaConfig(*variable, offset, width, &value))) {
    return std::nullopt;
  }
  return value;
}

EFI_STATUS GetCachedTime(const ControlRecord& control, EFI_TIME* time) {
  const std::optional<Bytes> bytes = ControlGetValue(control);
  if (!bytes) return EFI_NOT_FOUND;
  if (control.type == ControlType::kDate) {
    const auto date = LoadAs<EFI_HII_DATE>(*bytes).value_or(EFI_HII_DATE{});
    time->Year = date.Year;
    time->Month = date.Month;
    time->Day = date.Day;
  } else {
    const auto clock = LoadAs<EFI_HII_TIME>(*bytes).value_or(EFI_HII_TIME{});
    time->Hour = clock.Hour;
    time->Minute = clock.Minute;
    time->Second = clock.Second;
  }
  return EFI_SUCCESS;
}

EFI_STATUS SetCachedTime(const ControlRecord& control, const EFI_TIME& time) {
  if (control.type == ControlType::kDate) {
    return ControlSetValue(control, AsBytes(EFI_HII_DATE{time.Year, time.Month, time.Day}));
  }
  return ControlSetValue(control, AsBytes(EFI_HII_TIME{time.Hour, time.Minute, time.Second}));
}

uint8_t InRange(uint8_t wanted, uint8_t present, uint8_t first, uint8_t last) {
  if (wanted <= last) return wanted;
  return present >= first && present <= last ? present : first;
}

}  // namespace

std::optional<Bytes> ControlGetValue(const ControlRecord& control) {
  Bytes value(ControlGetStorageWidth(control));
  if (value.empty() || EFI_ERROR(VarCacheGetValue(control.variable, IfrGetVarOffset(control),
                                                  value.size(), value.data()))) {
    return std::nullopt;
  }
  return value;
}

uint64_t ControlGetNumber(const ControlRecord& control) {
  uint64_t number = 0;
  const size_t width = std::min(ControlGetStorageWidth(control), sizeof number);
  if (width != 0) VarCacheGetValue(control.variable, IfrGetVarOffset(control), width, &number);
  return number;
}

std::u16string StoredText(ByteView storage) {
  std::u16string text;
  text.reserve(storage.size() / sizeof(char16_t));  // Growing would leave pieces of a password.
  while (const char16_t c = LoadAs<char16_t>(storage, text.size() * sizeof c).value_or(0)) {
    text.push_back(c);
  }
  return text;
}

EFI_STATUS ControlSetValue(const ControlRecord& control, ByteView value) {
  Bytes bytes(ControlGetStorageWidth(control));
  if (bytes.empty()) return EFI_UNSUPPORTED;
  std::copy_n(value.begin(), std::min(value.size(), bytes.size()), bytes.begin());
  const EFI_STATUS status =
      VarCacheSetValue(control.variable, IfrGetVarOffset(control), bytes.size(), bytes.data());
  SecureWipe(bytes);  // It may be a password.
  return status;
}

EFI_STATUS ControlSetNumber(const ControlRecord& control, uint64_t value) {
  return ControlSetValue(control, AsBytes(value));
}

EFI_STATUS ControlRefreshValue(const ControlRecord& control) {
  const size_t width = ControlGetStorageWidth(control);
  if (width == 0) return EFI_SUCCESS;
  if (IsDateOrTime(control) && DateTimeControlGetStorage(control) != DateTimeStorage::kVariable) {
    return EFI_SUCCESS;
  }
  const std::optional<Bytes> stored = ReadStoredValue(control, width);
  if (!stored) return EFI_SUCCESS;
  if (ControlGetValueWidth(control) < width) return EFI_UNSUPPORTED;

  if (stored != ControlGetValue(control)) {
    return VarCacheWrite(EngineVarCache().VarCacheCurrent, control.variable,
                         IfrGetVarOffset(control), *stored);
  }
  if (!control.Has(kControlCallback)) return EFI_SUCCESS;
  return ControlInvokeCallback(control, control.question_id, EngineAction::kRetrieve);
}

DateTimeStorage DateTimeControlGetStorage(const ControlRecord& control) {
  if (!control.opcode) return DateTimeStorage::kClock;
  return DateTimeStorage{
      static_cast<uint8_t>(control.opcode->As<EFI_IFR_DATE>().Flags & EFI_QF_DATE_STORAGE)};
}

EFI_STATUS DateTimeControlGetValue(const ControlRecord& control, EFI_TIME* time) {
  *time = {};
  bool enabled = false;
  bool pending = false;
  switch (DateTimeControlGetStorage(control)) {
    case DateTimeStorage::kVariable:
      return GetCachedTime(control, time);
    case DateTimeStorage::kClock:
      return LibRuntimeServices->GetTime(time, nullptr);
    case DateTimeStorage::kWakeUpTimer:
      return LibRuntimeServices->GetWakeupTime(&enabled, &pending, time);
    default:
      return EFI_UNSUPPORTED;
  }
}

EFI_STATUS DateTimeControlSetValue(const ControlRecord& control, const EFI_TIME& time) {
  // A present value that cannot be read stays zero, and so leaves each field at its floor.
  EFI_TIME present;
  DateTimeControlGetValue(control, &present);
  EFI_TIME next = time;
  next.Month = InRange(time.Month, present.Month, 1, kLastMonth);
  next.Day = InRange(time.Day, present.Day, 1, kLastDay);
  next.Hour = InRange(time.Hour, present.Hour, 0, kLastHour);
  next.Minute = InRange(time.Minute, present.Minute, 0, kLastMinute);
  next.Second = InRange(time.Second, present.Second, 0, kLastSecond);

  switch (DateTimeControlGetStorage(control)) {
    case DateTimeStorage::kVariable:
      return SetCachedTime(control, next);
    case DateTimeStorage::kClock:
      return LibRuntimeServices->SetTime(&next);
    case DateTimeStorage::kWakeUpTimer:
      return LibRuntimeServices->SetWakeupTime(true, &next);
    default:
      return EFI_UNSUPPORTED;
  }
}
