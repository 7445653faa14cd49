// The page on which user profiles are saved to, and loaded from, a USB drive.
#pragma once

#include "gui/setup/tree/item_tree.h"
#include "platform/vendor/setup_service.h"

// Builds the page anew. It runs in a modal loop, which it ends itself.
void ProfilePageBuild(UserProfileCallback callback);
