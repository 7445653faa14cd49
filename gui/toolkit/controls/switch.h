#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/toolkit/controls/responsive_item.h"
#include "gui/toolkit/text/label.h"

// The values of `Prop::kSwitchLabelMode`.
enum class SwitchLabelMode : uint32_t { kNone = 0, kOnOff = 1, kPwmDc = 2 };

// A switch with its on side at the left. It only asks to be toggled: what it shows is its value.
// Without pictures from its layout it uses the toolkit's own, which are 188 x 25.
class CSwitch : public CResponsiveItem {
 public:
  explicit CSwitch(CView* parent);

  // The state that the user asked for, the other one than the switch shows. A switch that cannot
  // take the focus refuses to be toggled and calls nothing.
  std::function<void(bool)> on_changed;

  bool IsOn() const { return on_; }
  CLabel* GetOnLabel() const { return on_label_; }
  CLabel* GetOffLabel() const { return off_label_; }
  CView* GetChildHostView() override { return picture_view_; }

  void ApplyLayoutProperties(LayoutProperties properties) override;
  void SetValue(ItemValue value, size_t size = 0) override;
  void Activate() override;
  void UpdateAppearance() override;

  void OnClick(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKey(ActionCode code) override { return ActivateOnEnter(code); }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  bool HasTypedCallbacks() const override {
    return on_changed || CResponsiveItem::HasTypedCallbacks();
  }

 private:
  struct PicturePair {
    ItemPicture on;
    ItemPicture off;
  };

  void ApplyPictureProperty(const LayoutProperty& property);
  ItemPicture ChoosePicture(Look look) const;
  // The words of the two states, from the engine's strings.
  struct StateWords {
    StringId on;
    StringId off;
  };
  void ShowStateLabels(const StateWords& words);

  CView* picture_view_;
  CLabel* on_label_;
  CLabel* off_label_;
  std::array<PicturePair, kLookCount> pictures_;
  SwitchLabelMode label_mode_ = SwitchLabelMode::kOnOff;
  SwitchLabelMode shown_label_mode_ = SwitchLabelMode::kNone;
  // The words that were made for the mode shown, and the language that they were last shown in.
  const StateWords* shown_words_ = nullptr;
  std::string shown_language_;
  bool has_own_pictures_ = false;
  bool on_ = false;
};
