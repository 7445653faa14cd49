// What the hardware really uses, shown beside some questions. A question is known by its prompt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/uefi/types.h"

// Up to this, a variant is the number of the last memory channel that has a readout. Any greater
// one stands for a single readout.
inline constexpr uint8_t kLastChannelVariant = 3;

// Nothing for a question without readouts.
std::optional<uint8_t> BoardQuestionVariant(StringId prompt);

// `variant` is the channel, or the variant of a single readout.
std::optional<std::u16string> BoardInfoText(StringId prompt, uint8_t variant);

// The older memory controller, whose channels `BoardQuestionVariant` must have looked for. Both
// give nothing for a prompt that is not theirs; on an empty channel the value is 0.
std::optional<uint32_t> DramRegValue(StringId prompt, uint8_t channel);
std::optional<std::u16string> DramTerminationText(StringId prompt, uint8_t channel);
