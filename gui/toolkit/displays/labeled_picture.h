#pragma once

#include <cstdint>

#include "gui/toolkit/displays/picture_item.h"
#include "gui/toolkit/text/label.h"

// A picture with a line of text on it, which is the item's value.
class CLabeledPicture : public CPictureItem {
 public:
  explicit CLabeledPicture(CView* parent);

  CLabel& GetLabel() const { return *label_; }

  void ApplyLayoutProperties(LayoutProperties properties) override;
  void SetValue(ItemValue value, size_t size = 0) override;

 private:
  static constexpr int32_t kUnplaced = -1;

  void PlaceLabel();

  CLabel* label_;
  // The label is centred while both are unplaced.
  int32_t label_x_ = kUnplaced;
  int32_t label_y_ = kUnplaced;
};
