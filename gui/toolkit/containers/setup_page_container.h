#pragma once

#include "gui/toolkit/containers/page_container.h"

// The frame around the tab strip and the setup pages. Left and Right go to the tab strip from
// wherever the focus is, and the owner hears which item of a page has the focus.
class CVornSetupPageContainer : public CPageContainer {
 public:
  static constexpr ClassId kClassId{u"CVornSetupPageContainer"};

  explicit CVornSetupPageContainer(CView* parent);

  // The item inside a page that has the focus now.
  std::function<void(CSetupItem&)> on_focused_item;

  bool OnKey(ActionCode) override { return false; }
  void OnCommand(GuiCommand command) override;

 protected:
  bool HasTypedCallbacks() const override {
    return on_focused_item || CPageContainer::HasTypedCallbacks();
  }

 private:
  void SendToTabStrip(ActionCode code);
  void ReportFocusedItem();

  bool in_tab_strip_ = false;
};
