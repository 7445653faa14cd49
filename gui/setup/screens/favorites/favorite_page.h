// The nodes of the My Favorite page, and its steps, which its tests call too.
#pragma once

#include <cstdint>
#include <span>

#include "gui/setup/tree/item_tree.h"

enum MyFavNode : NodeId {
  kMyFavTabButton = 38920,
  kMyFavTabList = 38919,
  kMyFavTreeArea = 38921,
  kMyFavTree = 38922,
  kMyFavList = 38924,
  kMyFavEntryNode = 38925,
  kMyFavTreeTools = 38926,
  kMyFavExpandButton = 38930,
  kMyFavExpandLabel = 38931,
  kMyFavButtonRow = 38937,
  kMyFavHelpText = 38938,
  kMyFavTreeLink = 38942,
  kMyFavTreeLeaf = 38943,
};

void MyFavPageBuild();
// Builds the tree of each of these pages that has none yet.
void MyFavBuildTreePages(std::span<PageRecord> pages);
// Shows the tree of a tab, with the focus on its first question.
void MyFavShowTreePage(uint16_t form_id);
void MyFavOpen();
