#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

class CView;

enum class Orientation : int32_t { kHorizontal = 0, kVertical = 1 };

// Places the children of one view. The setters only store their value, and each layout uses only
// the parameters that mean something to it. Made and attached by `CView::CreateLayout`.
class CLayout {
 public:
  CLayout() = default;
  CLayout(const CLayout&) = delete;
  CLayout& operator=(const CLayout&) = delete;

  void AddRef() { ++references_; }
  void Release();

  virtual void Arrange(CView* view) = 0;
  // By default the child joins the items and the view is arranged.
  virtual void OnChildAdded(CView* view, CView* child);
  // By default the child, already unlinked but still alive, leaves the items and the view is
  // arranged.
  virtual void OnChildRemoved(CView* view, CView* child);

  void SetLeft(int32_t left) { left_ = left; }
  void SetTop(int32_t top) { top_ = top; }
  void SetColumnSpacing(int32_t spacing) { column_spacing_ = spacing; }
  void SetRowSpacing(int32_t spacing) { row_spacing_ = spacing; }
  void SetOrientation(Orientation orientation) { orientation_ = orientation; }
  void SetStartOffset(int32_t offset) { start_offset_ = offset; }
  void SetSpacing(int32_t spacing) { spacing_ = spacing; }

  // The items are the children in the order in which they were added, whatever their z-order.
  virtual void AppendItem(CView* item) { items_.push_back(item); }
  void RemoveItem(CView* item) { std::erase(items_, item); }
  std::span<CView* const> GetItems() const { return items_; }
  // Puts the view's children back in item order and arranges them.
  virtual void ApplyItemOrder(CView* view);

 protected:
  virtual ~CLayout() = default;

  // Both must be items.
  void SwapItems(CView* a, CView* b);

  int32_t left_ = 0;
  int32_t top_ = 0;
  int32_t column_spacing_ = 0;
  int32_t row_spacing_ = 0;
  Orientation orientation_ = Orientation::kHorizontal;
  int32_t start_offset_ = 0;
  int32_t spacing_ = 0;

 private:
  std::vector<CView*> items_;
  uint32_t references_ = 1;
};
