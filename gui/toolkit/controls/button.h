#pragma once

#include <cstdint>
#include <string_view>

#include "gui/toolkit/controls/responsive_item.h"
#include "gui/toolkit/text/label.h"

// The values of `Prop::kIconPlacement`.
enum class IconPlacement : uint32_t { kNone = 0, kLeft = 1, kRight = 2, kAbove = 3 };

// A push button: a text on a face that has a picture or colour for each look, and maybe an icon.
class CButton : public CResponsiveItem {
 public:
  static constexpr ClassId kClassId{u"CButton"};

  explicit CButton(CView* parent);

  // Enter, a click, or with `Prop::kActivateOnFocus` the focus.
  std::function<void()> on_activated;

  CLabel* GetLabel() const { return label_; }
  CView* GetFaceView() const { return face_; }
  CView* GetIconView() const { return icon_; }
  CView* GetChildHostView() override { return face_; }

  // For a button that is part of another control and so has no value.
  void SetLabelText(std::u16string_view text);
  // Makes this button a part of another control: it never takes the focus, and runs `action` when
  // it is clicked.
  void MakePart(std::function<void()> action);

  void ApplyLayoutProperties(LayoutProperties properties) override;
  void SetValue(ItemValue value, size_t size = 0) override;
  void Activate() override;
  void UpdateAppearance() override;

  void OnClick(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKey(ActionCode code) override { return ActivateOnEnter(code); }
  void OnFocusGained() override;
  void OnFocusLost() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnActiveMarkChanged() override;

 protected:
  bool HasTypedCallbacks() const override {
    return on_activated || CResponsiveItem::HasTypedCallbacks();
  }

 private:
  void ApplyProperty(const LayoutProperty& property);
  void ReportActivation();

  bool HasIcon() const;
  void LayOutIconAbove(std::u16string_view text);
  void LayOutIconBeside(std::u16string_view text);
  void LayOutTextAlone(std::u16string_view text);

  void ShowLook(Look look);
  void ShowActiveMark();
  void ShowLabelBackground(Look look);
  void ShowIcon(Look look);

  CView* icon_;
  CView* face_;
  CLabel* label_;
  IconPlacement icon_placement_ = IconPlacement::kNone;
  int32_t button_width_ = 200;  // The room in which a face that sizes itself lays out the text.
  uint32_t label_background_ = 0;
  uint32_t focused_label_background_ = 0;
  uint8_t face_opacity_;
  bool activate_on_focus_ = false;
  bool report_when_not_focusable_ = false;
  bool report_pointer_events_ = false;
};
