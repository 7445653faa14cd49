// The one place where views, item nodes and whatever else a handler may release while it runs are
// freed: not at once, but when no handler can still be using them.
#pragma once

#include <memory>
#include <utility>
#include <vector>

// A handler may free the screen, the view or the node that it was called for, and go on using them
// until it returns. What is released meanwhile is retired here and freed by the next `Collect` that
// no `Hold` covers, which the outermost loop runs at the end of each pass.
class Reaper {
 public:
  // Alive while code that uses retired things calls out, perhaps into a nested loop.
  class Hold {
   public:
    Hold() { ++holds_; }
    ~Hold() { --holds_; }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
  };

  // Takes over `object`; its deleter runs at the next `Collect` outside every `Hold`.
  template <typename T, typename Deleter>
  static void Retire(std::unique_ptr<T, Deleter> object) {
    if (object) Keep(std::make_unique<Kept<std::unique_ptr<T, Deleter>>>(std::move(object)));
  }

  // Frees what was retired, unless a `Hold` exists. What a deleter retires in turn goes too.
  static void Collect();

  // As a freshly loaded driver: no handler runs, so nothing is held, and nothing is retired.
  static void StartFresh();

 private:
  class Retired {
   public:
    virtual ~Retired() = default;
  };
  template <typename Owner>
  class Kept final : public Retired {
   public:
    explicit Kept(Owner owner) : owner_(std::move(owner)) {}

   private:
    Owner owner_;
  };

  static void Keep(std::unique_ptr<Retired> retired);
  static std::vector<std::unique_ptr<Retired>>& Retirees();

  static inline int holds_ = 0;
};
