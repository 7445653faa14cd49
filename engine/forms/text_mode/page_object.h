// One page on the text screen: its title, the tabs, its controls, two help frames and the version.
#pragma once

#include <deque>

#include "engine/forms/text_mode/frame_object.h"

// Its members are the PageObjectMethods: Initialize, Draw, HandleAction, and SetCallback from
// ObjectBase; construction and the destructor stand for Create and Destroy.
class PageObject : public ObjectBase {
 public:
  [[nodiscard]] EFI_STATUS Initialize(const PageRecord& record);

  EFI_STATUS Draw() override;
  // Also applies waiting changes of formsets, which replaces this page by a new one.
  EFI_STATUS HandleAction(ActionObject& action) override;

  // Keeps the user where they were on the page that this one replaces.
  void TakePlaceFrom(PageObject& old);

  const PageRecord& Record() const;
  FrameObject& Frame(FrameType type);

  PageId page_id = kRootPageId;
  std::deque<FrameObject> frames;

 private:
  void ShowText(FrameType frame, EFI_HII_HANDLE handle, StringId text);
  void UpdateTitle();
  void UpdateHelp();
  EFI_STATUS Dispatch(ActionObject& action);
};
