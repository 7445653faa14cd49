// The root of the text-mode interface's objects, and the record through which they report.
#pragma once

#include <functional>
#include <string_view>

#include "engine/forms/ui/action_object.h"
#include "platform/base/bytes.h"

// The views are valid during the callback only.
struct ControlCallbackData {
  enum class Kind : uint32_t {
    kNone = 0,  // A popup was cancelled, or the sender has nothing to add.
    kGoto = 1,
    kValueChange = 2,
    kChoice = 3,  // The button of a message box, or the entry of a list.
    kPassword = 7,
    kPageTab = 8,
  };

  Kind kind = Kind::kNone;
  uint16_t page = 0;      // kGoto, kPageTab
  uint16_t choice = 0;    // kChoice
  uint32_t variable = 0;  // kValueChange, kPassword
  size_t offset = 0;
  ByteView value;            // kValueChange: as wide as the storage.
  std::u16string_view text;  // kPassword, and a kValueChange of an edit popup.

  EFI_STATUS result = EFI_SUCCESS;  // The callback's answer.
};

class ObjectBase {
 public:
  using Callback = std::function<void(ControlCallbackData&)>;

  ObjectBase() = default;
  ObjectBase(const ObjectBase&) = delete;
  ObjectBase& operator=(const ObjectBase&) = delete;
  virtual ~ObjectBase() = default;

  // Paints into the screen buffer; the caller flushes.
  virtual EFI_STATUS Draw() { return EFI_SUCCESS; }

  // EFI_UNSUPPORTED passes the action on to the next object.
  virtual EFI_STATUS HandleAction(ActionObject&) { return EFI_UNSUPPORTED; }

  virtual EFI_STATUS SetCallback(Callback callback) {
    return SetCallbackViaObjectBase(std::move(callback));
  }

 protected:
  EFI_STATUS SetCallbackViaObjectBase(Callback callback) {
    callback_ = std::move(callback);
    return EFI_SUCCESS;
  }

  bool HasCallback() const { return callback_ != nullptr; }

  // Runs the callback, if there is one, and returns its answer. It may destroy this object.
  EFI_STATUS Report(ControlCallbackData data = {}) {
    if (const Callback callback = callback_) callback(data);
    return data.result;
  }

 private:
  Callback callback_;
};
