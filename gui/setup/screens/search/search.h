// Search: finds the questions of the main formset whose English prompt holds the query, and shows
// them as live rows that can be edited in place.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/setup/screens/favorites/favorite_list.h"
#include "gui/setup/tree/item_tree.h"

// The same three numbers as a favourite.
using SearchResult = MyFavEntry;
inline constexpr size_t kSearchMaxResults = 512;
inline constexpr size_t kSearchQueryLength = 31;

enum SearchNode : NodeId {
  kSearchField = 17,
  kSearchResults = 23,
};

// Every question whose prompt holds the query, in the order of the pages; at most 512.
std::vector<SearchResult> SearchCollect(std::u16string_view query);
