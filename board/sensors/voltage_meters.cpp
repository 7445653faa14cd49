/*
 * Gives each adjustable supply a meter protocol that returns its set voltage plus a ripple.
 * InstallVoltageMeters applies the power-on settings to `supplies` before it publishes the meters,
 * so that what they return reflects those settings.
 */
#include <array>
#include <utility>

#include "board/forms/factory_defaults.h"
#include "board/sensors/drift.h"
#include "board/sensors/sensors.h"
#include "platform/uefi/handles.h"
#include "platform/vendor/sensors.h"
#include "platform/vendor/setup_variable.h"

namespace board {
namespace {

struct Supply {
  EFI_GUID meter;
  uint16_t SetupVariable::* setting;
  int32_t millivolts;  // What Auto gives, until the settings have been read.
  Drift ripple = {2, 5};

  int32_t Measure() { return millivolts + ripple.Next(); }
};

Supply supplies[] = {
    {kCoreVoltageGuid, &SetupVariable::cpu_voltage, 1200, {12, 32}},
    {kSocVoltageGuid, &SetupVariable::soc_voltage, 1050},
    {kDramVoltageGuid, &SetupVariable::dram_voltage, 1200},
    {kDramTerminationVoltageGuid, &SetupVariable::dram_termination_voltage, 600},
    {kDramPumpVoltageGuid, &SetupVariable::dram_pump_voltage, 2500},
    {kPllVoltageGuid, &SetupVariable::pll_voltage, 1800},
    {kStandbyVoltageGuid, &SetupVariable::standby_voltage, 1050},
    {kChipsetVoltageGuid, &SetupVariable::chipset_voltage, 1050},
    {kChipsetIoVoltageGuid, &SetupVariable::chipset_io_voltage, 2500},
};
// The core supply must stay the first row: the offset and MeasureCoreVoltage reach it through this
// reference.
Supply& core = supplies[0];

// A meter's function is not told which meter it serves, so each gets one of its own.
template <size_t... kSupply>
constexpr auto MakeMeters(std::index_sequence<kSupply...>) {
  // The index is a template argument, so the lambda captures nothing and can become a plain
  // function pointer.
  return std::array{VoltageMeterProtocol{[](uint64_t* millivolts) {
    *millivolts = supplies[kSupply].Measure();
    return EFI_SUCCESS;
  }}...};
}
constexpr auto kMeters = MakeMeters(std::make_index_sequence<std::size(supplies)>());

void SetRegulators(const SetupVariable& setup) {
  // The offset shifts the Auto value: with the sign set, 50 makes 1200 into 1150. It has to come
  // before the loop, where a nonzero cpu_voltage replaces the result.
  core.millivolts += (setup.cpu_voltage_offset_sign ? -1 : 1) * setup.cpu_voltage_offset;
  for (Supply& supply : supplies) {
    if (setup.*supply.setting) supply.millivolts = setup.*supply.setting;
  }
}

}  // namespace

int32_t MeasureCoreVoltage() { return core.Measure(); }

EFI_STATUS InstallVoltageMeters() {
  SetRegulators(PowerOnSettings<SetupVariable>());
  EFI_HANDLE handle = nullptr;
  for (size_t i = 0; i < kMeters.size(); ++i) {
    // The meters share one handle and are told apart by GUID. Meter i measures supplies[i], so its
    // GUID must come from the same index.
    RETURN_IF_ERROR(InstallProtocol(handle, &kMeters[i], supplies[i].meter));
  }
  return EFI_SUCCESS;
}

}  // namespace board
