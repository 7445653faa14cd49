// The links of a form that stand for an action of setup, such as saving or leaving.
#pragma once

#include <cstdint>
#include <span>

// The key of such a link.
enum class MenuAction : uint16_t {
  kSaveAndExit = 1,
  kExitWithoutSaving = 2,
  kSaveValues = 3,
  kLoadPreviousValues = 4,
  kLoadOptimizedDefaults = 5,
  kSaveUserDefaults = 6,
  kRestoreUserDefaults = 7,
  kSaveSummary = 9,
  kResetWithoutSaving = 10,
  kChooseFileSystem = 12,  // These two have no row: their form callbacks open a selection box.
  kChooseFile = 13,
  kZoFlash = 0x27,
};

struct MenuActionEntry {
  MenuAction id;
  void (*handler)();
};

extern const std::span<const MenuActionEntry> MenuActionTable;

// Runs the row of this id, if there is one.
void MenuActionRun(MenuAction id);
