#include "gui/setup/pointer_device.h"

#include <utility>

#include "gui/setup/overlay.h"
#include "gui/toolkit/input/input_manager.h"

CPointerDevice::CPointerDevice(PointerDeviceProtocol& device, int32_t width, int32_t height)
    : device_(device) {
  device_.SetBounds(&device_, 0, 0, width, height);
  device_.SetMode(&device_, kPointerModeGraphics);
  device_.SetCursorOwner(&device_, kPointerCursorDrawnByCaller);
  last_ = Poll();
}

CPointerDevice::~CPointerDevice() { device_.Stop(&device_); }

CPointerDevice::Reading CPointerDevice::Poll() {
  Reading reading;
  int32_t wheel = 0;
  device_.Poll(&device_, nullptr, nullptr, nullptr);
  device_.GetPosition(&device_, &reading.x, &reading.y, &wheel);
  device_.GetButtonCode(&device_, &reading.code);
  return reading;
}

EFI_STATUS CPointerDevice::ReadState(PointerState& state) {
  Reading reading = Poll();
  // Over the hosted window the buttons are that window's alone.
  if (OverlayHitTest(reading.x, reading.y)) reading.code = PointerButtonCode::kNone;
  if (std::exchange(last_, reading) == reading) return EFI_NOT_READY;

  state = {.x = reading.x,
           .y = reading.y,
           .primary = reading.code == PointerButtonCode::kPrimary,
           .secondary = reading.code == PointerButtonCode::kSecondary,
           .tertiary = reading.code == PointerButtonCode::kTertiary,
           .wheel_up = reading.code == PointerButtonCode::kWheelUp,
           .wheel_down = reading.code == PointerButtonCode::kWheelDown};
  return EFI_SUCCESS;
}

void CPointerDevice::Idle() { device_.Idle(&device_); }

void CPointerDevice::Suspend() {
  device_.Flush(&device_);
  device_.Stop(&device_);
}

void CPointerDevice::Resume() {
  device_.SetMode(&device_, kPointerModeGraphics);
  device_.Start(&device_);
}

CPointerDevice* GuiGetPointerDevice() {
  return static_cast<CPointerDevice*>(CInputManager::Instance().GetPointerDevice());
}

bool GuiPointerIsBusy() {
  const CPointerDevice* pointer = GuiGetPointerDevice();
  return pointer && pointer->GetProtocol().IsBusy(&pointer->GetProtocol()) != 0;
}
