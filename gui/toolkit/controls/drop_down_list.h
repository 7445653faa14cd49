#pragma once

#include <array>
#include <string_view>

#include "gui/toolkit/controls/button.h"
#include "gui/toolkit/controls/option_list.h"

// A field that shows the current option and opens an option list to choose another. The choice is
// only reported; the field changes when it is given the new value.
class CDropDownList : public CResponsiveItem {
 public:
  explicit CDropDownList(CView* parent);

  // The option that the user chose in the open list.
  std::function<void(size_t)> on_activated;

  bool IsOpen() const { return open_; }
  void Open();
  void Close();

  CLabel* GetLabel() const { return label_; }
  CButton* GetArrowButton() const { return arrow_; }
  // Its rows are made when they are first needed, which for most fields is never.
  COptionList* GetOptionList() const { return list_; }
  CView* GetChildHostView() override { return label_->GetView(); }

  void ApplyLayoutProperties(LayoutProperties properties) override;
  void SetOptionData(ItemOptionRecord record) override;
  void SetValue(ItemValue value, size_t size = 0) override;
  void SetState(ItemState state) override;
  void UpdateAppearance() override;

  bool OnKey(ActionCode code) override;
  void OnClick(const PointerEvent& event) override;
  void OnPointerUpOutside(const PointerEvent& event) override;
  void OnFocusLost() override;
  void OnWidthChanged() override;
  void OnCommand(GuiCommand) override {}

 protected:
  ~CDropDownList() override;
  bool HasTypedCallbacks() const override {
    return on_activated || CResponsiveItem::HasTypedCallbacks();
  }

 private:
  // What a tag in an option's text overrides for as long as that option is shown.
  struct SavedColors {
    uint32_t text = 0;
    uint32_t frame = 0;
  };

  void ApplyProperty(const LayoutProperty& property);
  void SaveColors();
  void RestoreColors();
  void PlaceParts();
  void ShowOption(const ItemOptionList& list, size_t index);
  void ShowText(std::u16string_view text);
  void ShowFrameAndArrow();
  Look ChooseLook() const;

  void FillList();
  int32_t ChooseListY() const;
  void SetListShown(bool shown);
  void OnButtonEvent();
  void OnListEvent(size_t index);

  CLabel* label_;
  CButton* arrow_;
  COptionList* list_;
  std::array<SavedColors, kLookCount> saved_colors_;
  bool bordered_ = true;
  bool open_upward_allowed_ = true;
  bool open_ = false;
  bool shows_status_ = false;  // A marker's text stands in for the field.
  bool rows_stale_ = false;
};
