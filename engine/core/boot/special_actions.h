// What a special link does besides, or instead of, opening its page.
#pragma once

#include "engine/forms/records.h"

// Activates a link in the text-mode browser. True when that was all there was to do; otherwise the
// caller follows the link, whose target may have changed.
bool ControlRunSpecialAction(ControlRecord& link);

// The steps that the graphical front end shares with it.

// Makes the entry `key` of a list the subject of the page that the link opens.
void SpecialLinkSelectEntry(const ControlRecord& link, SpecialKind kind, uint16_t key);

// Tries the entry's firmware file, and then each of its paths, until one starts and succeeds.
EFI_STATUS SpecialLinkLaunchApplication(const SpecialGuidEntry& entry);
