#pragma once

#include <vector>

class CView;

// Reclaims the memory of destroyed views once no event handler can still be using them.
class ViewReaper {
 public:
  // Alive while toolkit code calls out to code that may destroy views and run a nested loop.
  class Hold {
   public:
    Hold() { ++holds_; }
    ~Hold() { --holds_; }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
  };

  // Takes over the root of a destroyed subtree.
  static void Add(CView* view);
  // Deletes the destroyed views and releases their components, unless a `Hold` exists.
  static void Collect();

 private:
  static inline int holds_ = 0;
  static inline std::vector<CView*> destroyed_;
};
