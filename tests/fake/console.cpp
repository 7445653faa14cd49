#include "tests/fake/console.h"

#include "tests/fake/faults.h"
#include "tests/fake/internal.h"

namespace fake {
namespace {

using Output = EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL;

TextConsole::Size CurrentSize() { return Console().modes[Console().mode.Mode]; }

std::vector<TextConsole::Cell> BlankRow() {
  return {CurrentSize().columns, {u' ', static_cast<uint8_t>(Console().mode.Attribute)}};
}

EFI_STATUS ClearScreen(Output*) {
  TextConsole& console = Console();
  console.rows.assign(CurrentSize().rows, BlankRow());
  console.mode.CursorColumn = console.mode.CursorRow = 0;
  ++console.clear_count;
  return EFI_SUCCESS;
}

void LineFeed() {
  TextConsole& console = Console();
  if (static_cast<size_t>(console.mode.CursorRow) + 1 < console.rows.size()) {
    ++console.mode.CursorRow;
    return;
  }
  console.rows.erase(console.rows.begin());
  console.rows.push_back(BlankRow());
}

void PutCell(char16_t character) {
  EFI_SIMPLE_TEXT_OUTPUT_MODE& mode = Console().mode;
  auto& row = Console().rows[mode.CursorRow];
  row[mode.CursorColumn] = {character, static_cast<uint8_t>(mode.Attribute)};
  if (static_cast<size_t>(++mode.CursorColumn) < row.size()) return;
  mode.CursorColumn = 0;
  LineFeed();
}

EFI_STATUS OutputString(Output*, const char16_t* text) {
  RETURN_IF_ERROR(Enter(Call::kOutputString));
  Console().output += text;
  int32_t& column = Console().mode.CursorColumn;
  for (; *text; ++text) {
    if (*text == CHAR_CARRIAGE_RETURN) {
      column = 0;
    } else if (*text == CHAR_LINEFEED) {
      LineFeed();
    } else if (*text == CHAR_BACKSPACE) {
      if (column > 0) --column;
    } else {
      PutCell(*text);
      if (IsWideGlyph(*text)) PutCell(0);
    }
  }
  return EFI_SUCCESS;
}

bool IsSupported(size_t mode) {
  return mode < Console().modes.size() && Console().modes[mode].columns != 0;
}

EFI_STATUS QueryMode(Output*, size_t mode, size_t* columns, size_t* rows) {
  RETURN_IF_ERROR(Enter(Call::kQueryTextMode));
  if (!IsSupported(mode)) return EFI_UNSUPPORTED;
  *columns = Console().modes[mode].columns;
  *rows = Console().modes[mode].rows;
  return EFI_SUCCESS;
}

EFI_STATUS SetMode(Output* self, size_t mode) {
  RETURN_IF_ERROR(Enter(Call::kSetTextMode));
  if (!IsSupported(mode)) return EFI_UNSUPPORTED;
  Console().mode.Mode = static_cast<int32_t>(mode);
  return ClearScreen(self);
}

EFI_STATUS SetCursorPosition(Output*, size_t column, size_t row) {
  if (column >= CurrentSize().columns || row >= CurrentSize().rows) return EFI_UNSUPPORTED;
  Console().mode.CursorColumn = static_cast<int32_t>(column);
  Console().mode.CursorRow = static_cast<int32_t>(row);
  return EFI_SUCCESS;
}

EFI_STATUS ReadKey(EFI_KEY_DATA* key) {
  auto& keys = Keyboard().keys;
  if (keys.empty()) {
    *key = {};
    Poll();
    return EFI_NOT_READY;
  }
  *key = keys.front();
  keys.pop_front();
  return EFI_SUCCESS;
}

EFI_EVENT NewKeyEvent() {
  const auto signal_if_waiting = [](EFI_EVENT event, void*) {
    if (!Keyboard().keys.empty()) LibBootServices->SignalEvent(event);
  };
  EFI_EVENT event = nullptr;
  LibBootServices->CreateEvent(EVT_NOTIFY_WAIT, TPL_NOTIFY, signal_if_waiting, nullptr, &event);
  return event;
}

}  // namespace

std::u16string TextConsole::Row(size_t row) const {
  std::u16string text;
  for (const Cell& cell : rows.at(row)) {
    if (cell.character) text += cell.character;
  }
  return text.erase(text.find_last_not_of(u' ') + 1);
}

std::u16string TextConsole::Text() const {
  std::u16string text;
  for (size_t row = 0; row < rows.size(); ++row) text += Row(row) + u'\n';
  return text.erase(text.find_last_not_of(u'\n') + 1);
}

void KeyQueue::Press(uint16_t scan_code, uint32_t shift) {
  keys.push_back({{scan_code, CHAR_NULL}, {EFI_SHIFT_STATE_VALID | shift, toggle_state}});
}

void KeyQueue::PressChar(char16_t character, uint32_t shift) {
  keys.push_back({{SCAN_NULL, character}, {EFI_SHIFT_STATE_VALID | shift, toggle_state}});
}

void KeyQueue::Type(std::u16string_view text) {
  for (const char16_t character : text) PressChar(character);
}

TextConsole& Console() { return Instance<TextConsole>(); }
KeyQueue& Keyboard() { return Instance<KeyQueue>(); }

bool IsWideGlyph(char16_t character) { return character >= 0x2E80 && character < 0xFF61; }

void InstallConsole() {
  TextConsole& console = Console() = {};
  console.mode.MaxMode = static_cast<int32_t>(console.modes.size());
  console.mode.Attribute = EFI_LIGHTGRAY;
  console.rows.assign(CurrentSize().rows, BlankRow());
  console.protocol = {
      .Reset =
          [](Output* self, bool) {
            Console().mode.Attribute = EFI_LIGHTGRAY;
            return ClearScreen(self);
          },
      .OutputString = OutputString,
      .TestString = [](Output*, const char16_t*) { return EFI_SUCCESS; },
      .QueryMode = QueryMode,
      .SetMode = SetMode,
      .SetAttribute =
          [](Output*, size_t attribute) {
            Console().mode.Attribute = static_cast<int32_t>(attribute);
            return EFI_SUCCESS;
          },
      .ClearScreen = ClearScreen,
      .SetCursorPosition = SetCursorPosition,
      .EnableCursor =
          [](Output*, bool visible) {
            Console().mode.CursorVisible = visible;
            return EFI_SUCCESS;
          },
      .Mode = &console.mode,
  };
  LibSystemTable->ConOut = LibSystemTable->StdErr = &console.protocol;
  LibSystemTable->ConsoleOutHandle = LibSystemTable->StandardErrorHandle = NewToken();
  Publish(LibSystemTable->ConsoleOutHandle, Output::kGuid, &console.protocol);
}

void InstallKeyboard() {
  KeyQueue& keyboard = Keyboard() = {};
  const auto reset = [](auto*, bool) {
    Keyboard().keys.clear();
    return EFI_SUCCESS;
  };
  keyboard.protocol.Reset = reset;
  keyboard.protocol.ReadKeyStroke = [](auto*, EFI_INPUT_KEY* key) {
    EFI_KEY_DATA data;
    const EFI_STATUS status = ReadKey(&data);
    *key = data.Key;
    return status;
  };
  keyboard.protocol.WaitForKey = NewKeyEvent();
  keyboard.protocol_ex.Reset = reset;
  keyboard.protocol_ex.ReadKeyStrokeEx = [](auto*, EFI_KEY_DATA* key) { return ReadKey(key); };
  keyboard.protocol_ex.WaitForKeyEx = NewKeyEvent();
  keyboard.protocol_ex.SetState = [](auto*, uint8_t* toggle_state) {
    Keyboard().toggle_state = *toggle_state;
    return EFI_SUCCESS;
  };
  keyboard.protocol_ex.RegisterKeyNotify = [](auto*, auto, auto, auto) { return EFI_UNSUPPORTED; };
  keyboard.protocol_ex.UnregisterKeyNotify = [](auto*, auto) { return EFI_UNSUPPORTED; };

  LibSystemTable->ConIn = &keyboard.protocol;
  LibSystemTable->ConsoleInHandle =
      Publish(nullptr, EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL::kGuid, &keyboard.protocol_ex);
  Publish(LibSystemTable->ConsoleInHandle, EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid,
          &keyboard.protocol);
}

}  // namespace fake
