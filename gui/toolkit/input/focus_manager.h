#pragma once

#include <span>
#include <vector>

#include "gui/toolkit/input/listeners.h"
#include "gui/toolkit/views/weak_view.h"

struct CFocusEntry {
  WeakView view;
  bool enabled = false;
};

// Keeps the chain of the views that can take the focus, in the order of registration, and gives
// each key to the focused view, then to its ancestors until one uses it. A view that is destroyed
// loses the focus without being told.
class CFocusManager final {
 public:
  static CFocusManager& Instance();

  void OnKey(ActionCode code);
  // Appends the view or, when it is in the chain already, updates its enabled flag.
  void AddFocusable(CView* view, bool enabled);
  void FocusFirst();
  // Gives the places that the views hold in the chain to the same views in the order listed.
  void ReorderFocusables(std::span<CView* const> views);
  void InsertFocusables(CView* after, std::span<CView* const> views);
  void RemoveFocusables(CView* anchor, std::span<CView* const> views);
  void ClearFocusables();
  // Focuses the first enabled entry unless an enabled entry has the focus; returns the focused
  // view.
  CView* GetFocusOrFirst();
  // Does nothing for a view without an enabled entry.
  void SetFocus(CView* view);
  void ReleaseFocus(CView* view);
  CView* FindFocusable(FocusDirection direction) const;

 private:
  using Chain = std::vector<CFocusEntry>;

  CFocusManager() = default;

  Chain::iterator Find(const CView* view);
  bool IsEnabled(const CView* view) const;
  CView* GetKeyTarget();
  void DropFocus();

  Chain chain_;
  WeakView focused_;
};
