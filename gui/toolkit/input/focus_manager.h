#pragma once

#include <span>
#include <vector>

#include "gui/toolkit/input/listeners.h"
#include "gui/toolkit/views/weak_view.h"

struct CFocusEntry {
  WeakView view;
  bool enabled = false;
};

// Keeps the focus chain and gives each key to the focused view, then to its ancestors until one
// uses it. A view that is destroyed loses the focus without being told.
class CFocusManager final : public CKeyListener {
 public:
  static CFocusManager& Instance();

  void OnKey(ActionCode code) override;
  void AddFocusable(CView* view, bool enabled) override;
  void FocusFirst() override;
  void ReorderFocusables(std::span<CView* const> views) override;
  void InsertFocusables(CView* after, std::span<CView* const> views) override;
  void RemoveFocusables(CView* anchor, std::span<CView* const> views) override;
  void ClearFocusables() override;
  CView* GetFocusOrFirst() override;
  void SetFocus(CView* view) override;
  void ReleaseFocus(CView* view) override;
  CView* FindFocusable(FocusDirection direction) const override;

 private:
  using Chain = std::vector<CFocusEntry>;

  CFocusManager();

  Chain::iterator Find(const CView* view);
  bool IsEnabled(const CView* view) const;
  CView* GetKeyTarget();
  void DropFocus();

  Chain chain_;
  WeakView focused_;
};
