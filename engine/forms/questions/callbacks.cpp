#include "engine/forms/questions/callbacks.h"

#include "engine/core/engine_state.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/hooks/hook_table.h"
#include "engine/core/variables/var_cache.h"
#include "engine/forms/form_strings.h"
#include "engine/forms/loader/formset_updates.h"
#include "engine/forms/questions/accessors.h"
#include "engine/forms/questions/values.h"
#include "engine/forms/storage/config_access.h"
#include "engine/forms/storage/driver_calls.h"
#include "engine/forms/tables.h"
#include "engine/front_end.h"
#include "platform/base/scope_exit.h"

namespace {

std::optional<EFI_BROWSER_ACTION> BrowserAction(EngineAction action) {
  // clang-format off
  switch (action) {
    case EngineAction::kChanging:              return EFI_BROWSER_ACTION_CHANGING;
    case EngineAction::kRetrieve:              return EFI_BROWSER_ACTION_RETRIEVE;
    case EngineAction::kFormOpen:              return EFI_BROWSER_ACTION_FORM_OPEN;
    case EngineAction::kFormClose:             return EFI_BROWSER_ACTION_FORM_CLOSE;
    case EngineAction::kStandardDefaults:      return EFI_BROWSER_ACTION_DEFAULT_STANDARD;
    case EngineAction::kManufacturingDefaults: return EFI_BROWSER_ACTION_DEFAULT_MANUFACTURING;
  }
  // clang-format on
  return std::nullopt;
}

uint8_t ValueType(const IfrOp& question) {
  // clang-format off
  switch (question.Code()) {
    case EFI_IFR_CHECKBOX_OP:     return EFI_IFR_TYPE_BOOLEAN;
    case EFI_IFR_PASSWORD_OP:
    case EFI_IFR_STRING_OP:       return EFI_IFR_TYPE_STRING;
    case EFI_IFR_ACTION_OP:       return EFI_IFR_TYPE_OTHER;
    case EFI_IFR_REF_OP:          return EFI_IFR_TYPE_REF;
    case EFI_IFR_DATE_OP:         return EFI_IFR_TYPE_DATE;
    case EFI_IFR_TIME_OP:         return EFI_IFR_TYPE_TIME;
    case EFI_IFR_ORDERED_LIST_OP: return EFI_IFR_TYPE_BUFFER;
    default:                      return question.As<EFI_IFR_NUMERIC>().Flags & EFI_IFR_NUMERIC_SIZE;
  }
  // clang-format on
}

// The EFI_IFR_TYPE_VALUE of a callback, or the buffer that takes its place.
Bytes ValueRecord(ByteView value = {}) {
  Bytes record(std::max(value.size(), sizeof(EFI_HII_REF)));
  std::copy(value.begin(), value.end(), record.begin());
  return record;
}

// One question's value on its way to the driver and back.
class QuestionCallback {
 public:
  // Copies the control: the front end may drop its own while the driver runs.
  QuestionCallback(const ControlRecord& question, uint16_t question_id,
                   const CallbackValues& values)
      : question_(question),
        question_id_(question_id),
        type_(ValueType(*question.opcode)),
        width_(ControlGetStorageWidth(question)) {
    LoadValue(values.CallbackNewValue);
    if (!values.CallbackOldValue->empty()) Cache(*values.CallbackOldValue);
  }

  ~QuestionCallback() {
    if (text_id_ != kInvalidStringId) HiiClearStringAllLanguages(question_.handle, text_id_);
  }

  CallbackResult Send(EFI_BROWSER_ACTION action) {
    const CallbackContextPushPop context(question_.handle, question_.variable);
    return ConfigAccessCallbackInvoke(question_.handle, question_id_, type_, record_.data(),
                                      action);
  }

  void StoreReturnedValue() {
    if (width_ == 0) return;
    if (type_ == EFI_IFR_TYPE_STRING) return StoreReturnedText();
    Cache(ByteView(record_).first(width_));
  }

 private:
  bool IsPassword() const { return question_.type == ControlType::kPassword; }

  void LoadValue(const SecretBytes& new_value) {
    if (IsPassword()) value_ = SecretBytes(*new_value);
    is_clear_text_ = IsPassword() && !value_->empty();
    if (!is_clear_text_) value_ = SecretBytes(ControlGetValue(question_).value_or(Bytes(width_)));

    if (type_ == EFI_IFR_TYPE_STRING) {
      std::u16string text = StoredText(*value_);
      text_id_ = HiiNewStringAllLanguages(question_.handle, text);
      SecureWipe(AsWritableBytes(text));
      record_ = ValueRecord(AsBytes(text_id_));
    } else if (question_.type == ControlType::kAction) {
      const StringId config = question_.opcode->As<EFI_IFR_ACTION>().QuestionConfig;
      record_ = ValueRecord(AsBytes(config));
    } else {
      record_ = ValueRecord(*value_);
    }
  }

  void StoreReturnedText() {
    std::u16string sent = StoredText(*value_);
    std::u16string text =
        // A string question's record holds its string id.
        // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
        HiiGetStringById(question_.handle, *LoadAs<StringId>(record_)).value_or(sent);
    // What came from the cache goes back as it was: a password there is encoded already.
    SecretBytes value = text == sent && !is_clear_text_ ? SecretBytes(*value_) : StorageForm(text);
    Cache(*value);
    SecureWipe(AsWritableBytes(sent));
    SecureWipe(AsWritableBytes(text));
  }

  SecretBytes StorageForm(std::u16string_view text) const {
    SecretBytes value = SecretBytes::FromText(text, width_);
    if (IsPassword() && !text.empty() && PasswordControlIsEncoded(question_)) {
      HookEncodePassword(value->data(), width_);
    }
    return value;
  }

  // Writing a value that is there already would count as an edit. A drive keeps its own passwords.
  void Cache(ByteView value) const {
    if (IsPassword() && question_.variable == EngineVarDriveSecurity) return;
    SecretBytes cached(ControlGetValue(question_).value_or(Bytes(width_)));
    if (!std::equal(value.begin(), value.end(), cached->begin(), cached->end())) {
      ControlSetValue(question_, value);
    }
  }

  const ControlRecord question_;
  const uint16_t question_id_;
  const uint8_t type_;
  const size_t width_;
  SecretBytes value_;
  bool is_clear_text_ = false;
  StringId text_id_ = kInvalidStringId;
  Bytes record_;
};

EFI_STATUS CallDriver(EFI_HII_HANDLE handle, EFI_BROWSER_ACTION action, uint16_t question_id,
                      uint8_t type, void* value, EFI_BROWSER_ACTION_REQUEST* request) {
  EFI_HII_CONFIG_ACCESS_PROTOCOL* access = nullptr;
  RETURN_IF_ERROR(HiiHandleGetConfigAccess(handle, &access));
  if (!access->Callback) return EFI_UNSUPPORTED;
  const ScopedValue in_call(EngineConfigCalls().InConfigCall, true);
  return access->Callback(access, action, question_id, type, value, request);
}

}  // namespace

EFI_STATUS ControlInvokeCallback(const ControlRecord& control, uint16_t question_id,
                                 EngineAction action, const CallbackValues& values) {
  const std::optional<EFI_BROWSER_ACTION> browser_action = BrowserAction(action);
  if (!browser_action) return EFI_UNSUPPORTED;
  if (control.handle == kEnginePackage) return EFI_SUCCESS;
  if (!control.opcode || !control.opcode->IsQuestion()) return EFI_UNSUPPORTED;

  if (action == EngineAction::kFormOpen) {
    const CallbackContextPushPop context(control.handle, control.variable);
    return ConfigAccessCallbackInvoke(control.handle, question_id, EFI_IFR_TYPE_UNDEFINED,
                                      ValueRecord().data(), *browser_action)
        .status;
  }

  const bool is_edit = action == EngineAction::kChanging && !control.IsLink();
  QuestionCallback callback(control, question_id, values);
  const CallbackResult answer = callback.Send(*browser_action);
  EFI_STATUS status = answer.status;
  // A driver that only cares for "changed" answers so; that is no objection to the value.
  if (is_edit && status == EFI_UNSUPPORTED) status = EFI_SUCCESS;
  if ((status == EFI_SUCCESS || status == EFI_NOT_FOUND) && !answer.CallbackValueDiscarded) {
    callback.StoreReturnedValue();
  }
  if (is_edit && status == EFI_SUCCESS) (void)callback.Send(EFI_BROWSER_ACTION_CHANGED);
  return status;
}

EFI_STATUS ActionControlInvokeCallback(const ControlRecord& control, uint16_t question_id) {
  const CallbackContextPushPop context(control.handle, control.variable);
  const StringId prompt = IfrGetPromptId(control.opcode);
  return ConfigAccessCallbackInvoke(control.handle, question_id, EFI_IFR_TYPE_OTHER,
                                    ValueRecord(AsBytes(prompt)).data(),
                                    EFI_BROWSER_ACTION_CHANGING)
      .status;
}

void CallbackControlsNotifyAll(EngineAction action) {
  const ScopedValue in_callback(EngineConfigCalls().InFormCallback, true);
  for (const PageRecord& page : EngineForms().PageTable) {
    if (!page.IsLive()) continue;
    for (const ControlRecord* control : page.controls) {
      if (!control->Has(kControlCallback)) continue;
      ControlInvokeCallback(*control, control->question_id, action);
    }
  }
}

SecretBytes SecretBytes::FromText(std::u16string_view text, size_t width) {
  SecretBytes secret{Bytes(width)};
  const ByteView bytes = AsBytes(text);
  std::copy_n(bytes.begin(), std::min(bytes.size(), width), secret.bytes_.begin());
  return secret;
}

SecretBytes CallbackSaveOldValue(const ControlRecord& control) {
  if (!control.Has(kControlCallback)) return {};
  return SecretBytes(ControlGetValue(control).value_or(Bytes()));
}

SecretBytes CallbackSaveNewValue(const ControlRecord& control, std::u16string_view text) {
  if (!control.Has(kControlCallback)) return {};
  return SecretBytes::FromText(text, ControlGetStorageWidth(control));
}

CallbackResult ConfigAccessCallbackInvoke(EFI_HII_HANDLE handle, uint16_t question_id, uint8_t type,
                                          void* value, size_t browser_action) {
  EFI_BROWSER_ACTION_REQUEST request = EFI_BROWSER_ACTION_REQUEST_NONE;
  {
    const ScopedValue in_callback(EngineConfigCalls().InFormCallback, true);
    const EFI_STATUS status =
        CallDriver(handle, browser_action, question_id, type, value, &request);
    if (EFI_ERROR(status)) return {.status = status};
  }
  const EFI_STATUS status = FormSetUpdateFinish();
  if (request == EFI_BROWSER_ACTION_REQUEST_NONE) return {.status = status};
  return GuiBrowserActionRequest(request);
}

EFI_STATUS FormCallbackNotifyChanged(EFI_HII_HANDLE handle, uint16_t question_id, uint64_t value) {
  EFI_BROWSER_ACTION_REQUEST ignored = EFI_BROWSER_ACTION_REQUEST_NONE;
  CallDriver(handle, EFI_BROWSER_ACTION_CHANGED, question_id, EFI_IFR_TYPE_NUM_SIZE_64,
             ValueRecord(AsBytes(value)).data(), &ignored);
  return FormSetUpdateFinish();
}

EFI_STATUS RefRouteConfigString(const ControlRecord& control) {
  const IfrOp* op = control.opcode;
  if (!op) return EFI_UNSUPPORTED;
  // An action's QuestionConfig lies where a plain link has its form id.
  const bool has_string = op->Code() == EFI_IFR_ACTION_OP ||
                          (op->Code() == EFI_IFR_REF_OP && op->Length() == kIfrRefLength);
  const StringId id = has_string ? op->As<EFI_IFR_ACTION>().QuestionConfig : 0;
  const std::u16string configuration = id == 0 ? u"" : HiiText(control.handle, id);
  if (configuration.empty()) return EFI_SUCCESS;
  const CallbackContextPushPop context(control.handle, control.variable);
  return ConfigRoute(configuration);
}
