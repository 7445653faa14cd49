// What the controls have in common in making and styling their labels.
#pragma once

#include <cstdint>

#include "gui/toolkit/items/setup_item.h"
#include "gui/toolkit/text/label.h"

// In pixels of a 1024 x 768 screen.
inline constexpr int32_t kItemFontSize = 20;
inline constexpr uint32_t kItemTextColor = 0xFF404040;
// The width of a label that sizes its height until its item is given a width.
inline constexpr int32_t kItemLabelWidth = 300;

CLabel* CreateItemLabel(CView* parent, TextVerticalAlign align, int32_t font_size = kItemFontSize);

// Cuts the text where the width is reached instead of wrapping it.
void KeepToOneLine(CLabel& label);

// Hands over the font and the font size, where the item has them.
void ApplyItemFont(const CSetupItem& item, CLabel& label);

// A colour of 0 leaves the current one.
void ShowTextColor(CLabel& label, uint32_t color);

// The label takes the size of the item's content view, unless it sizes itself that way.
void FitLabelWidth(const CSetupItem& item, CLabel& label);
void FitLabelHeight(const CSetupItem& item, CLabel& label);

// The item takes the size of the label, with its margin and padding, each way that the label sizes
// itself.
void FitItemToLabel(CSetupItem& item, const CLabel& label);
