#pragma once

#include <vector>

#include "engine/forms/text_mode/controls/item_control.h"

extern const ControlMethods PageTabControlMethods;

// The strip of top-level pages. Every page has its own, on which its tab is the selected one; a
// sub-page shows only the tab that it lies under.
class PageTabControl : public ItemControl {
 public:
  PageTabControl() : ItemControl(PageTabControlMethods) {}

  EFI_STATUS Initialize(const ControlRecord& record) override;
  EFI_STATUS SetFocus(bool on) override;
  void SetDimensions(uint16_t width, uint16_t height) override;
  void SetStripWidth(uint16_t width);

 private:
  // The tabs that are on show together.
  struct Window {
    size_t begin = 0;
    size_t end = 0;
  };

  EFI_STATUS DrawItem(uint8_t attribute) override;
  EFI_STATUS OnAction(ActionObject& action) override;

  std::u16string Label(size_t tab) const;
  Window SelectedWindow() const;
  void PageTabReport(size_t tab);

  std::vector<PageId> tabs_;
  size_t selected_ = 0;
  bool on_sub_page_ = false;
};
