/*
 * Checks how a style, a struct of optional looks, becomes the flat list of layout properties that
 * items read. Listed reduces such a list to ids and values, so one comparison covers both its
 * content and its order. The styles built by With and Without are constexpr, so both have to stay
 * usable in constant expressions or the tests do not compile.
 */
#include "gui/toolkit/items/item_style.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "gui/toolkit/containers/page_container.h"
#include "gui/toolkit/text/text_layout.h"

namespace {

using IdAndValue = std::pair<Prop, uint32_t>;

std::vector<IdAndValue> Listed(const ItemStyle& style) {
  std::vector<IdAndValue> listed;
  for (const LayoutProperty& property : style.Properties()) {
    listed.emplace_back(property.Id(), property.AsUint());
  }
  return listed;
}

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kCyan = 0xFF1CECFE;
constexpr uint32_t kGray = 0xFF727271;

constexpr ItemStyle kText = {.font_size = 14, .text = {.normal = kWhite}, .auto_height = true};

TEST(ItemStyle, ListsWhatIsSetInTheOrderThatItemsReadIt) {
  constexpr ItemStyle kStyle = {
      .font_size = 14,
      .horizontal_align = TextVerticalAlign::kCenter,
      .shadow = false,  // Set to false is still set.
      .text = {.normal = kWhite, .hover = kCyan},
      .background = {.focus = kCyan},
      .auto_height = true,
      .alpha = 70,
      .layout_top = 0,
      .navigation_mode = NavigationMode::kTabGroups,
  };
  // The list follows its own order, not that of the struct: alpha is declared before layout_top,
  // yet it comes last. A layout_top of 0 is listed as well, since being set counts and not the
  // value.
  EXPECT_EQ(Listed(kStyle), (std::vector<IdAndValue>{{Prop::kFontSize, 14},
                                                     {Prop::kHorizontalAlign, 1},
                                                     {Prop::kShadow, 0},
                                                     {Prop::kTextColor, kWhite},
                                                     {Prop::kHoverTextColor, kCyan},
                                                     {Prop::kAutoHeight, 1},
                                                     {Prop::kLayoutTop, 0},
                                                     {Prop::kNavigationMode, 2},
                                                     {Prop::kFocusBackground, kCyan},
                                                     {Prop::kAlpha, 70}}));
  EXPECT_TRUE(ItemStyle{}.Properties().empty());
  EXPECT_TRUE(StyleRef{}.Properties().empty());
}

TEST(ItemStyle, KeepsAFontByItsGuid) {
  constexpr EFI_GUID kFont = {0x1234, 5, 6, {7}};
  const LayoutPropertyList listed = ItemStyle{.font = kFont}.Properties();
  // Stops here on an empty list, because the next lines index into it.
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].Id(), Prop::kFont);
  EXPECT_EQ(listed[0].AsGuid().Data1, 0x1234u);
}

TEST(ItemStyle, AVariantOverridesOnlyTheLooksThatItGives) {
  // Nested looks merge field by field: the variant gives only text.disabled, so the white
  // text.normal of kText survives next to the gray.
  constexpr ItemStyle kBody = kText.With({.text = {.disabled = kGray}, .layout_top = 0});
  EXPECT_EQ(Listed(kBody), (std::vector<IdAndValue>{{Prop::kFontSize, 14},
                                                    {Prop::kTextColor, kWhite},
                                                    {Prop::kDisabledTextColor, kGray},
                                                    {Prop::kAutoHeight, 1},
                                                    {Prop::kLayoutTop, 0}}));

  constexpr ItemStyle kLit = kBody.With({.font_size = 18, .text = {.normal = kCyan}});
  EXPECT_EQ(kLit.font_size, 18);
  EXPECT_EQ(kLit.text.normal, kCyan);
  EXPECT_EQ(kLit.text.disabled, kGray);
}

TEST(ItemStyle, WithoutForgetsOneField) {
  constexpr ItemStyle kEditBox = kText.With({.commit_on_leave = true});
  constexpr ItemStyle kEntryBox = kEditBox.Without(&ItemStyle::commit_on_leave);
  EXPECT_EQ(Listed(kEditBox).front(), IdAndValue(Prop::kCommitOnLeave, 1));
  // The field is unset rather than false; a false would add {kCommitOnLeave, 0} and the lists
  // would differ.
  EXPECT_EQ(Listed(kEntryBox), Listed(kText));
}

}  // namespace
