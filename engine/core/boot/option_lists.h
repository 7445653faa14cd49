// Fills in the options of the questions whose choices are only known at run time. Each question
// is a copy of a template with a single option.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/forms/questions/special_controls.h"

void LanguageBuildOneOfOptions(ControlRecord& question);
void BootOrderBuildOneOfOptions(ControlRecord& question, uint16_t default_index);
void DriverOrderBuildOneOfOptions(ControlRecord& question, uint16_t default_index);
void BbsOrderBuildOneOfOptions(ControlRecord& question, uint16_t default_index);

// A string of the given HII package that holds the name of the option at `index` of its list.
uint16_t BootOptionNameStringId(void* hii_handle, size_t index);
uint16_t DriverOptionNameStringId(void* hii_handle, size_t index);

// The test that marks a question as the template of a list, with the variable that it names.
std::optional<SpecialControl> ControlLookupSpecialEq(const ControlRecord& question);
