#pragma once

#include <cstdint>

#include "gui/toolkit/controls/text_item.h"
#include "platform/base/ref.h"

// A row of an option list. The list keeps the keyboard focus and tells the highlighted row that it
// has gained it.
class COptionRow : public CTextItem {
 public:
  COptionRow(CView* parent, int32_t width);

  // `callback` is invoked with `index` when the row is activated.
  void SetActivateCallback(Ref<CItemCallback> callback, uint32_t index);

  CView* GetChildHostView() override { return nullptr; }
  void ApplyLayoutProperties(LayoutProperties properties) override;
  void Activate() override;

  void OnClick(const PointerEvent& event) override;
  void OnFocusGained() override;

 private:
  Ref<CItemCallback> activate_callback_;
  uint32_t index_ = 0;
};

// A row that stands alone on a page, as wide as its parent: a line of text to click.
class CActionRow : public COptionRow {
 public:
  explicit CActionRow(CView* parent);

  // Enter or a click.
  std::function<void()> on_activated;

  bool OnKey(ActionCode code) override;
  // It takes the real focus, unlike a row of a list.
  void OnFocusGained() override { CTextItem::OnFocusGained(); }

 protected:
  bool HasTypedCallbacks() const override { return on_activated || CTextItem::HasTypedCallbacks(); }
};
