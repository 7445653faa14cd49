#include "gui/setup/board/tuning_preset.h"

#include "engine/core/engine_state.h"
#include "gui/setup/setup_service.h"
#include "platform/vendor/board_variables.h"
#include "platform/vendor/setup_variable.h"

namespace {

struct Switches {
  uint8_t power_saving;
  uint8_t performance_boost;

  bool operator==(const Switches&) const = default;
};

std::optional<Switches> remembered;

std::optional<Switches> CurrentSwitches() {
  const auto* tuning = GuiCachedVariable<OcmrSettingsVariable>();
  if (!tuning) return std::nullopt;
  return Switches{tuning->power_saving, tuning->performance_boost};
}

}  // namespace

std::optional<uint8_t> InfoGetTuningPreset() {
  const auto* setup = GuiCachedVariable<SetupVariable>();
  if (!setup) return std::nullopt;
  return static_cast<uint8_t>(setup->tuning_preset);
}

void InfoSetTuningPreset(uint8_t index) {
  auto* setup = GuiCachedVariable<SetupVariable>();
  if (!setup || setup->tuning_preset == TuningPreset{index}) return;
  setup->tuning_preset = TuningPreset{index};
  OcmrModeApply();
  EngineVarCache().ResetRequiredFlag = true;
}

void OcmrModeApply() {
  const auto* setup = GuiCachedVariable<SetupVariable>();
  auto* tuning = GuiCachedVariable<OcmrSettingsVariable>();
  if (!setup || !tuning || setup->tuning_preset >= TuningPreset::kCustom) return;
  tuning->power_saving = setup->tuning_preset == TuningPreset::kPowerSaving;
  tuning->performance_boost = setup->tuning_preset == TuningPreset::kOptimal;
  OcmrModeRemember();
}

void OcmrModeRemember() { remembered = CurrentSwitches(); }

void OcmrModeCheckCustom() {
  auto* setup = GuiCachedVariable<SetupVariable>();
  const std::optional<Switches> current = CurrentSwitches();
  if (!setup || !current) return;
  if (!remembered) remembered = current;
  if (current != remembered) setup->tuning_preset = TuningPreset::kCustom;
}
