// The ZO System Tuning preset, and the two tuning switches that follow it. All of it is read and
// changed in the variable cache; a variable that the cache lacks is left alone.
#pragma once

#include <cstdint>
#include <optional>

// The two switches, as a preset sets them.
struct TuningSwitches {
  uint8_t power_saving;
  uint8_t performance_boost;

  bool operator==(const TuningSwitches&) const = default;
};

// The three presets, and "Customized".
inline constexpr uint8_t kTuningPresetCount = 4;

// A `TuningPreset`, unless the variable is damaged.
std::optional<uint8_t> InfoGetTuningPreset();
// A change sets the switches too, and asks for a reset.
void InfoSetTuningPreset(uint8_t index);

// Sets the switches as the preset wants them.
void OcmrModeApply();
// Takes the switches as they are to be those of the preset.
void OcmrModeRemember();
// Makes the preset "Customized" if a switch has changed since then.
void OcmrModeCheckCustom();
