#pragma once

struct ActionKeyData;
struct EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL;
struct KeyCodeProtocol;

// Reads the console's keys through the key-code protocol or, without it, Simple Text Input Ex.
class GuiKeyboard {
 public:
  void Open();
  bool UsesKeyCodeProtocol() const { return key_code_ != nullptr; }

  // Stores the next key, if there is one. The key-code protocol's further keys are dropped, so that
  // a held key does not run on after a slow pass.
  bool Read(ActionKeyData& key);

 private:
  bool ReadKeyCode(ActionKeyData& key);

  KeyCodeProtocol* key_code_ = nullptr;
  EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* text_input_ = nullptr;
};
