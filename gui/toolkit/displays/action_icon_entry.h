#pragma once

#include <cstdint>

#include "gui/toolkit/controls/button.h"
#include "gui/toolkit/controls/responsive_item.h"
#include "gui/toolkit/text/label.h"
#include "platform/uefi/protocols/console.h"

// A list entry with a text, an optional icon, and at its right end a small picture that acts on
// the entry. It reports an activation with one of the two `Request` values.
class CActionIconEntry : public CResponsiveItem {
 public:
  static constexpr ClassId kClassId{u"CActionIconEntry"};
  // Taken for the details wherever it would otherwise mean something else.
  static constexpr uint16_t kDetailsKey = SCAN_F4;

  enum class Request : uint32_t {
    kAction = 0,   // A click on the small picture, or Delete.
    kDetails = 3,  // A tertiary press anywhere else, or F4.
  };

  explicit CActionIconEntry(CView* parent);

  std::function<void(Request)> on_activated;

  CLabel& GetLabel() const { return *label_; }

  void ApplyLayoutProperties(LayoutProperties properties) override;
  void SetValue(ItemValue value, size_t size = 0) override;
  CView* GetChildHostView() override { return zone_view_; }
  void Activate() override;
  void UpdateAppearance() override;

  bool OnKey(ActionCode code) override;
  void OnClick(const PointerEvent& event) override;
  void OnTertiaryDown(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  void OnFocusLost() override;
  void OnActiveMarkChanged() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  bool HasTypedCallbacks() const override {
    return on_activated || CResponsiveItem::HasTypedCallbacks();
  }

 private:
  void ApplyEntryProperty(const LayoutProperty& property);
  void FitToText();
  bool TakesIcon() const;
  bool InClickZone(const PointerEvent& event) const;
  bool InHoverZone(const PointerEvent& event) const;
  void ShowBackdrop(Look look, bool only_marked);
  void ShowZonePicture();
  void Ask(Request request);

  CView* icon_view_;
  CView* face_view_;  // Holds the label and shows the look's picture.
  CView* zone_view_;
  CLabel* label_;

  IconPlacement placement_ = IconPlacement::kNone;
  int32_t entry_width_ = 0;
  kit::Color focus_label_background_ = 0;
  uint16_t zone_picture_ = 0;
  uint16_t zone_hover_picture_ = 0;
  bool in_zone_ = false;
};
