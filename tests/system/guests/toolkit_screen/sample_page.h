#pragma once

#include "gui/toolkit/items/setup_item.h"

// A screen like a page of settings: titles in three scripts, pictures and a scrolling list of 40
// questions, the first of which has the focus. What its rows report goes to the debug log.
CSetupItem* BuildSamplePage();

// Whether those reports are logged. Writing to the port is slow.
inline bool log_row_events = false;
