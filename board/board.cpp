#include "board/board.h"

#include "board/boot/boot_options.h"
#include "board/boot/legacy_bios.h"
#include "board/chipset/chipset.h"
#include "board/console/console.h"
#include "board/flash/image_signature.h"
#include "board/forms/forms.h"
#include "board/health/storage_health.h"
#include "board/log.h"
#include "board/memory/memory_profiles.h"
#include "board/network/network.h"
#include "board/overlay/on_screen_keyboard.h"
#include "board/pictures/image_store.h"
#include "board/pointer/pointer.h"
#include "board/post/build_info.h"
#include "board/post/stock_logo.h"
#include "board/post/variables.h"
#include "board/processor/memory.h"
#include "board/processor/processor.h"
#include "board/sensors/fans.h"
#include "board/sensors/sensors.h"
#include "board/settings.h"
#include "board/storage/drive_security.h"
#include "board/storage/drives.h"

namespace board {
namespace {

struct Part {
  const char* name;
  EFI_STATUS (*install)();
};

// In the order of installation.
constexpr Part kParts[] = {
    {"status_codes", InstallStatusCodeLog},
    {"chipset", InstallChipset},
    {"network", InstallNetwork},
    {"pppoe_shim", InstallPppoeShim},
    {"shadowed_variables", InstallShadowedVariables},
    {"board_variables", InstallBoardVariables},
    {"build_info", InstallBuildInfo},
    {"key_code", InstallKeyCode},
    {"console_control", InstallConsoleControl},
    {"on_screen_keyboard", InstallOnScreenKeyboard},
    {"stock_logo_removal", RemoveStockLogoTable},
    {"stock_menu_removal", RemoveStockMenuOption},
    {"driver_options", StartDriverOptions},
    {"volume_options", KeepVolumeBootOptions},
    {"legacy_bios", InstallLegacyBios},
    {"default_orders", PublishDefaultOrders},
    {"processor_id", InstallProcessorId},
    {"processor_name", InstallProcessorName},
    {"processor_info", InstallProcessorInfo},
    {"memory_info", InstallMemoryInfo},
    {"memory_controller", InstallMemoryController},
    {"voltage_meters", InstallVoltageMeters},
    {"fan_controller", InstallFanController},
    {"fan_calibration", InstallFanCalibration},
    {"sensor_reader", InstallSensorReader},
    {"hardware_monitor", InstallHardwareMonitor},
    {"chipset_location", InstallChipsetLocation},
    {"drives", InstallDrives},
    {"drive_security", InstallDriveSecurity},
    {"storage_health", InstallStorageHealth},
    {"forms", InstallForms},
    {"memory_profiles", InstallMemoryProfiles},
    {"pointer", InstallPointer},
    {"image_store", InstallImageStore},
    {"image_signature", InstallImageSignature},
};

}  // namespace

EFI_STATUS Install() {
  // Like a real board, this one goes on without a part that fails.
  EFI_STATUS result = EFI_SUCCESS;
  for (const Part& part : kParts) {
    if (settings.Lacks(part.name)) continue;
    if (const EFI_STATUS status = part.install(); EFI_ERROR(status)) {
      Log("board: %s failed with error %u", part.name, static_cast<unsigned>(status));
      result = status;
    }
  }
  return result;
}

}  // namespace board
