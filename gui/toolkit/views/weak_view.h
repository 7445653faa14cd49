#pragma once

class CView;

// A pointer to a view that turns null when the view is destroyed. Whatever remembers a view that
// it does not own (focus, hover, timers, a container's active child) holds it this way.
class WeakView {
 public:
  constexpr WeakView() = default;
  WeakView(CView* view) { Watch(view); }
  WeakView(const WeakView& other) { Watch(other.view_); }
  ~WeakView() { Watch(nullptr); }

  // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): Watch unlinks before it links again.
  WeakView& operator=(const WeakView& other) { return *this = other.view_; }
  WeakView& operator=(CView* view) {
    Watch(view);
    return *this;
  }

  CView* Get() const { return view_; }
  operator CView*() const { return view_; }
  CView* operator->() const { return view_; }

 private:
  void Watch(CView* view);

  // The watchers of one view form a list that starts in the view.
  CView* view_ = nullptr;
  WeakView* previous_ = nullptr;
  WeakView* next_ = nullptr;
};
