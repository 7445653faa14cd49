#include "engine/forms/expression/value_stack.h"

Bytes ExprStackEntry::ToStorage(size_t width) const {
  Bytes bytes = ToBytes(text ? AsBytes(*text) : AsBytes(number));
  bytes.resize(width);
  return bytes;
}

bool ExprValueStack::ExprStackGrow() {
  return TryReserve(entries_, entries_.size() + kStackGrowth);
}

void ExprValueStack::ExprValueStackPush(ExprStackEntry entry) {
  if (entries_.size() == entries_.capacity() && !ExprStackGrow()) {
    Fail(EFI_OUT_OF_RESOURCES);
    return;
  }
  entries_.push_back(std::move(entry));
}

ExprStackEntry ExprValueStack::ExprValueStackPop() {
  if (entries_.empty()) {
    Fail(EFI_ACCESS_DENIED);
    return {};
  }
  ExprStackEntry top = std::move(entries_.back());
  entries_.pop_back();
  return top;
}

uint64_t ExprValueStack::PopInteger(EFI_STATUS error) {
  const ExprStackEntry entry = ExprValueStackPop();
  if (!entry.IsInteger()) Fail(error);
  return entry.number;
}

uint64_t ExprValueStack::PopScalar() {
  const ExprStackEntry entry = ExprValueStackPop();
  if (!entry.IsScalar()) Fail(EFI_INVALID_PARAMETER);
  return entry.number;
}

bool ExprValueStack::PopBoolean() {
  const ExprStackEntry entry = ExprValueStackPop();
  if (entry.type != ExprType::kBoolean) Fail(EFI_INVALID_PARAMETER);
  return entry.IsTrue();
}

std::u16string ExprValueStack::PopText(EFI_STATUS error, EFI_STATUS missing) {
  ExprStackEntry entry = ExprValueStackPop();
  if (entry.text) return std::move(*entry.text);
  Fail(entry.IsString() ? missing : error);
  return {};
}

uint16_t ExprValueStack::PopId() {
  const uint64_t id = PopInteger(EFI_NOT_FOUND);
  if (id > UINT16_MAX) Fail(EFI_NOT_FOUND);
  return static_cast<uint16_t>(id);
}

void ExprValueStack::Fail(EFI_STATUS error) {
  if (!EFI_ERROR(status_)) status_ = error;
}
