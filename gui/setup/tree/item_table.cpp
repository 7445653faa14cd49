#include "gui/setup/tree/item_table.h"

#include <algorithm>

namespace {

void AppendAll(LayoutPropertyList& list, LayoutProperties properties) {
  for (const LayoutProperty& property : properties) LayoutPropertyAppend(list, property);
}

void AppendBox(LayoutPropertyList& list, const Box& box) {
  const LayoutProperty measures[] = {
      {Prop::kX, box.x}, {Prop::kY, box.y}, {Prop::kWidth, box.width}, {Prop::kHeight, box.height}};
  for (const LayoutProperty& measure : measures) {
    if (measure.AsInt() != 0) LayoutPropertyAppend(list, measure);
  }
}

void AppendIcon(LayoutPropertyList& list, const Icon& icon) {
  if (icon.normal == 0) return;
  LayoutPropertyAppend(list, {Prop::kIcon, icon.normal});
  for (const Prop lit : {Prop::kFocusIcon, Prop::kHoverIcon, Prop::kHoverFocusIcon}) {
    LayoutPropertyAppend(list, {lit, icon.active});
  }
}

void ChooseValueType(GuiItemNode& node) {
  const ItemBinding& binding = node.item.data.binding;
  const auto choose = [&](ItemValueType type, ItemValueKind kind = ItemValueKind::kNone) {
    node.value_type = type;
    node.value_kind = kind;
  };
  switch (node.type) {
    case Widget::kText:
    case Widget::kButton:
    case Widget::kActionRow:
    case Widget::kActionIconEntry:
    case Widget::kTreeNode:
      return choose(ItemValueType::kText);
    case Widget::kLabeledPicture:
      return choose(ItemValueType::kPictureLabel);
    case Widget::kSwitch:
    case Widget::kCheckBox:
      return choose(ItemValueType::kBoolean);
    case Widget::kOptionList:
    case Widget::kDropDownList:
      return choose(ItemValueType::kOption, ItemValueKind::kOptionList);
    case Widget::kDragSort:
    case Widget::kDragSortList:
      return choose(ItemValueType::kIdentifierList);
    case Widget::kProgressBar:
      return choose(ItemValueType::kInt64, ItemValueKind::kProgress);
    case Widget::kDialGauge:
      return choose(ItemValueType::kUint32);
    case Widget::kEditBox:
      if (TextField* const* field = std::get_if<TextField*>(&binding)) {
        return choose((*field)->masked ? ItemValueType::kPassword : ItemValueType::kText,
                      ItemValueKind::kTextLimits);
      }
      return choose(ItemValueType::kInt16, ItemValueKind::kFrontEndField);
    default:
      return;
  }
}

bool ReportsEvents(const GuiItemTableRow& row) {
  const bool edits_binding = row.bind.index() != 0 &&
                             !std::holds_alternative<TextSource>(row.bind) &&
                             !std::holds_alternative<ValueSource>(row.bind);
  // A root hears of the keys that its controls did not use, and of the refresh ticks.
  const bool is_container = row.type == Widget::kSetupPage || row.opaque;
  return row.handler || row.cancelled || row.changed || row.kind != ItemKind::kPlain ||
         edits_binding || is_container;
}

}  // namespace

std::unique_ptr<GuiItemNode> GuiItemMakeNode(const GuiItemTableRow& row) {
  auto node = std::make_unique<GuiItemNode>(row.type, row.key);
  node->item.kind = row.kind;
  node->item.data.string_id = row.text;
  node->item.data.binding = row.bind;
  node->item.data.handler = row.handler;
  node->item.data.cancelled = row.cancelled;
  node->item.data.changed = row.changed;
  node->has_action = ReportsEvents(row);
  node->opaque = row.opaque;
  node->live = row.live;
  ChooseValueType(*node);

  LayoutPropertyList& layout = node->layout;
  AppendBox(layout, row.box);
  LayoutPropertyAppendStyle(layout, row.style);
  if (row.picture) LayoutPropertyAppend(layout, {Prop::kPicture, row.picture});
  AppendIcon(layout, row.icon);
  if (row.kind == ItemKind::kHoverButton) {
    LayoutPropertyAppend(layout, {Prop::kReportPointerEvents, true});
  }
  if (row.kind == ItemKind::kPointerButton) {
    LayoutPropertyAppend(layout, {Prop::kReportWhenNotFocusable, true});
  }
  AppendAll(layout, row.extra);
  return node;
}

std::unique_ptr<GuiItemNode> GuiItemTreeBuild(GuiItemTable rows) {
  std::unique_ptr<GuiItemNode> root = GuiItemMakeNode(rows.front());
  std::vector<GuiItemNode*> built = {root.get()};
  for (const GuiItemTableRow& row : rows.subspan(1)) {
    // Where a key repeats, the nearest row above is meant.
    const auto parent = std::find_if(built.rbegin(), built.rend(), [&](const GuiItemNode* node) {
      return row.parent == 0 ? node == root.get() : node->id == row.parent;
    });
    if (parent != built.rend()) built.push_back(&GuiItemAppendRow(**parent, row));
  }
  return root;
}

GuiItemNode& GuiScreenBuild(GuiItemNode*& root, GuiItemTable rows) {
  GuiItemTreeInstall(root, GuiItemTreeBuild(rows));
  return *root;
}

GuiItemNode& GuiItemAppendRow(GuiItemNode& parent, const GuiItemTableRow& row) {
  return GuiItemAppendChild(parent, GuiItemMakeNode(row));
}

GuiItemNode& GuiItemAppendTable(GuiItemNode& parent, GuiItemTable rows) {
  return GuiItemAppendChild(parent, GuiItemTreeBuild(rows));
}

std::vector<GuiItemTableRow> GuiItemTableRemoveRows(GuiItemTable rows,
                                                    std::initializer_list<NodeId> keys) {
  std::vector<GuiItemTableRow> kept;
  for (const GuiItemTableRow& row : rows) {
    if (std::find(keys.begin(), keys.end(), row.key) == keys.end()) kept.push_back(row);
  }
  return kept;
}

void GuiItemTreeApplyLayout(GuiItemNode& node, std::span<const LayoutPropertyRow> table) {
  GuiItemTreeWalk(node, [table](GuiItemNode& styled) {
    styled.Request(Pending::kContents);
    const auto row = std::find_if(table.begin(), table.end(),
                                  [&](const LayoutPropertyRow& r) { return r.node == styled.id; });
    if (row == table.end()) return;
    LayoutPropertyListFree(styled.layout);
    AppendBox(styled.layout, row->box);
    LayoutPropertyAppendStyle(styled.layout, row->style);
  });
}

void LayoutPropertyAppend(LayoutPropertyList& list, const LayoutProperty& property) {
  if (property.Length() != 0) list.push_back(property.Scaled());
}

void LayoutPropertyAppendStyle(LayoutPropertyList& list, StyleRef style) {
  AppendAll(list, style.Properties());
}
