#pragma once

#include <cstdint>
#include <optional>

#include "gui/toolkit/containers/tree_node_layout.h"
#include "gui/toolkit/items/setup_item.h"

class CLabel;
class CVerticalListContainer;

// A node of a tree inside a vertical list: a header row with an arrow, a label and an action
// picture, above child nodes that can be folded away.
class CTreeNodeContainer : public CSetupItem {
 public:
  static constexpr ClassId kClassId{u"CTreeNodeContainer"};

  explicit CTreeNodeContainer(CView* parent);

  // Enter or a click on the header row.
  std::function<void()> on_activated;

  bool IsExpanded() const { return expanded_; }
  void Collapse() { SetExpanded(false); }
  void Expand() { SetExpanded(true); }

  CVerticalListContainer* FindParentList() const;
  CTreeNodeContainer* FindParentNode() const;
  // The neighbours in the order of the rows on screen.
  CTreeNodeContainer* FindPreviousNode() const;
  CTreeNodeContainer* FindNextNode() const;
  // Moves the list's content at once so that the header row lies at one edge of the viewport.
  void ScrollIntoList(const CVerticalListContainer& list, ScrollEdge edge);

  CView* GetChildHostView() override { return children_view_; }
  void ApplyLayoutProperties(LayoutProperties properties) override;
  void SetValue(ItemValue value, size_t size = 0) override;
  void SetState(ItemState state) override;
  void Activate() override;

  void Draw(kit::Canvas& canvas) override;
  void OnClick(const PointerEvent& event) override;
  void OnTertiaryDown(const PointerEvent&) override {}
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKey(ActionCode code) override;
  void OnFocusGained() override;
  void OnFocusLost() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnCommand(GuiCommand command) override;

 protected:
  bool HasTypedCallbacks() const override {
    return on_activated || CSetupItem::HasTypedCallbacks();
  }

 private:
  void ShowTextLook();
  void ApplyNodeProperty(const LayoutProperty& property);
  void FitHeightToChildren();
  void SetExpanded(bool expanded);
  bool ShowsChildren() const { return expandable_ && expanded_ && !excluded_; }
  // The first node that can be shown in `view` or its siblings on one side.
  static CTreeNodeContainer* FindNodeFrom(CView* view, CView* (CView::*step)() const);
  CTreeNodeContainer* FindLastShownNode();
  void MovePage(ScrollEdge towards);
  void FoldAll(bool expanded);
  const kit::Bitmap* GetPicture(uint16_t id) const;

  CView* children_view_;
  CLabel* label_;
  CTreeNodeLayout* layout_;
  std::optional<int32_t> applied_extent_;
  uint16_t expanded_arrow_ = 0;
  uint16_t collapsed_arrow_ = 0;
  uint16_t action_picture_ = 0;
  uint16_t action_hover_picture_ = 0;
  bool expandable_ = false;
  bool expanded_ = false;
  bool excluded_ = false;  // Disabled or hidden: expanding the parent does not show it.
  bool in_action_zone_ = false;
  bool follows_children_ = false;
};
