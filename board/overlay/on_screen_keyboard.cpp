#include "board/overlay/on_screen_keyboard.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "board/console/console.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/console.h"
#include "platform/uefi/protocols/graphics_output.h"
#include "platform/vendor/hosted_overlay.h"
#include "platform/vendor/pointer_device.h"

namespace board {
namespace {

// The look of setup: a graphite ground, flat keys with hairline edges, cyan for the key pressed.
constexpr uint32_t kGround = 0xFF16181C;
constexpr uint32_t kKeyFace = 0xFF2A2D33;
constexpr uint32_t kKeyEdge = 0xFF4A4F58;
constexpr uint32_t kLabel = 0xFFFFFFFF;
constexpr uint32_t kPressedEdge = 0xFF1CECFE;
constexpr uint32_t kDisabled = 0xFF727271;

constexpr int32_t kKeyWidth = 44;
constexpr int32_t kKeyHeight = 36;
constexpr int32_t kGap = 4;
constexpr int32_t kMargin = 6;
constexpr int32_t kColumns = 12;
constexpr int32_t kRows = 4;
constexpr uint32_t kWidth = kMargin * 2 + kColumns * (kKeyWidth + kGap) - kGap;
constexpr uint32_t kHeight = kMargin * 2 + kRows * (kKeyHeight + kGap) - kGap;
// Where it first appears: above the bottom bar, in the middle.
constexpr uint32_t kScreenWidth = 1024;
constexpr uint32_t kScreenHeight = 768;
constexpr uint32_t kBottomClearance = 80;

// Labels are drawn in a 5 x 7 pixel font, each pixel a square of this size.
constexpr int32_t kGlyphScale = 2;
constexpr int32_t kGlyphWidth = 5;
constexpr int32_t kGlyphHeight = 7;

struct Glyph {
  char c;
  std::array<uint8_t, kGlyphHeight> rows;  // Five bits each, the leftmost pixel highest.
};

constexpr Glyph kFont[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
    {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
    {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},
    {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}},
    {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {'a', {0x00, 0x00, 0x0E, 0x01, 0x0F, 0x11, 0x0F}},
    {'b', {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x1E}},
    {'c', {0x00, 0x00, 0x0E, 0x10, 0x10, 0x11, 0x0E}},
    {'d', {0x01, 0x01, 0x0D, 0x13, 0x11, 0x11, 0x0F}},
    {'e', {0x00, 0x00, 0x0E, 0x11, 0x1F, 0x10, 0x0E}},
    {'f', {0x06, 0x09, 0x08, 0x1C, 0x08, 0x08, 0x08}},
    {'g', {0x00, 0x0F, 0x11, 0x11, 0x0F, 0x01, 0x0E}},
    {'h', {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x11}},
    {'i', {0x04, 0x00, 0x0C, 0x04, 0x04, 0x04, 0x0E}},
    {'j', {0x02, 0x00, 0x06, 0x02, 0x02, 0x12, 0x0C}},
    {'k', {0x10, 0x10, 0x12, 0x14, 0x18, 0x14, 0x12}},
    {'l', {0x0C, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'m', {0x00, 0x00, 0x1A, 0x15, 0x15, 0x11, 0x11}},
    {'n', {0x00, 0x00, 0x16, 0x19, 0x11, 0x11, 0x11}},
    {'o', {0x00, 0x00, 0x0E, 0x11, 0x11, 0x11, 0x0E}},
    {'p', {0x00, 0x00, 0x1E, 0x11, 0x1E, 0x10, 0x10}},
    {'q', {0x00, 0x00, 0x0D, 0x13, 0x0F, 0x01, 0x01}},
    {'r', {0x00, 0x00, 0x16, 0x19, 0x10, 0x10, 0x10}},
    {'s', {0x00, 0x00, 0x0E, 0x10, 0x0E, 0x01, 0x1E}},
    {'t', {0x08, 0x08, 0x1C, 0x08, 0x08, 0x09, 0x06}},
    {'u', {0x00, 0x00, 0x11, 0x11, 0x11, 0x13, 0x0D}},
    {'v', {0x00, 0x00, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'w', {0x00, 0x00, 0x11, 0x11, 0x15, 0x15, 0x0A}},
    {'x', {0x00, 0x00, 0x11, 0x0A, 0x04, 0x0A, 0x11}},
    {'y', {0x00, 0x00, 0x11, 0x11, 0x0F, 0x01, 0x0E}},
    {'z', {0x00, 0x00, 0x1F, 0x02, 0x04, 0x08, 0x1F}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {'<', {0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0x02}},
    {'^', {0x04, 0x0A, 0x11, 0x1B, 0x0A, 0x0A, 0x0E}},  // Shift: a hollow arrow up.
};

constexpr char kShiftLabel[] = "^";

struct Key {
  int32_t column, row, span;
  std::string_view label;
  uint16_t scan_code;
  char16_t unicode_char;
  bool digit_mode;     // Offered while a decimal number is being typed.
  bool shift = false;  // Switches the letters between lower case and capitals.
};

bool IsLetter(char16_t c) { return c >= u'A' && c <= u'Z'; }
char16_t Lower(char16_t c) { return IsLetter(c) ? static_cast<char16_t>(c - u'A' + u'a') : c; }

std::vector<Key> Layout() {
  std::vector<Key> keys;
  const auto row_of = [&](int32_t row, std::string_view letters, bool digits) {
    for (int32_t column = 0; column < static_cast<int32_t>(letters.size()); ++column) {
      keys.push_back({column, row, 1, letters.substr(column, 1), SCAN_NULL,
                      static_cast<char16_t>(letters[column]), digits});
    }
  };
  row_of(0, "1234567890-", true);
  keys.push_back({11, 0, 1, "<", SCAN_NULL, u'\b', true});
  row_of(1, "QWERTYUIOP.", false);
  keys.push_back({11, 1, 1, kShiftLabel, SCAN_NULL, 0, false, true});
  row_of(2, "ASDFGHJKL", false);
  keys.push_back({9, 2, 3, "OK", SCAN_NULL, u'\r', true});
  row_of(3, "ZXCVBNM", false);
  keys.push_back({7, 3, 3, "SPACE", SCAN_NULL, u' ', false});
  keys.push_back({10, 3, 2, "ESC", SCAN_ESC, 0, true});
  return keys;
}

struct Keyboard : HostedOverlayProtocol {
  std::vector<Key> keys = Layout();
  std::vector<uint32_t> pixels = std::vector<uint32_t>(kWidth * kHeight, kGround);
  EFI_GRAPHICS_OUTPUT_PROTOCOL* output = nullptr;
  OverlayInputMode mode = OverlayInputMode::kText;
  uint32_t left = (kScreenWidth - kWidth) / 2;
  uint32_t top = kScreenHeight - kHeight - kBottomClearance;
  const Key* pressed = nullptr;
  bool button_down = false;
  bool capitals = false;  // Latched by the shift key until it is pressed again.
};

Keyboard& Of(HostedOverlayProtocol* self) { return *static_cast<Keyboard*>(self); }

bool Offered(const Keyboard& keyboard, const Key& key) {
  return keyboard.mode != OverlayInputMode::kDigits || key.digit_mode;
}

void FillRect(Keyboard& keyboard, int32_t x, int32_t y, int32_t width, int32_t height,
              uint32_t colour) {
  for (int32_t row = y; row < y + height; ++row) {
    std::fill_n(keyboard.pixels.begin() + row * kWidth + x, width, colour);
  }
}

void DrawLabel(Keyboard& keyboard, std::string_view label, int32_t centre_x, int32_t centre_y,
               uint32_t colour) {
  const int32_t advance = (kGlyphWidth + 1) * kGlyphScale;
  int32_t x = centre_x - (static_cast<int32_t>(label.size()) * advance - kGlyphScale) / 2;
  const int32_t y = centre_y - kGlyphHeight * kGlyphScale / 2;
  for (const char c : label) {
    const Glyph* glyph = std::find_if(std::begin(kFont), std::end(kFont),
                                      [c](const Glyph& each) { return each.c == c; });
    for (int32_t row = 0; glyph != std::end(kFont) && row < kGlyphHeight; ++row) {
      for (int32_t column = 0; column < kGlyphWidth; ++column) {
        if ((glyph->rows[row] >> (kGlyphWidth - 1 - column)) & 1) {
          FillRect(keyboard, x + column * kGlyphScale, y + row * kGlyphScale, kGlyphScale,
                   kGlyphScale, colour);
        }
      }
    }
    x += advance;
  }
}

char16_t CharOf(const Keyboard& keyboard, const Key& key) {
  return keyboard.capitals ? key.unicode_char : Lower(key.unicode_char);
}

void DrawKeyLabel(Keyboard& keyboard, const Key& key, int32_t centre_x, int32_t centre_y,
                  uint32_t colour) {
  if (key.label.size() == 1 && IsLetter(key.unicode_char)) {
    const char letter = static_cast<char>(CharOf(keyboard, key));
    return DrawLabel(keyboard, std::string_view(&letter, 1), centre_x, centre_y, colour);
  }
  DrawLabel(keyboard, key.label, centre_x, centre_y, colour);
}

int32_t KeyX(const Key& key) { return kMargin + key.column * (kKeyWidth + kGap); }
int32_t KeyY(const Key& key) { return kMargin + key.row * (kKeyHeight + kGap); }
int32_t KeyWidth(const Key& key) { return key.span * (kKeyWidth + kGap) - kGap; }

void Draw(Keyboard& keyboard) {
  std::fill(keyboard.pixels.begin(), keyboard.pixels.end(), kGround);
  for (const Key& key : keyboard.keys) {
    const bool offered = Offered(keyboard, key);
    // A latched shift key looks held down.
    const bool pressed = &key == keyboard.pressed || (key.shift && keyboard.capitals && offered);
    FillRect(keyboard, KeyX(key), KeyY(key), KeyWidth(key), kKeyHeight,
             pressed ? kPressedEdge : kKeyEdge);
    FillRect(keyboard, KeyX(key) + 1, KeyY(key) + 1, KeyWidth(key) - 2, kKeyHeight - 2, kKeyFace);
    DrawKeyLabel(keyboard, key, KeyX(key) + KeyWidth(key) / 2, KeyY(key) + kKeyHeight / 2,
                 !offered  ? kDisabled
                 : pressed ? kPressedEdge
                           : kLabel);
  }
}

void Present(Keyboard& keyboard) {
  Draw(keyboard);
  if (!keyboard.output || !keyboard.Visible) return;
  keyboard.output->Blt(keyboard.output,
                       reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(keyboard.pixels.data()),
                       EfiBltBufferToVideo, 0, 0, keyboard.left, keyboard.top, kWidth, kHeight, 0);
}

const Key* KeyAt(const Keyboard& keyboard, int32_t x, int32_t y) {
  for (const Key& key : keyboard.keys) {
    if (x >= KeyX(key) && x < KeyX(key) + KeyWidth(key) && y >= KeyY(key) &&
        y < KeyY(key) + kKeyHeight && Offered(keyboard, key)) {
      return &key;
    }
  }
  return nullptr;
}

// Setup hands the pointer over at each of its readings while the pointer is over the window, and
// takes it back when it leaves: a key is typed when the button goes up on the key it went down on.
EFI_STATUS SetPointerDevice(HostedOverlayProtocol* self, PointerDeviceProtocol* device) {
  Keyboard& keyboard = Of(self);
  PointerButtonCode code = PointerButtonCode::kNone;
  int32_t x = 0, y = 0, z = 0;
  const bool read = device && !EFI_ERROR(device->GetPosition(device, &x, &y, &z)) &&
                    !EFI_ERROR(device->GetButtonCode(device, &code));
  const bool down = read && code == PointerButtonCode::kPrimary;
  if (down == keyboard.button_down) return EFI_SUCCESS;
  keyboard.button_down = down;
  const Key* key = read ? KeyAt(keyboard, x - static_cast<int32_t>(keyboard.left),
                                y - static_cast<int32_t>(keyboard.top))
                        : nullptr;
  if (down) {
    keyboard.pressed = key;
  } else {
    if (key && key == keyboard.pressed && key->shift) {
      keyboard.capitals = !keyboard.capitals;
    } else if (key && key == keyboard.pressed) {
      TypeKey(key->scan_code, CharOf(keyboard, *key));
    }
    keyboard.pressed = nullptr;
  }
  Present(keyboard);
  return EFI_SUCCESS;
}

EFI_STATUS Start(HostedOverlayProtocol* self) {
  Draw(Of(self));
  return EFI_SUCCESS;
}

EFI_STATUS Show(HostedOverlayProtocol* self) {
  self->Visible = 1;
  Present(Of(self));
  return EFI_SUCCESS;
}

EFI_STATUS Hide(HostedOverlayProtocol* self) {
  self->Visible = 0;
  Of(self).pressed = nullptr;
  return EFI_SUCCESS;
}

EFI_STATUS SetInputMode(HostedOverlayProtocol* self, OverlayInputMode mode) {
  Keyboard& keyboard = Of(self);
  if (mode == OverlayInputMode::kNone || mode == keyboard.mode) return EFI_SUCCESS;
  keyboard.mode = mode;
  Present(keyboard);
  return EFI_SUCCESS;
}

EFI_STATUS GetSize(HostedOverlayProtocol*, uint32_t* width, uint32_t* height) {
  if (!width || !height) return EFI_INVALID_PARAMETER;
  *width = kWidth;
  *height = kHeight;
  return EFI_SUCCESS;
}

EFI_STATUS SetPosition(HostedOverlayProtocol* self, size_t, uint32_t top, uint32_t left) {
  Keyboard& keyboard = Of(self);
  keyboard.top = std::min(top, kScreenHeight - kHeight);
  keyboard.left = std::min(left, kScreenWidth - kWidth);
  return EFI_SUCCESS;
}

EFI_STATUS GetPosition(HostedOverlayProtocol* self, size_t, uint32_t* top, uint32_t* left) {
  if (!top || !left) return EFI_INVALID_PARAMETER;
  *top = Of(self).top;
  *left = Of(self).left;
  return EFI_SUCCESS;
}

EFI_STATUS Stop(HostedOverlayProtocol* self) { return Hide(self); }

EFI_STATUS SetGraphicsOutput(HostedOverlayProtocol* self, EFI_GRAPHICS_OUTPUT_PROTOCOL* output,
                             uint32_t enabled) {
  Of(self).output = enabled ? output : nullptr;
  return EFI_SUCCESS;
}

EFI_STATUS ReadPixels(HostedOverlayProtocol* self, uint32_t** pixels) {
  if (!pixels) return EFI_INVALID_PARAMETER;
  Keyboard& keyboard = Of(self);
  Draw(keyboard);
  *pixels = keyboard.pixels.data();
  return EFI_SUCCESS;
}

Keyboard& TheKeyboard() {
  static Keyboard keyboard = [] {
    Keyboard made;
    made.Start = Start;
    made.Show = Show;
    made.Hide = Hide;
    made.SetInputMode = SetInputMode;
    made.GetSize = GetSize;
    made.SetPosition = SetPosition;
    made.GetPosition = GetPosition;
    made.SetPointerDevice = SetPointerDevice;
    made.Visible = 0;
    made.Stop = Stop;
    made.SetGraphicsOutput = SetGraphicsOutput;
    made.ReadPixels = ReadPixels;
    return made;
  }();
  return keyboard;
}

}  // namespace

EFI_STATUS InstallOnScreenKeyboard() {
  HostedOverlayProtocol& keyboard = TheKeyboard();
  return InstallProtocol(&keyboard);
}

}  // namespace board
