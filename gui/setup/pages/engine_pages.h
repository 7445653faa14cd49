// Finding the engine's pages, and naming them.
#pragma once

#include <string>
#include <vector>

#include "engine/forms/tables.h"
#include "gui/setup/tree/item.h"
#include "platform/vendor/setup_variable.h"

// The forms of the main formset that the front end treats in a way of their own.
inline constexpr uint16_t kMenuFormId = 10001;  // Groups the tabs; never shown itself.
inline constexpr uint16_t kMyFavoritesFormId = 10003;
inline constexpr uint16_t kMainFormId = 10004;  // Setup opens here.
inline constexpr uint16_t kHiddenFormId = 10005;
inline constexpr uint16_t kTweakerFormId = 10009;
inline constexpr uint16_t kAdvancedFormId = 10010;
inline constexpr uint16_t kMonitorFormId = 10013;
inline constexpr uint16_t kBootFormId = 10015;
inline constexpr uint16_t kToolFormId = 10017;
inline constexpr uint16_t kExitFormId = 10018;
inline constexpr uint16_t kMemoryDetailsFormId = 10082;  // Set in small monospaced type.
inline constexpr uint16_t kDramTimingFormId = 10409;

// The live page of a form of the main formset, or of any other; null when there is none.
PageRecord* GuiFindEnginePage(uint16_t form_id);
PageRecord* GuiFindEnginePageInFormSet(uint16_t form_id, const EFI_GUID& formset);

// Whether a page is ever shown: it is live, and neither a menu form nor a hidden one.
bool GuiPageIsShowable(const PageRecord& page);
// The pages that are offered as tabs, in the order of the page table.
std::vector<PageRecord*> GuiTabPages();

// The page to which going back leads; null for a tab's own page.
PageRecord* GuiParentPage(const PageRecord& page);

// The first control of a page at this address, or null.
ControlRecord* GuiFindControl(const PageRecord& page, ControlAddress address);

std::u16string GuiPageTitle(const PageRecord& page);
// The titles from the tab down to the page, separated by backslashes.
std::u16string GuiPageTitlePath(PageId page_id);
