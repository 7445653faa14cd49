// What ZO Mode is made of: its table, and the lookup of the nodes that the table names.
#pragma once

#include "gui/setup/tree/item_tree.h"

namespace zo {

GuiItemNode* Find(NodeId id);

// Builds the dashboard anew under its root; in RAID mode without the port lines.
void ZoModeBuildTable();

}  // namespace zo
