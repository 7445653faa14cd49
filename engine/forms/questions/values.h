// The values of questions: in the variable cache, in storage and in the clock.
#pragma once

#include <optional>

#include "engine/forms/records.h"

// The cached value, ControlGetStorageWidth() bytes of it.
std::optional<Bytes> ControlGetValue(const ControlRecord& control);
// The same as a number: the first eight bytes at most, and 0 when it cannot be read.
uint64_t ControlGetNumber(const ControlRecord& control);

// The text in a string question's storage, which has no terminator when the text fills it.
std::u16string StoredText(ByteView storage);

// Caches a value, cut or padded with zeros to the question's width. No callback runs.
EFI_STATUS ControlSetValue(const ControlRecord& control, ByteView value);
EFI_STATUS ControlSetNumber(const ControlRecord& control, uint64_t value);

// Reads the value from storage again. When it has not changed there, a callback question is asked
// to retrieve it.
EFI_STATUS ControlRefreshValue(const ControlRecord& control);

enum class DateTimeStorage : uint8_t {
  kVariable = QF_DATE_STORAGE_NORMAL,
  kClock = QF_DATE_STORAGE_TIME,
  kWakeUpTimer = QF_DATE_STORAGE_WAKEUP,
  kReserved = EFI_QF_DATE_STORAGE,
};

// A control without an opcode uses the clock.
DateTimeStorage DateTimeControlGetStorage(const ControlRecord& control);
EFI_STATUS DateTimeControlGetValue(const ControlRecord& control, EFI_TIME* time);
// A field out of range keeps its present value.
EFI_STATUS DateTimeControlSetValue(const ControlRecord& control, const EFI_TIME& time);
