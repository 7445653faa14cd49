#include "gui/setup/tree/item_values.h"

#include <algorithm>

#include "engine/core/boot/boot_options.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/screen/colour_escape.h"
#include "engine/core/variables/var_cache.h"
#include "gui/setup/board/question_readouts.h"
#include "gui/setup/pages/engine_pages.h"
#include "gui/setup/pages/question_values.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/tree/number_fields.h"

namespace {

template <typename T>
T BoundTo(const GuiItem& item) {
  const T* bound = std::get_if<T>(&item.data.binding);
  return bound ? *bound : nullptr;
}

bool IsBoundToList(const GuiItem& item) {
  return BoundTo<ListSource>(item) || BoundTo<const ListRecord*>(item);
}

std::optional<std::u16string> StaticText(const GuiItem& item) {
  if (item.data.text) return item.data.text;
  if (const TextSource source = BoundTo<TextSource>(item)) return source(item);
  if (const TextField* field = BoundTo<TextField*>(item)) return field->text;
  if (item.data.string_id != 0) return EngineText(item.data.string_id);
  switch (item.kind) {
    case ItemKind::kTab:
      return GuiPageTitle(*item.page);
    case ItemKind::kBackButton:
      return GuiPageTitlePath(item.page->page_id);
    case ItemKind::kFavorite:
      return StrStripColourEscapes(GuiItemPrompt(item));
    case ItemKind::kBootOption:
      if (const BootOptionRecord* option = BootFindOption(item.data.index)) {
        return BootGetOptionName(*option);
      }
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

ItemValue StaticValue(const GuiItem& item) {
  if (item.kind == ItemKind::kBootOrderList) return ItemValue(VarCacheGetCopy(EngineVarBootOrder));
  if (const ValueSource source = BoundTo<ValueSource>(item)) return source(item);
  if (IsBoundToList(item)) return ItemValue::FromInteger(item.data.index);
  if (const bool* flag = BoundTo<bool*>(item)) return ItemValue::FromInteger(*flag);
  if (const uint16_t* octet = BoundTo<uint16_t*>(item)) return ItemValue::FromInteger(*octet);
  if (const EFI_TIME* time = BoundTo<EFI_TIME*>(item)) {
    return ItemValue::FromInteger(TimeFieldGet(*time, item.kind));
  }
  if (const auto* order = BoundTo<std::vector<uint16_t>*>(item)) {
    return ItemValue::FromIdentifiers(*order);
  }
  const std::optional<std::u16string> text = StaticText(item);
  return text ? ItemValue::FromText(*text) : ItemValue();
}

ItemOptionList FillList(GuiItem& item, ListRecord contents) {
  item.data.index = contents.selected;
  ItemOptionList list;
  for (std::u16string& text : contents.texts) list.options.push_back({std::move(text)});
  return list;
}

}  // namespace

ItemValue GuiItemGetValue(GuiItem& item) {
  if (item.source == ItemSource::kStatic) return StaticValue(item);
  switch (item.kind) {
    case ItemKind::kPrompt: {
      // A control collapses around an empty text, but an empty line is there to make room.
      const std::u16string prompt = GuiItemPrompt(item);
      return ItemValue::FromText(prompt.empty() ? u" " : prompt);
    }
    case ItemKind::kHelp:
      return ItemValue::FromText(GuiItemHelp(item));
    case ItemKind::kValue:
      return GuiQuestionGetValue(item);
    case ItemKind::kInformation: {
      const auto text = BoardInfoText(GuiControlPromptId(*item.control), item.data.index);
      return text ? ItemValue::FromText(*text) : ItemValue();
    }
    default:
      return {};
  }
}

ItemOptionRecord GuiItemBuildOptionData(GuiItemNode& node) {
  GuiItem& item = node.item;
  if (item.source == ItemSource::kEngine) return GuiQuestionBuildOptionData(item);
  if (const ListSource fill = BoundTo<ListSource>(item)) return FillList(item, fill());
  if (const ListRecord* rows = BoundTo<const ListRecord*>(item)) return FillList(item, *rows);
  if (const TextField* field = BoundTo<TextField*>(item)) {
    return ItemTextLimits{.max_length = field->max_length};
  }
  if (const EFI_TIME* time = BoundTo<EFI_TIME*>(item)) return TimeFieldRange(*time, item.kind);
  if (BoundTo<uint16_t*>(item)) return OctetRange(item.kind);
  return {};
}

ItemState GuiItemEvalCondition(const GuiItem& item) {
  if (!item.control) return item.state;
  if (item.source == ItemSource::kEngine) return GuiControlState(*item.control);
  return item.kind == ItemKind::kFavorite ? GuiControlCondition(*item.control) : item.state;
}

void GuiItemStoreValue(GuiItem& item, const ItemValue& value) {
  const auto number = static_cast<uint16_t>(value.AsInteger());
  if (item.kind == ItemKind::kBootOrderList) {
    GuiScreens().GuiPendingBootOrder = value.AsIdentifiers();
  } else if (IsBoundToList(item)) {
    item.data.index = number;
  } else if (TextField* field = BoundTo<TextField*>(item)) {
    field->text = value.AsText().substr(0, field->max_length);
  } else if (bool* flag = BoundTo<bool*>(item)) {
    *flag = value.AsBoolean();
  } else if (uint16_t* octet = BoundTo<uint16_t*>(item)) {
    *octet = std::min<uint64_t>(number, OctetRange(item.kind).maximum);
  } else if (EFI_TIME* time = BoundTo<EFI_TIME*>(item)) {
    TimeFieldSet(*time, item.kind, number);
  } else if (auto* order = BoundTo<std::vector<uint16_t>*>(item)) {
    *order = value.AsIdentifiers();
  }
}
