#include "engine/core/boot/menu_actions.h"

#include "engine/front_end.h"

namespace {

constexpr MenuActionEntry kMenuActions[] = {
    {MenuAction::kZoFlash, MenuZoFlash},
    {MenuAction::kSaveAndExit, MenuSaveAndExit},
    {MenuAction::kExitWithoutSaving, MenuExitWithoutSaving},
    {MenuAction::kSaveSummary, MenuSaveSummary},
    {MenuAction::kResetWithoutSaving, MenuResetWithoutSaving},
    {MenuAction::kSaveValues, MenuSaveValues},
    {MenuAction::kLoadPreviousValues, MenuLoadPreviousValues},
    {MenuAction::kLoadOptimizedDefaults, MenuLoadOptimizedDefaults},
    {MenuAction::kSaveUserDefaults, MenuSaveUserDefaults},
    {MenuAction::kRestoreUserDefaults, MenuRestoreUserDefaults},
};

}  // namespace

constinit const std::span<const MenuActionEntry> MenuActionTable = kMenuActions;

void MenuActionRun(MenuAction id) {
  for (const MenuActionEntry& entry : MenuActionTable) {
    if (entry.id == id) entry.handler();
  }
}
