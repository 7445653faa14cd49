// Logs every change that the board's pointer protocol reports.

#include <tuple>
#include <utility>

#include "board/loader/power_on.h"
#include "board/log.h"
#include "platform/runtime/image_main.h"
#include "platform/uefi/handles.h"
#include "platform/vendor/pointer_device.h"

EFI_STATUS ImageMain() {
  RETURN_IF_ERROR(board::BringUp());
  auto* device = LocateProtocol<PointerDeviceProtocol>();
  if (!device) return EFI_NOT_FOUND;
  RETURN_IF_ERROR(device->SetBounds(device, 0, 0, 1024, 768));
  RETURN_IF_ERROR(device->SetMode(device, kPointerModeGraphics));

  for (std::tuple<int32_t, int32_t, PointerButtonCode> logged;; LibBootServices->Stall(1000)) {
    auto state = logged;
    auto& [x, y, code] = state;
    device->Poll(device, nullptr, nullptr, nullptr);
    device->GetPosition(device, &x, &y, nullptr);
    device->GetButtonCode(device, &code);
    if (std::exchange(logged, state) == state) continue;
    board::Log("pointer: %d %d code %u", x, y, static_cast<unsigned>(code));
  }
}
