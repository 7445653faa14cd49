// The Form Browser 2 protocol, by which other drivers show their forms and reach cached values.
#pragma once

#include <optional>
#include <vector>

#include "engine/forms/records.h"

// The interface to install.
extern EFI_FORM_BROWSER2_PROTOCOL FormBrowser2Protocol;

// Uninstalls the browser that another driver has installed, if any.
void FormBrowser2RemoveExisting();

// What a running SendForm() call asked to show.
struct SendFormRequest {
  std::vector<EFI_HII_HANDLE> handles;
  std::optional<EFI_GUID> formset;
};

inline std::optional<SendFormRequest> ActiveSendForm;
