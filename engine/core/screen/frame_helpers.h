// Filling the frames of a text-mode page, and finding their controls.
#pragma once

#include "engine/forms/text_mode/page_object.h"

// Gives a frame the contents of its type; EFI_INVALID_PARAMETER for an unknown type.
[[nodiscard]] EFI_STATUS FrameInitByType(FrameObject& frame, const PageRecord& page);

// The first control that takes the focus becomes the selected one.
void FrameAppendControl(FrameObject& frame, std::unique_ptr<ControlBase> control);

// Finds a question in the current page's main frame again, after a driver's callback that may have
// rebuilt the page. Null when it is gone.
ControlBase* PageFindControlState(uint16_t question_id, uint8_t opcode, uint16_t key);
ControlBase* PageFindControlState(const PageObject& page, uint16_t question_id, uint8_t opcode,
                                  uint16_t key);

// Whether the selected control of any frame is being edited.
bool PageHasActiveControl(const PageObject& page);
