// One page on the text screen.
#pragma once

#include "engine/forms/text_mode/frame_object.h"

class PageObject {
 public:
  PageId page_id = kRootPageId;
  std::vector<FrameObject> frames;
};
