#include "engine/forms/passwords/password_questions.h"

#include <algorithm>

#include "engine/core/engine_state.h"
#include "engine/core/variables/engine_variables.h"
#include "engine/forms/passwords/drive_passwords.h"
#include "engine/forms/passwords/drive_questions.h"
#include "engine/forms/passwords/password_encoding.h"
#include "engine/forms/questions/accessors.h"
#include "engine/forms/questions/callbacks.h"
#include "engine/forms/questions/values.h"

namespace {

// The cached value: the text itself, where the question's driver stores it that way.
SecretText CachedValue(const ControlRecord& question) {
  Bytes value = ControlGetValue(question).value_or(Bytes());
  SecretText text(value.size() / sizeof(char16_t));
  std::copy_n(value.begin(), text.Capacity() * sizeof(char16_t),
              reinterpret_cast<uint8_t*>(text.Buffer()));
  SecureWipe(value);
  return text;
}

EFI_STATUS Cache(const ControlRecord& question, std::u16string_view text) {
  const size_t width = ControlGetStorageWidth(question);
  if (!PasswordControlIsEncoded(question)) {
    return ControlSetValue(question, AsBytes(SecretText(width / sizeof(char16_t), text).Padded()));
  }
  const std::optional<Bytes> encoded = PasswordEncode(text, width);
  return encoded ? ControlSetValue(question, *encoded) : EFI_WRITE_PROTECTED;
}

}  // namespace

bool PasswordIsDriveQuestion(const ControlRecord& question) {
  return question.variable == EngineVarDriveSecurity;
}

bool PasswordControlIsSet(const ControlRecord& question) {
  return !CachedValue(question).IsEmpty();
}

bool PasswordControlCompare(const ControlRecord& question, std::u16string_view text) {
  const SecretText stored = CachedValue(question);
  if (!PasswordControlIsEncoded(question)) return stored.View() == text;
  const ByteView field = AsBytes(stored.Padded());
  return PasswordMatcher(text, field.size()).Matches(field);
}

void PasswordNormalize(const ControlRecord& question, SecretText& text) {
  if (question.variable == EngineVarPassword || PasswordIsDriveQuestion(question)) {
    PasswordUpcase(text);
  }
}

bool PasswordLengthFits(const ControlRecord& question, const SecretText& text) {
  return text.Length() >= IfrGetMinimum(question.opcode) &&
         text.Length() <= IfrGetMaximum(question.opcode);
}

EFI_STATUS PasswordStore(const ControlRecord& question, std::u16string_view text) {
  RETURN_IF_ERROR(PasswordIsDriveQuestion(question) ? HddPasswordSetFromControl(question, text)
                                                    : Cache(question, text));
  if (question.Has(kControlResetRequired)) EngineVarCache().ResetRequiredFlag = true;
  return EFI_SUCCESS;
}

EFI_STATUS PasswordAnnounce(const ControlRecord& question, std::u16string_view text,
                            SecretBytes old_value) {
  HddSecRefreshPage();
  if (!question.Has(kControlCallback)) return EFI_SUCCESS;
  const CallbackValues values = {.CallbackOldValue = std::move(old_value),
                                 .CallbackNewValue = CallbackSaveNewValue(question, text)};
  return ControlInvokeCallback(question, question.question_id, EngineAction::kChanging, values);
}
