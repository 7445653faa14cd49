// The setup engine's face to the platform: the power-on hand-off, POST messages and dialogs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/protocols/graphics_output.h"
#include "platform/uefi/types.h"

// The phases of a power-on, in the order in which they pass.
enum PostPhase : uint64_t {
  POST_STATE_START = 0,
  POST_STATE_TEXT = 1,
  POST_STATE_LOGO = 2,
  POST_STATE_WAIT_KEY = 3,
  POST_STATE_ENTER_SETUP = 4,
  POST_STATE_SETUP = 5,
  POST_STATE_BOOT_MENU = 6,
  POST_STATE_BOOT = 7,
};

// The edge or corner of the screen from which an image's offsets count.
enum class Placement : uint32_t {
  kTopLeft = 0,
  kTopCenter = 1,
  kTopRight = 2,
  kRightCenter = 3,
  kBottomRight = 4,
  kBottomCenter = 5,
  kBottomLeft = 6,
  kLeftCenter = 7,
  kCenter = 8,
  kCustom = 9,
};

// The buttons of a message box. The high nibble of the byte may carry a text alignment.
enum class MessageBoxType : uint8_t {
  kNoButtons = 0,
  kOk = 1,
  kOkCancel = 2,
  kYesNo = 3,
  kCustom = 4,
  kProgress = 5,
};

// What a message box is about, which decides its colours.
enum class MessageBoxScheme : uint32_t {
  kNormal = 0,
  kInfo = 1,
  kSuccess = 3,
  kError = 4,
  kCritical = 5,
  kCaution = 6,
  kWarning = 7,
  kClearScreenFirst = 0x1000,  // A flag, combined with one of the above.
};

enum class ProgressBoxOperation : uint8_t { kOpen = 1, kUpdate = 2, kClose = 3 };

enum class PostPrintMode : uint32_t { kAtCursor = 1 };

struct DialogKeyEntry {
  uint16_t scan_code = 0;
  char16_t unicode_char = 0;
  uint32_t shift_state = 0;
};
static_assert(sizeof(DialogKeyEntry) == 8);

enum class SelectionEntryKind : uint8_t {
  kNormal = 0,
  kNotSelectable = 1,
  kFixed = 2,     // Kept at the end; answers its hot key without moving the cursor.
  kAbortKey = 3,  // Kept at the end; its hot key aborts the box.
};

struct SelectionBoxEntry {
  uint16_t string_id = 0;  // 0 draws a separator.
  DialogKeyEntry hot_key;
  EFI_STATUS (*callback)(void* context, void* list, uint16_t* index) = nullptr;
  void* context = nullptr;
  SelectionEntryKind kind = SelectionEntryKind::kNormal;
};
static_assert(sizeof(SelectionBoxEntry) == 40);
static_assert(offsetof(SelectionBoxEntry, hot_key) == 4);
static_assert(offsetof(SelectionBoxEntry, callback) == 16);
static_assert(offsetof(SelectionBoxEntry, kind) == 32);

enum class TextBoxCheck : uint8_t {
  kNone = 0,
  kDigits = 1,
  kLetters = 2,
  kLettersAndDigits = 3,
  kCallback = 4,
};

struct TextBoxField {
  uint16_t label_id = 0;
  uint8_t max_length = 0;
  TextBoxCheck check = TextBoxCheck::kNone;
  uint8_t masked = 0;
  char16_t* value = nullptr;  // In and out; room for max_length + 1 characters.
};
static_assert(sizeof(TextBoxField) == 16);

// Answers whether `character` may be appended to the text of a field.
using TextBoxCheckFunction = bool (*)(size_t field, char16_t character, const char16_t* text);

// HII handles are opaque pointers here, so that callers need none of the HII declarations.
struct PostServicesProtocol {
  static constexpr EFI_GUID kGuid = "8A91B1E1-56C7-4ADC-ABEB-1C2CA1729EFF"_guid;

  EFI_STATUS (*PostHandOff)();
  EFI_STATUS (*PostPrintMessage)(const char16_t* text);
  EFI_STATUS (*PostPrintMessageAtCursor)(const char16_t* text, PostPrintMode mode);
  EFI_STATUS(*PostDrawTextImage)
  (const char16_t* text, int64_t x, int64_t y, Placement placement,
   EFI_GRAPHICS_OUTPUT_BLT_PIXEL foreground, EFI_GRAPHICS_OUTPUT_BLT_PIXEL background);
  EFI_STATUS(*PostShowMessageBox)
  (const char16_t* title, const char16_t* message, MessageBoxType type, uint8_t* button);
  EFI_STATUS (*PostLeaveLogoScreen)();
  EFI_STATUS (*PostSetCursor)(size_t column, size_t row);
  EFI_STATUS (*PostGetCursor)(size_t* column, size_t* row);
  EFI_STATUS (*PostProgressBarInit)(size_t x, size_t y, size_t width, size_t height, size_t steps);
  EFI_STATUS (*PostProgressBarAdvance)();
  uint32_t (*PostGetState)();
  EFI_STATUS(*PostShowTimedNotice)
  (const char16_t* title, const char16_t* message, size_t seconds, EFI_EVENT* event);
  EFI_STATUS (*PostSetTextAttribute)(uint8_t attribute);
  EFI_STATUS(*PostShowSelectionBox)
  (void* hii_handle, uint16_t title_id, uint16_t help_id, SelectionBoxEntry* entries,
   uint16_t count, uint16_t* selection);
  EFI_STATUS(*PostShowMessageBoxEx)
  (const char16_t* title, const char16_t* message, const char16_t* legend, MessageBoxScheme scheme,
   MessageBoxType type, const uint16_t* button_ids, uint16_t button_count,
   const DialogKeyEntry* hot_keys, uint16_t hot_key_count, uint8_t* button, DialogKeyEntry* key);
  EFI_STATUS(*PostProgressBox)
  (ProgressBoxOperation operation, const char16_t* title, const char16_t* message,
   const char16_t* legend, size_t percentage, void** box, DialogKeyEntry* key);
  EFI_STATUS (*PostGetTextAttribute)(uint8_t* attribute);
  EFI_STATUS(*PostShowTextEntryBox)
  (void* hii_handle, uint16_t title_id, TextBoxField* fields, size_t count,
   TextBoxCheckFunction check);
};
static_assert(sizeof(PostServicesProtocol) == 18 * sizeof(void*));
