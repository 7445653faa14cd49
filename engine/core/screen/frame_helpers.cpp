/*
 * Fills a frame by its type under a temporary blue-on-grey colour scheme, and answers questions
 * about the controls that frames hold. Frames own their controls, and the lookups hand out bare
 * pointers into them. The scheme is shared through EngineTextScreen(), so its colours have to be
 * set before the controls are added.
 */
#include "engine/core/screen/frame_helpers.h"

#include <algorithm>

#include "engine/core/post/colour_scheme.h"
#include "engine/core/screen/screen_buffer.h"
#include "engine/forms/text_mode/application.h"
#include "platform/base/scope_exit.h"

namespace {

// Foreground colours fill the low four bits of a text attribute and background colours the bits
// above, so kOnBlue | kLightGrey gives 0x17.
constexpr uint8_t kBlue = 0x01;
constexpr uint8_t kLightGrey = 0x07;
constexpr uint8_t kOnBlue = 0x10;
constexpr uint8_t kOnLightGrey = 0x70;

// The tabs are grey on blue, and the selected one the reverse, whatever the scheme says.
void UseTabColours(ColourScheme& scheme) {
  scheme.selected_background = kOnLightGrey;
  scheme.selected_foreground = kBlue;
  scheme.unselected_background = kOnBlue;
  scheme.unselected_foreground = kLightGrey;
}

}  // namespace

EFI_STATUS FrameInitByType(FrameObject& frame, const PageRecord& page) {
  const ScopedValue keep_scheme(EngineTextScreen().CurrentColourScheme,
                                EngineTextScreen().CurrentColourScheme);
  ColourScheme& scheme = EngineTextScreen().CurrentColourScheme;
  scheme.foreground = scheme.secondary_foreground = scheme.unselected_foreground = kBlue;
  scheme.background = scheme.secondary_background = scheme.unselected_background = kOnLightGrey;

  switch (frame.layout.type) {
    case FrameType::kMain:
      return FrameLoadPageControls(frame, page);
    case FrameType::kTitle:
    case FrameType::kHelp:
    case FrameType::kNavigationHelp:
    case FrameType::kBottomLine:
      return FrameAddTextArea(frame, frame.layout.type);
    case FrameType::kPageTabs:
      // This has to come before the tabs are added. It replaces just the selected and unselected
      // pairs; the plain and secondary pairs stay blue on light grey.
      UseTabColours(scheme);
      return FrameAddPageTabs(frame, page);
    case FrameType::kBlank:
      return EFI_SUCCESS;
  }
  return EFI_INVALID_PARAMETER;
}

void FrameAppendControl(FrameObject& frame, std::unique_ptr<ControlBase> control) {
  // The index is taken before the push, so it is the new control's own: 3 when three are already
  // there. Once a control is selected, later ones are not offered the focus.
  if (!frame.selected && !EFI_ERROR(control->SetFocus(true)))
    frame.selected = frame.controls.size();
  frame.controls.push_back(std::move(control));
}

ControlBase* PageFindControlState(const PageObject& page, uint16_t question_id, uint8_t opcode,
                                  uint16_t key) {
  for (const FrameObject& frame : page.frames) {
    if (frame.layout.type != FrameType::kMain) continue;
    for (const auto& control : frame.controls) {
      const ControlRecord& record = control->Record();
      // A record without an opcode is passed over before Code() can be called on it.
      if (record.opcode && record.opcode->Code() == opcode && record.question_id == question_id &&
          record.key == key) {
        return control.get();
      }
    }
  }
  return nullptr;
}

ControlBase* PageFindControlState(uint16_t question_id, uint8_t opcode, uint16_t key) {
  const PageObject* page = EngineForms().CurrentApplication
                               ? ApplicationCurrentPage(*EngineForms().CurrentApplication)
                               : nullptr;
  return page ? PageFindControlState(*page, question_id, opcode, key) : nullptr;
}

bool PageHasActiveControl(const PageObject& page) {
  return std::any_of(page.frames.begin(), page.frames.end(),
                     [](const FrameObject& frame) { return frame.ActiveControl() != nullptr; });
}

EFI_STATUS StyleGetColorScheme(ColourScheme& scheme) {
  scheme = EngineTextScreen().CurrentColourScheme;
  return EFI_SUCCESS;
}
