// Whether the texts on the screen read as their user would have them: each inside its box, none
// over another, every character in its font, and a button's text clear of the button's frame.
#pragma once

#include <string>
#include <vector>

#include "platform/kit/geometry.h"

class CView;

struct TextFault {
  std::string what;
  std::u16string text;
  kit::IntRect box;  // On the screen: the room that the text had, or the text that it lies over.
  kit::IntRect ink;  // On the screen: where the text's pixels are.
};

// Between a button's text and its frame, left and right, and above and below.
inline constexpr int kButtonTextPaddingX = 4;
inline constexpr int kButtonTextPaddingY = 2;

// Looks at every text that is shown on the desktop, after layout and drawing:
// - a character that the text's font has no glyph for;
// - a character that the label does not draw at all, since its lines do not fit its box;
// - a glyph that reaches past the label's view, or past a clipping ancestor across the text;
// - two texts whose pixels share a place on the screen, unless an opaque view drawn between the two
//   hides the lower one there;
// - a button's text nearer its frame than the padding above.
std::vector<TextFault> FindTextFaults();

// One line for each, for a test's message.
std::string DescribeTextFaults(const std::vector<TextFault>& faults);
