#include "engine/forms/ui/subtitle_control.h"

#include <algorithm>

#include "engine/core/hii/hii_strings.h"
#include "engine/core/hooks/hook_table.h"
#include "engine/forms/questions/accessors.h"
#include "engine/forms/ui/cell_text.h"

const ControlMethods SubtitleControlMethods = {CreateControl<SubtitleControl>};

ControlRecord SubtitleRecordFor(EFI_HII_HANDLE handle, StringId text) {
  const EFI_IFR_SUBTITLE opcode = {
      .Header = {.OpCode = EFI_IFR_SUBTITLE_OP, .Length = sizeof(EFI_IFR_SUBTITLE)},
      .Statement = {.Prompt = text}};
  ControlRecord record = {
      .handle = handle, .type = ControlType::kSubtitle, .flags = kControlUsable, .prompt = text};
  record.ifr = std::make_shared<const Bytes>(ToBytes(AsBytes(opcode)));
  record.opcode = IfrOp::At(record.ifr->data());
  return record;
}

EFI_STATUS SubtitleControl::Initialize(const ControlRecord& record) {
  RETURN_IF_ERROR(ControlBase::Initialize(record));
  background_ = HookGetColourScheme().background;
  refresh_.Start(record);
  return EFI_SUCCESS;
}

uint16_t SubtitleControl::GetControlHeight(const FrameLayout& frame) {
  constexpr size_t kFrameMargins = 4;
  return WrappedHeight(Text(), CellsLess(frame.width, kFrameMargins));
}

EFI_STATUS SubtitleControl::SetAlignment(ScreenAlignment alignment) {
  if (alignment > ScreenAlignment::kRight) return EFI_INVALID_PARAMETER;
  alignment_ = alignment;
  return EFI_SUCCESS;
}

void SubtitleControl::SetString(EFI_HII_HANDLE handle, StringId id) {
  if (handle == record_.handle && id == IfrGetTitleId(record_.opcode)) return;
  record_ = SubtitleRecordFor(handle, id);
  first_line_ = 0;
}

std::u16string SubtitleControl::Text() const {
  return HiiText(record_.handle, IfrGetTitleId(record_.opcode));
}

EFI_STATUS SubtitleControl::OnDraw() {
  const EFI_STATUS condition = DrawCondition();
  RETURN_IF_ERROR(condition);
  const std::vector<std::u16string> lines = StrWordWrap(Text(), width_);
  if (lines.empty()) return EFI_OUT_OF_RESOURCES;

  const bool in_help = frame_type_ == FrameType::kHelp;
  const bool scrolls = in_help && lines.size() > height_;
  first_line_ = scrolls ? std::min(first_line_, lines.size() - height_) : 0;

  const uint8_t attribute =
      condition == kDrawnGrayedOut ? background_ | kGrayedForeground : Attribute();
  const ScreenRect area = Bounds();
  ScreenFillRect({area.left, area.top, area.right + (in_help ? 1 : 0), area.bottom}, attribute);
  for (size_t i = 0; i < height_ && first_line_ + i < lines.size(); ++i) {
    ScreenDrawTextAligned(lines[first_line_ + i], area.left, area.right, area.top + i, attribute,
                          alignment_);
  }
  if (scrolls) {
    DrawScrollMarks(lines.size());
    ScreenFlush();
  }
  return condition;
}

void SubtitleControl::DrawScrollMarks(size_t line_count) const {
  const ScreenRect area = Bounds();
  if (first_line_ > 0) ScreenDrawText(area.right + 1, area.top, Attribute(), u"▲");
  if (first_line_ + height_ < line_count) {
    ScreenDrawText(area.right + 1, area.bottom, Attribute(), u"▼");
  }
}

EFI_STATUS SubtitleControl::OnAction(ActionObject& action) {
  if (action.IsTimer()) return refresh_.Tick() ? EFI_SUCCESS : EFI_UNSUPPORTED;
  if (frame_type_ != FrameType::kHelp) return EFI_UNSUPPORTED;

  const ActionCode code = action.Code();
  if (code == ActionCode::kHelpScrollUp || code == ActionCode::kHelpScrollDown) {
    first_line_ = code == ActionCode::kHelpScrollUp ? CellsLess(first_line_, 1) : first_line_ + 1;
    Draw();
  }
  return EFI_UNSUPPORTED;  // The letters may mean something to another control as well.
}
