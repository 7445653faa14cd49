#pragma once

#include <cstdint>

#include "gui/toolkit/input/listeners.h"
#include "platform/vendor/pointer_device.h"

// Reads the board's pointer driver for the input manager.
class CPointerDevice final : public GuiPointerDevice {
 public:
  // Confines the pointer to the screen and starts it. The device stops when this object goes.
  CPointerDevice(PointerDeviceProtocol& device, int32_t width, int32_t height);
  ~CPointerDevice();
  CPointerDevice(const CPointerDevice&) = delete;
  CPointerDevice& operator=(const CPointerDevice&) = delete;

  EFI_STATUS ReadState(PointerState& state) override;
  void Idle() override;

  PointerDeviceProtocol& GetProtocol() const { return device_; }

  // Around a boot, which may or may not return.
  void Suspend();
  void Resume();

 private:
  struct Reading {
    int32_t x = 0;
    int32_t y = 0;
    PointerButtonCode code = PointerButtonCode::kNone;

    bool operator==(const Reading&) const = default;
  };

  Reading Poll();

  PointerDeviceProtocol& device_;
  Reading last_;
};

// The device in use while setup runs, else null.
CPointerDevice* GuiGetPointerDevice();

// Whether the user is working the pointer, so that slow refreshes should wait.
bool GuiPointerIsBusy();
