// Everything that the engine calls in the layers above it. The graphical front end and the update
// tool define these; the engine includes nothing else of theirs.
#pragma once

#include <cstdint>
#include <span>

#include "engine/forms/hot_keys.h"
#include "platform/uefi/protocols/hii.h"

// A freshly loaded image: each layer above puts what it keeps for the whole driver back as a new
// image holds it. `EngineStartFresh` calls these with its own.
void GuiStartFresh();
void ZoFlashStartFresh();

// Entering setup.

// Runs the graphical setup until the user leaves it.
EFI_STATUS GuiSetupEntry();

// Announces setup to other drivers and runs HOOK_ENTER_SETUP; once per boot.
void GuiSetupEnterNotify();

// Publishes the setup service protocol; a member of HOOK_SETUP_INIT_DONE.
EFI_STATUS SetupServiceInstall();

// Following the engine's pages.

// The page table was rebuilt: forget every pointer into the old one, which is freed afterwards.
void GuiPagesRebindFormSet();

// Builds the Advanced Mode pages for the engine's pages in [first_page, end_page).
void AdvancedModeBuildPages(uint16_t first_page, uint16_t end_page);

void AdvancedModeShowPage(uint16_t page_id);

// The page's formset is being withdrawn: its node goes on the list that page lookups pass over.
// Returns whether it is the page on the screen.
bool AdvancedModeWithdrawPage(uint16_t page_id);

// How a driver's form callback ended, once what it asked of the browser has been served.
struct CallbackResult {
  EFI_STATUS status = EFI_SUCCESS;
  // The browser threw the page's edits away at the driver's request, so the value that the
  // callback handed back is not stored.
  bool CallbackValueDiscarded = false;
};

// Serves what a driver's form callback asked for.
[[nodiscard]] CallbackResult GuiBrowserActionRequest(EFI_BROWSER_ACTION_REQUEST request);

// Menu actions. Each asks for confirmation or opens its tool.
void MenuSaveAndExit();
void MenuExitWithoutSaving();
void MenuResetWithoutSaving();
void MenuSaveValues();
void MenuLoadPreviousValues();
void MenuLoadOptimizedDefaults();
void MenuSaveUserDefaults();
void MenuRestoreUserDefaults();
void MenuSaveSummary();
void MenuZoFlash();

// The keys that work everywhere in setup, with the front end's routines; the text-mode browser
// binds them too.
extern const std::span<const HotKeyEntry> HotKeyTable;
