// The consoles that the POST screen waits for.
#pragma once

#include <cstdint>

#include "platform/uefi/protocols/console.h"
#include "platform/uefi/protocols/graphics_output.h"
#include "platform/vendor/console_control.h"
#include "platform/vendor/pointer_device.h"

enum ConsoleBit : uint32_t {
  kGraphicsOutputBit = 0x01,
  kConsoleControlBit = 0x02,
  kTextInputBit = 0x04,
  kTextOutputBit = 0x08,
  kPointerBit = 0x10,
};

struct PostConsoleEntry {
  EFI_GUID protocol;
  ConsoleBit bit;
  bool needs_device_path = false;
  EFI_EVENT event = nullptr;
  void* registration = nullptr;
};

struct PostConsoles {
  PostConsoleEntry PostConsoleTable[5] = {
      {EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid, kGraphicsOutputBit, /*needs_device_path=*/true},
      {ConsoleControlProtocol::kGuid, kConsoleControlBit},
      {EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid, kTextInputBit},
      {EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::kGuid, kTextOutputBit},
      {PointerDeviceProtocol::kGuid, kPointerBit},
  };

  // The bits of the consoles seen so far.
  uint32_t PostConsoleMask = 0;

  // Follows the displays for good, long after the table's own watch has lost interest.
  PostConsoleEntry display_watch = {EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid, kGraphicsOutputBit};
};
