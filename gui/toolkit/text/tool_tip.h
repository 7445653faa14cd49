#pragma once

#include <string_view>

#include "gui/toolkit/text/label.h"
#include "gui/toolkit/views/component.h"

// A white box around one label. It starts hidden; whoever sets its text also places and shows it.
class CToolTip : public CComponent {
 public:
  explicit CToolTip(CView* parent);

  // Keeps the box's width and fits its height to the text.
  void SetText(std::u16string_view text);
  CLabel& GetLabel() const { return *label_; }

  void OnXChanged() override;
  void OnYChanged() override;
  void OnWidthChanged() override;

 private:
  CLabel* label_ = nullptr;
};
