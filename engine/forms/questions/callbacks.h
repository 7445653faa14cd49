// Calls into the drivers that own the forms.
#pragma once

#include <string_view>
#include <utility>

#include "platform/base/bytes.h"

#include "engine/forms/records.h"
#include "engine/front_end.h"

enum class EngineAction : uint32_t {
  kChanging = 1,  // Followed by "changed" when the driver accepts the value.
  kRetrieve = 2,
  kFormOpen = 3,
  kFormClose = 4,
  kStandardDefaults = 0x1000,
  kManufacturingDefaults = 0x1001,
};

// Bytes that may be a password, and so do not outlive their owner.
class SecretBytes {
 public:
  SecretBytes() = default;
  explicit SecretBytes(Bytes bytes) : bytes_(std::move(bytes)) {}
  SecretBytes(SecretBytes&&) = default;
  SecretBytes& operator=(SecretBytes&& other) {
    std::swap(bytes_, other.bytes_);
    return *this;
  }
  ~SecretBytes() { SecureWipe(bytes_); }

  // A text, cut or padded to `width` bytes.
  static SecretBytes FromText(std::u16string_view text, size_t width);

  Bytes& operator*() { return bytes_; }
  const Bytes& operator*() const { return bytes_; }
  Bytes* operator->() { return &bytes_; }
  const Bytes* operator->() const { return &bytes_; }

 private:
  Bytes bytes_;
};

// What an edit hands to the form callback about it. Empty values stand for none.
struct CallbackValues {
  // The cached value before the edit: the driver finds it in storage during the callback, and a
  // refusal leaves it there.
  SecretBytes CallbackOldValue;
  // The clear text of a new password, which the driver sees in place of the cached form.
  SecretBytes CallbackNewValue;
};

// Runs the form callback of a question with its cached value, and caches what comes back.
EFI_STATUS ControlInvokeCallback(const ControlRecord& control, uint16_t question_id,
                                 EngineAction action, const CallbackValues& values = {});

// Runs the form callback of an action question, with the id of its prompt as the value.
EFI_STATUS ActionControlInvokeCallback(const ControlRecord& control, uint16_t question_id);

// Sends `action` to every callback question of every live page.
void CallbackControlsNotifyAll(EngineAction action);

// Call before writing an edit into the cache, and hand the copy to the callback about that edit.
// Empty for a question without a callback.
[[nodiscard]] SecretBytes CallbackSaveOldValue(const ControlRecord& control);

// The clear text of a new password in the width of its storage, for the callback about it. Empty
// for a question without a callback.
[[nodiscard]] SecretBytes CallbackSaveNewValue(const ControlRecord& control,
                                               std::u16string_view text);

// The Config Access callback itself. The driver's action request goes to the front end, which
// says whether it discarded the value that the callback returned.
[[nodiscard]] CallbackResult ConfigAccessCallbackInvoke(EFI_HII_HANDLE handle, uint16_t question_id,
                                                        uint8_t type, void* value,
                                                        size_t browser_action);

// Tells a driver that a question changed, whatever the question's flags.
EFI_STATUS FormCallbackNotifyChanged(EFI_HII_HANDLE handle, uint16_t question_id, uint64_t value);

// Routes the configuration string that an action question, or a plain link, names.
EFI_STATUS RefRouteConfigString(const ControlRecord& control);
