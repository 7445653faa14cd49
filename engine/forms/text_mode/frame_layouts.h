// Where the frames of a text-mode page lie on the screen in use.
#pragma once

#include <span>

#include "engine/forms/ui/frame_layout.h"

// In the order in which a page creates and draws its frames.
std::span<const FrameLayout> FrameLayoutTable();

// For any type but FrameType::kBlank.
const FrameLayout& FrameLayoutFind(FrameType type);
