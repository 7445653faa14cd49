// What the pages show of the running machine. A text whose protocol is absent stays "N/A".
#pragma once

#include "board/forms/labels.h"

namespace board {

// The firmware, the processor and the memory modules.
void ShowSystemInformation(const Labels& labels);

// Reads the sensor behind a question of the Monitor tab; EFI_UNSUPPORTED for any other question.
EFI_STATUS ShowSensorReading(const Labels& labels, uint16_t question);

// Writes the variables by which the pages' conditions know the hardware.
EFI_STATUS PublishHardwareState();

// Has the pages hide what the graphical setup has no control for. Call when its service appears.
void PublishGraphicalBrowser();

}  // namespace board
