// The front end's own number fields: the parts of a date, a time of day and a network address.
#pragma once

#include <cstdint>

#include "gui/setup/tree/item.h"

constexpr bool IsTimeField(ItemKind kind) {
  return kind >= ItemKind::kYear && kind <= ItemKind::kSecond;
}

uint16_t TimeFieldGet(const EFI_TIME& time, ItemKind field);
// A date is held to its limits, and stays one that exists; a time beyond its limit starts over.
void TimeFieldSet(EFI_TIME& time, ItemKind field, uint16_t value);

// What may be typed.
ItemNumericRange TimeFieldRange(const EFI_TIME& time, ItemKind field);
ItemNumericRange OctetRange(ItemKind field);
