#include "gui/toolkit/containers/setup_page_container.h"

#include "gui/toolkit/containers/horizontal_list_container.h"
#include "platform/base/scope_exit.h"

namespace {

template <typename T>
T* ComponentOf(const CView* view) {
  return view && view->GetComponent() ? view->GetComponent()->As<T>() : nullptr;
}

}  // namespace

CVornSetupPageContainer::CVornSetupPageContainer(CView* parent) : CPageContainer(parent) {
  SetClassId(&kClassId);
}

void CVornSetupPageContainer::OnCommand(GuiCommand command) {
  CView* view = GetView();
  if (!view->GetParent()) return;
  switch (command) {
    case GuiCommand::kLeft:
      return SendToTabStrip(ActionCode::kLeft);
    case GuiCommand::kRight:
      return SendToTabStrip(ActionCode::kRight);
    case GuiCommand::kTab:
      return view->SendCommandToAncestor(command);
    case GuiCommand::kFocusGained:
      AdoptFocusedChild();
      view->MarkActiveLeaf();
      return ReportFocusedItem();
    default:
      return;
  }
}

void CVornSetupPageContainer::SendToTabStrip(ActionCode code) {
  // A strip that does not wrap hands Left back at its first tab.
  if (in_tab_strip_) return;
  const ScopedValue entered(in_tab_strip_, true);
  for (const CView* child : GetView()->GetChildren()) {
    if (auto* strip = ComponentOf<CHorizontalListContainer>(child)) {
      strip->OnKey(code);
      return;
    }
  }
}

void CVornSetupPageContainer::ReportFocusedItem() {
  CView* leaf = GetView()->GetActiveChild();
  if (!ComponentOf<CPageContainer>(leaf)) return;
  while (leaf->GetActiveChild()) leaf = leaf->GetActiveChild();
  // Only items announce their focus, so only they become active children.
  auto* item = static_cast<CSetupItem*>(leaf->GetComponent());
  if (!item) return;
  Notify(on_focused_item, *item);
}
