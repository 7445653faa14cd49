#include "gui/toolkit/items/item_style.h"

namespace {

template <typename T>
LayoutProperty PropertyOf(Prop id, const T& value) {
  if constexpr (std::is_same_v<T, StyleAlign>) {
    return {id, value.value};
  } else {
    return {id, value};
  }
}

}  // namespace

LayoutPropertyList ItemStyle::Properties() const {
  LayoutPropertyList list;
  VisitFields([&](Prop id, auto... path) {
    if (const auto& given = (*this.*....*path)) list.push_back(PropertyOf(id, *given));
  });
  return list;
}
