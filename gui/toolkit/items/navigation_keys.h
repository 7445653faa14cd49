// The keys that move the focus travel up to the containers as commands.
#pragma once

#include <optional>

#include "engine/core/post/action_code.h"
#include "gui/toolkit/views/events.h"

struct NavigationKey {
  ActionCode key;
  GuiCommand command;
};

inline constexpr NavigationKey kNavigationKeys[] = {
    {ActionCode::kLeft, GuiCommand::kLeft},     {ActionCode::kRight, GuiCommand::kRight},
    {ActionCode::kUp, GuiCommand::kUp},         {ActionCode::kDown, GuiCommand::kDown},
    {ActionCode::kPageUp, GuiCommand::kPageUp}, {ActionCode::kPageDown, GuiCommand::kPageDown},
    {ActionCode::kTab, GuiCommand::kTab},       {ActionCode::kHome, GuiCommand::kHome},
    {ActionCode::kEnd, GuiCommand::kEnd},
};

constexpr std::optional<GuiCommand> CommandOfKey(ActionCode key) {
  for (const NavigationKey& entry : kNavigationKeys) {
    if (entry.key == key) return entry.command;
  }
  return std::nullopt;
}

constexpr std::optional<ActionCode> KeyOfCommand(GuiCommand command) {
  for (const NavigationKey& entry : kNavigationKeys) {
    if (entry.command == command) return entry.key;
  }
  return std::nullopt;
}
