#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "gui/toolkit/views/layout.h"

// Stacks the visible children of a tree node, all indented by one level.
class CTreeNodeLayout : public CLayout {
 public:
  static constexpr int32_t kIndent = 20;

  void Arrange(CView* view) override;

  // The height that the children need; nothing before the first arrangement.
  std::optional<int32_t> GetExtent() const { return extent_; }

  // The item through which the focus last came.
  size_t GetFocusIndex() const { return focus_index_; }
  void RememberFocus(const CView* item);

 private:
  std::optional<int32_t> extent_;
  size_t focus_index_ = 0;
};
