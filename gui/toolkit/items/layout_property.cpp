#include "gui/toolkit/items/layout_property.h"

#include <algorithm>

#include "gui/toolkit/runtime/screen_scale.h"

namespace {

enum class Format { kUnknown, kByte, kImageId, kNumber, kHorizontal, kVertical, kRecord, kGuid };

struct FormatRun {
  LayoutPropertyId first;
  LayoutPropertyId last;
  Format format;
};

constexpr FormatRun kFormats[] = {
    {Prop::kX, Prop::kX, Format::kHorizontal},
    {Prop::kY, Prop::kY, Format::kVertical},
    {Prop::kWidth, Prop::kWidth, Format::kHorizontal},
    {Prop::kHeight, Prop::kHeight, Format::kVertical},
    {Prop::kTextColor, Prop::kBackground, Format::kNumber},
    {Prop::kName, Prop::kFont, Format::kGuid},
    {Prop::kFontSize, Prop::kFontSize, Format::kVertical},
    {Prop::kHorizontalAlign, Prop::kHorizontalAlign, Format::kByte},
    {Prop::kPictureFile, Prop::kPictureFile, Format::kGuid},
    {Prop::kFocusTextColor, Prop::kHoverFocusTextColor, Format::kNumber},
    {Prop::kMarginX, Prop::kMarginX, Format::kHorizontal},
    {Prop::kMarginY, Prop::kMarginY, Format::kVertical},
    {Prop::kFocusPictureFile, Prop::kFocusPictureFile, Format::kGuid},
    {Prop::kHoverPictureFile, Prop::kHoverFocusPictureFile, Format::kGuid},
    {Prop::kVerticalAlign, Prop::kAutoSize, Format::kByte},
    {Prop::kLabelX, Prop::kLabelRightInset, Format::kHorizontal},
    {Prop::kFocusable, Prop::kFocusable, Format::kByte},
    {Prop::kFocusBackground, Prop::kSpacing, Format::kNumber},
    {Prop::kExpandable, Prop::kFaceAutoSize, Format::kByte},
    {Prop::kIconSize, Prop::kButtonWidth, Format::kHorizontal},
    {Prop::kIconPlacement, Prop::kCommitOnLeave, Format::kByte},
    {Prop::kFanProfile, Prop::kFanProfile, Format::kRecord},
    {Prop::kChartValueA, Prop::kChartTop, Format::kHorizontal},
    {Prop::kTracksActiveLeaf, Prop::kTracksActiveLeaf, Format::kByte},
    {Prop::kPicturePackage, Prop::kFocusPicturePackage, Format::kGuid},
    {Prop::kHoverPicturePackage, Prop::kHoverFocusPicturePackage, Format::kGuid},
    {Prop::kPicture, Prop::kFocusPicture, Format::kImageId},
    {Prop::kHoverPicture, Prop::kHoverFocusPicture, Format::kImageId},
    {Prop::kIconPackage, Prop::kDisabledIconPackage, Format::kGuid},
    {Prop::kIcon, Prop::kDisabledIcon, Format::kImageId},
    {Prop::kGraphRecord, Prop::kGraphRecord, Format::kRecord},
    {Prop::kActivateOnMove, Prop::kActivateOnMove, Format::kByte},
    {Prop::kCurveColor, Prop::kCurveColor, Format::kNumber},
    {Prop::kListAutoHeight, Prop::kShadow, Format::kByte},
    {Prop::kLabelBackground, Prop::kFocusLabelBackground, Format::kNumber},
    {Prop::kSwitchLabelMode, Prop::kReportPointerEvents, Format::kByte},
    {Prop::kFixedHeight, Prop::kFixedHeight, Format::kVertical},
    {Prop::kPictureLabelX, Prop::kPictureLabelX, Format::kHorizontal},
    {Prop::kPictureLabelY, Prop::kPictureLabelY, Format::kVertical},
    {Prop::kClipChildren, Prop::kWrapLabel, Format::kByte},
    {Prop::kFlowMode, Prop::kFlowMode, Format::kNumber},
    {Prop::kReportOutsideRelease, Prop::kForwardKeysToNext, Format::kByte},
    {Prop::kSwitchOnFile, Prop::kSwitchHoverFocusOffFile, Format::kGuid},
    {Prop::kArrowHeight, Prop::kArrowHeight, Format::kVertical},
    {Prop::kArrowWidth, Prop::kArrowWidth, Format::kHorizontal},
    {Prop::kDialFile, Prop::kSecondNeedleFile, Format::kGuid},
    {Prop::kStartAngle, Prop::kEndAngle, Format::kNumber},
    {Prop::kUpFile, Prop::kDownFocusFile, Format::kGuid},
    {Prop::kFieldWidth, Prop::kFieldWidth, Format::kHorizontal},
    {Prop::kFieldHeight, Prop::kFieldHeight, Format::kVertical},
    {Prop::kSetFile, Prop::kCancelFocusFile, Format::kGuid},
    {Prop::kSwitchOnPackage, Prop::kSwitchFocusOffPackage, Format::kGuid},
    {Prop::kSwitchOnPicture, Prop::kSwitchFocusOffPicture, Format::kImageId},
    {Prop::kUpPackage, Prop::kDownHoverPackage, Format::kGuid},
    {Prop::kDownFocusPackage, Prop::kCancelFocusPackage, Format::kGuid},
    {Prop::kUpPicture, Prop::kCancelFocusPicture, Format::kImageId},
    {Prop::kExpandedArrow, Prop::kZoneHoverPicture, Format::kImageId},
    {Prop::kFillColor, Prop::kActiveMarkTextColor, Format::kNumber},
};
static_assert(std::ranges::is_sorted(kFormats, {}, &FormatRun::last));

Format FormatOf(LayoutPropertyId id) {
  const FormatRun* run = std::ranges::lower_bound(kFormats, id, {}, &FormatRun::last);
  return run != std::end(kFormats) && run->first <= id ? run->format : Format::kUnknown;
}

}  // namespace

uint16_t LayoutProperty::Length() const {
  switch (FormatOf(id_)) {
    case Format::kByte:
      return sizeof(uint8_t);
    case Format::kImageId:
      return sizeof(uint16_t);
    case Format::kNumber:
    case Format::kHorizontal:
    case Format::kVertical:
      return sizeof number_;
    case Format::kRecord:
      return sizeof record_;
    case Format::kGuid:
      return sizeof guid_;
    case Format::kUnknown:
      break;
  }
  return 0;
}

uint32_t LayoutProperty::AsUint() const {
  const uint16_t length = Length();
  return length < sizeof number_ ? number_ & ((1u << 8 * length) - 1) : number_;
}

LayoutProperty LayoutProperty::Scaled() const {
  switch (FormatOf(id_)) {
    case Format::kHorizontal:
      return {id_, GuiScaledX(AsInt())};
    case Format::kVertical:
      return {id_, GuiScaledY(AsInt())};
    default:
      return *this;
  }
}
