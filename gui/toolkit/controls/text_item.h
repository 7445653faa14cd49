#pragma once

#include <cstdint>

#include "gui/toolkit/controls/responsive_item.h"
#include "gui/toolkit/text/label.h"

// Shows its value as text and reports clicks.
class CTextItem : public CResponsiveItem {
 public:
  explicit CTextItem(CView* parent);

  // A click on the text.
  std::function<void()> on_clicked;

  CLabel* GetLabel() const { return label_; }
  CView* GetChildHostView() override { return label_->GetView(); }

  void ApplyLayoutProperties(LayoutProperties properties) override;
  void SetValue(ItemValue value, size_t size = 0) override;
  void UpdateAppearance() override;

  void OnClick(const PointerEvent& event) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  bool HasTypedCallbacks() const override {
    return on_clicked || CResponsiveItem::HasTypedCallbacks();
  }

 private:
  void ShowText(std::u16string_view text);

  CLabel* label_;
  // The least height of an item that has a text; 0 for none.
  int32_t fixed_height_ = 0;
};
