#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "gui/toolkit/containers/flow_layout.h"
#include "gui/toolkit/controls/button.h"

// What the date and time pickers share. Closed, a picker shows its value as a line of text. Enter
// or a click opens a panel in its place, with three fields between spinner buttons, "Set" and
// "Cancel".
class CFieldPicker : public CResponsiveItem {
 public:
  static constexpr size_t kFieldCount = 3;

  // "Set": the value with the three fields as the user left them.
  std::function<void(const EFI_TIME&)> on_changed;
  // True when the panel opened, false when it closed. "Cancel" is `on_cancelled`.
  std::function<void(bool)> on_picker_shown;

  bool IsOpen() const { return open_; }
  CLabel* GetLabel() const { return label_; }
  CLabel* GetFieldLabel(size_t field) const { return field_labels_[field]; }
  CButton* GetUpButton(size_t field) const { return up_buttons_[field]; }
  CButton* GetDownButton(size_t field) const { return down_buttons_[field]; }
  CButton* GetSetButton() const { return set_button_; }
  CButton* GetCancelButton() const { return cancel_button_; }
  CView* GetChildHostView() override { return label_->GetView(); }

  void ApplyLayoutProperties(LayoutProperties properties) override;
  void SetValue(ItemValue value, size_t size = 0) override;
  void SetState(ItemState state) override;
  void UpdateAppearance() override;

  bool OnKey(ActionCode code) override;
  void OnPointerUpOutside(const PointerEvent& event) override;
  void OnClick(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent&) override {}
  void OnPointerLeave(const PointerEvent&) override {}
  void OnFocusGained() override;
  void OnWidthChanged() override;
  // The keys that "Set" and "Cancel" pass up as commands come back here.
  void OnCommand(GuiCommand command) override;

 protected:
  bool HasTypedCallbacks() const override {
    return on_changed || on_picker_shown || CResponsiveItem::HasTypedCallbacks();
  }

  using Fields = std::array<int32_t, kFieldCount>;
  struct FieldRange {
    int32_t first;
    int32_t last;
  };

  CFieldPicker(CView* parent, uint32_t text_color);

  virtual Fields ReadFields(const EFI_TIME& time) const = 0;
  virtual void WriteFields(const Fields& fields, EFI_TIME& time) const = 0;
  // The range of one field may depend on the others.
  virtual FieldRange GetRange(size_t field, const Fields& fields) const = 0;
  virtual const char16_t* GetFormat(size_t field) const = 0;

 private:
  void NotifyPickerShown(bool open);
  CButton* CreateButton(std::function<void()> action);
  void ApplyProperty(const LayoutProperty& property);
  void StyleTextButton(CButton& button, std::u16string_view text);
  void LayOutPanel();
  std::array<CView*, kFieldCount> GetFieldViews() const;
  // The fields, then "Set" and "Cancel", as the focus walks them.
  std::array<CView*, kFieldCount + 2> GetPanelViews() const;

  void Open();
  void Close();
  void Accept();
  void Cancel();
  void Step(size_t field, bool up);
  void ShowFields();
  void FocusField(size_t field);
  bool OnArrow(ActionCode code);
  void StepByPointer(size_t field, bool up);
  bool OnTab();

  CLabel* label_;
  CView* panel_;
  CFlowLayout* layout_;
  std::array<CButton*, kFieldCount> up_buttons_;
  std::array<CLabel*, kFieldCount> field_labels_;
  std::array<CButton*, kFieldCount> down_buttons_;
  CButton* set_button_;
  CButton* cancel_button_;
  int32_t field_width_;
  int32_t field_height_;

  Fields fields_{};
  size_t focused_field_ = 0;
  bool open_ = false;
};
