// The Form Browser 2 protocol, by which other drivers show their forms and reach cached values.
#pragma once

#include <optional>
#include <vector>

#include "engine/forms/forms_engine.h"
#include "engine/forms/records.h"

// The interface to install.
extern EFI_FORM_BROWSER2_PROTOCOL FormBrowser2Protocol;

// Uninstalls the browser that another driver has installed, if any.
void FormBrowser2RemoveExisting();
