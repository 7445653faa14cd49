// Dynamic lists: a form holds one template question, and a page shows a copy of it for every boot
// option, drive, language or driver formset that there is.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/forms/records.h"

struct ListEntry {
  ControlRecord control;
  uint16_t number = 0;  // From 1; fills the format in a one-of's prompt.
  // These stand for the template's strings.
  std::optional<std::u16string> title = {};
  std::optional<std::u16string> help = {};
};

bool GuiIsListTemplate(const ControlRecord& control);

std::vector<ListEntry> GuiItemExpandDynamicList(const ControlRecord& list_template);

// Names the link that stands for entry `index` of its list, and points it at its page. False when
// the list has no such entry after all.
bool GuiItemSetListEntryText(ListEntry& entry, SpecialKind kind, uint16_t index);
