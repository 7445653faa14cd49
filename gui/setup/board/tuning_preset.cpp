#include "gui/setup/board/tuning_preset.h"

#include "engine/core/engine_state.h"
#include "gui/setup/setup_service.h"
#include "gui/setup/setup_session.h"
#include "platform/vendor/board_variables.h"
#include "platform/vendor/setup_variable.h"

namespace {

std::optional<TuningSwitches> CurrentSwitches() {
  const auto* tuning = GuiCachedVariable<OcmrSettingsVariable>();
  if (!tuning) return std::nullopt;
  return TuningSwitches{tuning->power_saving, tuning->performance_boost};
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

void OcmrModeRemember() { GuiSession().remembered = CurrentSwitches(); }

void OcmrModeCheckCustom() {
  auto* setup = GuiCachedVariable<SetupVariable>();
  const std::optional<TuningSwitches> current = CurrentSwitches();
  if (!setup || !current) return;
  std::optional<TuningSwitches>& remembered = GuiSession().remembered;
  if (!remembered) remembered = current;
  if (current != remembered) setup->tuning_preset = TuningPreset::kCustom;
}
