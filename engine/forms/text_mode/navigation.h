// Moving between the pages of the text-mode browser.
#pragma once

#include <vector>

#include "engine/forms/ui/control_base.h"

// The top-level pages, in the order of their tabs.
std::vector<PageId> PageListTabs();

// A page and its parents, up to the top-level one.
std::vector<PageId> PageAncestry(PageId page);

// The callbacks of a link and of the tab line.
void SubmenuGotoCallback(ControlBase& sender, ControlCallbackData& data);
void PageTabChangeCallback(ControlBase& sender, ControlCallbackData& data);

// Leaves the current page for the one it was entered from or, failing that, for its parent; an
// inconsistent sub-page says so and stays. An error when there is no such page.
EFI_STATUS PageLeave();

// The same, except that a top-level page offers to leave setup.
void PageGoBack();
