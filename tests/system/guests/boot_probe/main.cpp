// A boot loader that logs how it was started. Its load options say what it does then: "fail" and
// "return" go back to the firmware, and anything else keeps the machine.

#include "board/log.h"
#include "platform/base/byte_reader.h"
#include "platform/base/text.h"
#include "platform/hardware/hardware.h"
#include "platform/runtime/image_main.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/loaded_image.h"
#include "platform/uefi/variables.h"

EFI_STATUS ImageMain() {
  const auto* image = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(gImageHandle);
  const std::string options =
      Narrow(ByteReader({static_cast<const uint8_t*>(image->LoadOptions), image->LoadOptionsSize})
                 .Utf16z());
  const auto read = [](const char16_t* name) {
    return ReadVariableAs<uint16_t>(name, kGlobalVariableGuid);
  };
  board::Log("probe: booted %04X%s", read(u"BootCurrent").value_or(UINT16_MAX),
             read(u"BootNext") ? " with BootNext still set" : "");

  if (options == "fail") return EFI_LOAD_ERROR;
  if (options == "return") return EFI_SUCCESS;
  board::Log("probe: staying");
  hw::Halt();
}
