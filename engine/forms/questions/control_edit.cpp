#include "engine/forms/questions/control_edit.h"

#include "engine/forms/questions/accessors.h"
#include "engine/forms/questions/options.h"
#include "engine/forms/questions/special_controls.h"
#include "platform/base/byte_writer.h"

namespace {

constexpr EFI_IFR_OP_HEADER kEnd = {EFI_IFR_END_OP, sizeof(EFI_IFR_OP_HEADER), false};

// Gives the control IFR that holds nothing but its guards around `statement`.
std::span<uint8_t> Rebuild(ControlRecord& control, ByteView statement) {
  ByteWriter out;
  size_t guards = 0;
  if (control.condition) {
    for (const IfrOp* scope : IfrEnclosingScopes(control.condition, control.opcode)) {
      if (!scope->IsGuard()) continue;
      out.Append({scope->Data(), IfrConditionExprLength(scope)});
      ++guards;
    }
  }
  const size_t statement_offset = out.Size();
  out.Append(statement);
  // One more than there are guards, so that a walk over the statement always meets an opcode.
  for (size_t i = 0; i <= guards; ++i) out.Append(AsBytes(kEnd));

  const auto copy = std::make_shared<Bytes>(out.Take());
  control.ifr = copy;
  control.condition = guards > 0 ? IfrOp::At(copy->data()) : nullptr;
  control.opcode = IfrOp::At(copy->data() + statement_offset);
  return *copy;
}

void PatchField(std::span<uint8_t> ifr, const IfrOp& op, size_t offset, uint16_t value) {
  if (!RangeFits(offset, sizeof value, op.Length())) return;
  std::memcpy(&ifr[op.Data() - ifr.data() + offset], &value, sizeof value);
}

void PatchStatement(ControlRecord& control, size_t field, uint16_t string_id) {
  if (!control.opcode) return;
  const std::span<uint8_t> ifr = ControlCloneIfr(control);
  PatchField(ifr, *control.opcode, sizeof(EFI_IFR_OP_HEADER) + field, string_id);
}

}  // namespace

std::span<uint8_t> ControlCloneIfr(ControlRecord& control) {
  if (!control.opcode) return {};
  return Rebuild(control, {control.opcode->Data(), control.opcode->NextSibling()->Data()});
}

void ControlSetPrompt(ControlRecord& control, uint16_t string_id) {
  control.prompt = string_id;
  PatchStatement(control, offsetof(EFI_IFR_STATEMENT_HEADER, Prompt), string_id);
}

void ControlSetHelp(ControlRecord& control, uint16_t string_id) {
  control.help = string_id;
  PatchStatement(control, offsetof(EFI_IFR_STATEMENT_HEADER, Help), string_id);
}

void ControlSetSpecialValue(ControlRecord& control, uint16_t key) {
  const std::span<uint8_t> ifr = ControlCloneIfr(control);
  if (const std::optional<SpecialControl> special = ControlFindSpecialEq(control)) {
    PatchField(ifr, *special->test, SpecialKeyOffset(*special->test), key);
  }
}

void ControlSetOptions(ControlRecord& control, std::span<const NewOption> options) {
  if (!control.opcode || control.opcode->Code() != EFI_IFR_ONE_OF_OP) return;
  const uint8_t type = control.opcode->As<EFI_IFR_ONE_OF>().Flags & EFI_IFR_NUMERIC_SIZE;
  const size_t width = IfrTypeSize(type);

  auto header = control.opcode->As<EFI_IFR_OP_HEADER>();
  header.Scope = true;
  ByteWriter out;
  out.Append(AsBytes(header)).Append(control.opcode->Tail(sizeof header));
  for (const NewOption& option : options) {
    EFI_IFR_ONE_OF_OPTION op{};
    op.Header.OpCode = EFI_IFR_ONE_OF_OPTION_OP;
    op.Header.Length = static_cast<uint8_t>(sizeof op + width);
    op.Option = option.prompt;
    op.Flags = type | (option.is_default ? EFI_IFR_OPTION_DEFAULT : 0);
    op.Type = type;
    out.Append(AsBytes(op)).Append(AsBytes(option.value).first(width));
  }
  out.Append(AsBytes(kEnd));
  Rebuild(control, out.View());
}
