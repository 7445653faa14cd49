// Stands in for an operating system on the default USB stick: says how it was started, and returns
// to the firmware at a key.

#include <string>

#include "board/log.h"
#include "platform/base/byte_reader.h"
#include "platform/base/text.h"
#include "platform/hardware/hardware.h"
#include "platform/runtime/image_main.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/load_option.h"
#include "platform/uefi/protocols/console.h"
#include "platform/uefi/protocols/loaded_image.h"
#include "platform/uefi/variables.h"

namespace {

void Print(uint8_t colour, const std::u16string& text) {
  LibSystemTable->ConOut->SetAttribute(LibSystemTable->ConOut, colour);
  LibSystemTable->ConOut->OutputString(LibSystemTable->ConOut, text.c_str());
}

void Report(const std::u16string& label, const std::u16string& value) {
  constexpr size_t kLabelWidth = 16;
  board::Log("payload: %s = %s", Narrow(label).c_str(), Narrow(value).c_str());
  Print(EFI_LIGHTGRAY, u"    " + label + std::u16string(kLabelWidth - label.size(), u' '));
  Print(EFI_WHITE, value + u"\r\n");
}

std::u16string CurrentOption() {
  const auto number = ReadVariableAs<uint16_t>(u"BootCurrent", kGlobalVariableGuid);
  if (!number) return u"(none)";
  const std::optional<LoadOption> option = ReadLoadOption(LoadOptionName(u"Boot", *number));
  return LoadOptionName(u"", *number) + (option ? u" (" + option->description + u")" : u"");
}

std::u16string LoadOptionsText() {
  const auto* image = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(gImageHandle);
  ByteReader in({static_cast<const uint8_t*>(image->LoadOptions), image->LoadOptionsSize});
  std::u16string text;
  while (const char16_t character = in.Read<char16_t>()) {
    text.push_back(character >= u' ' && character <= u'~' ? character : u'.');
  }
  return text.empty() ? u"(none)" : text;
}

}  // namespace

EFI_STATUS ImageMain() {
  board::Log("speed: payload at %llu", static_cast<unsigned long long>(hw::ReadTsc()));
  LibSystemTable->ConOut->SetAttribute(LibSystemTable->ConOut, EFI_LIGHTGRAY);
  LibSystemTable->ConOut->ClearScreen(LibSystemTable->ConOut);
  Print(EFI_LIGHTRED, u"\r\n\r\n    VORN ");
  Print(EFI_WHITE, u"demo payload\r\n\r\n");
  Report(u"BootCurrent", CurrentOption());
  Report(u"Load options", LoadOptionsText());
  Print(EFI_LIGHTGRAY, u"\r\n    Press any key to return to the firmware.\r\n");
  board::Log("payload: waiting for a key");

  size_t index = 0;
  EFI_INPUT_KEY key;
  do {
    LibBootServices->WaitForEvent(1, &LibSystemTable->ConIn->WaitForKey, &index);
  } while (EFI_ERROR(LibSystemTable->ConIn->ReadKeyStroke(LibSystemTable->ConIn, &key)));
  return EFI_SUCCESS;
}
