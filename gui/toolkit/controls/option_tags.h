// The two tags that the text of an option may begin with.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "gui/toolkit/items/item_options.h"

// "[:C nn TTTTTTTT SSSSSSSS text" gives one option colours of its own.
struct ColoredOptionText {
  std::u16string_view text;
  uint32_t text_color;
  uint32_t second_color;  // The background of its row, the frame of its drop-down field.
};
std::optional<ColoredOptionText> GuiParseColoredOptionText(std::u16string_view text);

// "[:K nn C    ]text" on the third of three options hides that option. Unless K is 'N', its text
// also takes the place of the drop-down field, as a status.
struct OptionMarker {
  std::u16string_view text;
  uint32_t color;
  bool is_status;
};
bool GuiIsTaggedOptionText(std::u16string_view text);
// The marker of a list whose third option is hidden.
std::optional<OptionMarker> FindOptionMarker(const ItemOptionList& list);
