#pragma once

#include "gui/toolkit/containers/page_container.h"

// The frame around the tab strip and the setup pages. Left and Right go to the tab strip from
// wherever the focus is, and the callback hears which item of a page has the focus.
class CVornSetupPageContainer : public CPageContainer {
 public:
  static constexpr ClassId kClassId{u"CVornSetupPageContainer"};

  explicit CVornSetupPageContainer(CView* parent);

  bool OnKey(ActionCode) override { return false; }
  void OnCommand(GuiCommand command) override;

 private:
  void SendToTabStrip(ActionCode code);
  void ReportFocusedItem();

  bool in_tab_strip_ = false;
};
