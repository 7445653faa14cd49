// The text console and the keyboard.
#pragma once

#include "platform/uefi/types.h"

enum : uint16_t {
  SCAN_NULL,
  SCAN_UP,
  SCAN_DOWN,
  SCAN_RIGHT,
  SCAN_LEFT,
  SCAN_HOME,
  SCAN_END,
  SCAN_INSERT,
  SCAN_DELETE,
  SCAN_PAGE_UP,
  SCAN_PAGE_DOWN,
  SCAN_F1,
  SCAN_F2,
  SCAN_F3,
  SCAN_F4,
  SCAN_F5,
  SCAN_F6,
  SCAN_F7,
  SCAN_F8,
  SCAN_F9,
  SCAN_F10,
  SCAN_F11,
  SCAN_F12,
  SCAN_ESC,
};
static_assert(SCAN_F1 == 0x0B && SCAN_ESC == 0x17);

inline constexpr char16_t CHAR_NULL = 0;
inline constexpr char16_t CHAR_BACKSPACE = u'\b';
inline constexpr char16_t CHAR_TAB = u'\t';
inline constexpr char16_t CHAR_LINEFEED = u'\n';
inline constexpr char16_t CHAR_CARRIAGE_RETURN = u'\r';

struct EFI_INPUT_KEY {
  uint16_t ScanCode;
  char16_t UnicodeChar;
};

struct EFI_SIMPLE_TEXT_INPUT_PROTOCOL {
  static constexpr EFI_GUID kGuid = "387477C1-69C7-11D2-8E39-00A0C969723B"_guid;
  using Self = EFI_SIMPLE_TEXT_INPUT_PROTOCOL;

  EFI_STATUS (*Reset)(Self*, bool extended_verification);
  EFI_STATUS (*ReadKeyStroke)(Self*, EFI_INPUT_KEY*);
  EFI_EVENT WaitForKey;
};
static_assert(sizeof(EFI_SIMPLE_TEXT_INPUT_PROTOCOL) == 24);

inline constexpr uint32_t EFI_SHIFT_STATE_VALID = 0x80000000;
inline constexpr uint32_t EFI_RIGHT_SHIFT_PRESSED = 0x01;
inline constexpr uint32_t EFI_LEFT_SHIFT_PRESSED = 0x02;
inline constexpr uint32_t EFI_RIGHT_CONTROL_PRESSED = 0x04;
inline constexpr uint32_t EFI_LEFT_CONTROL_PRESSED = 0x08;
inline constexpr uint32_t EFI_RIGHT_ALT_PRESSED = 0x10;
inline constexpr uint32_t EFI_LEFT_ALT_PRESSED = 0x20;

inline constexpr uint8_t EFI_TOGGLE_STATE_VALID = 0x80;
inline constexpr uint8_t EFI_KEY_STATE_EXPOSED = 0x40;
inline constexpr uint8_t EFI_SCROLL_LOCK_ACTIVE = 0x01;
inline constexpr uint8_t EFI_NUM_LOCK_ACTIVE = 0x02;
inline constexpr uint8_t EFI_CAPS_LOCK_ACTIVE = 0x04;

struct EFI_KEY_STATE {
  uint32_t KeyShiftState;
  uint8_t KeyToggleState;
};

struct EFI_KEY_DATA {
  EFI_INPUT_KEY Key;
  EFI_KEY_STATE KeyState;
};
static_assert(sizeof(EFI_KEY_DATA) == 12);

struct EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL {
  static constexpr EFI_GUID kGuid = "DD9E7534-7762-4698-8C14-F58517A625AA"_guid;
  using Self = EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL;

  EFI_STATUS (*Reset)(Self*, bool extended_verification);
  EFI_STATUS (*ReadKeyStrokeEx)(Self*, EFI_KEY_DATA*);
  EFI_EVENT WaitForKeyEx;
  EFI_STATUS (*SetState)(Self*, uint8_t* toggle_state);
  EFI_STATUS (*RegisterKeyNotify)(Self*, EFI_KEY_DATA*, EFI_STATUS (*notify)(EFI_KEY_DATA*),
                                  void** registration);
  EFI_STATUS (*UnregisterKeyNotify)(Self*, void* registration);
};
static_assert(sizeof(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL) == 48);

enum : uint8_t {
  EFI_BLACK,
  EFI_BLUE,
  EFI_GREEN,
  EFI_CYAN,
  EFI_RED,
  EFI_MAGENTA,
  EFI_BROWN,
  EFI_LIGHTGRAY,
  EFI_DARKGRAY,
  EFI_LIGHTBLUE,
  EFI_LIGHTGREEN,
  EFI_LIGHTCYAN,
  EFI_LIGHTRED,
  EFI_LIGHTMAGENTA,
  EFI_YELLOW,
  EFI_WHITE,
};

constexpr uint8_t EFI_TEXT_ATTR(uint8_t foreground, uint8_t background) {
  return static_cast<uint8_t>(foreground | background << 4);
}

struct EFI_SIMPLE_TEXT_OUTPUT_MODE {
  int32_t MaxMode;
  int32_t Mode;
  int32_t Attribute;
  int32_t CursorColumn;
  int32_t CursorRow;
  bool CursorVisible;
};

struct EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL {
  static constexpr EFI_GUID kGuid = "387477C2-69C7-11D2-8E39-00A0C969723B"_guid;
  using Self = EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL;

  EFI_STATUS (*Reset)(Self*, bool extended_verification);
  EFI_STATUS (*OutputString)(Self*, const char16_t*);
  EFI_STATUS (*TestString)(Self*, const char16_t*);
  EFI_STATUS (*QueryMode)(Self*, size_t mode, size_t* columns, size_t* rows);
  EFI_STATUS (*SetMode)(Self*, size_t mode);
  EFI_STATUS (*SetAttribute)(Self*, size_t attribute);
  EFI_STATUS (*ClearScreen)(Self*);
  EFI_STATUS (*SetCursorPosition)(Self*, size_t column, size_t row);
  EFI_STATUS (*EnableCursor)(Self*, bool visible);
  EFI_SIMPLE_TEXT_OUTPUT_MODE* Mode;
};
static_assert(sizeof(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL) == 80);
