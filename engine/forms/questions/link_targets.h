// Links and references that lead out of their own formset.
#pragma once

#include <optional>
#include <string>

#include "engine/forms/records.h"

// Sets the target of a link that names a formset or a device, or takes it from its value. A link
// whose target is not there leads to its own page.
void RefResolveTarget(const PageRecord& page, ControlRecord& link);

// The first page of each live formset whose driver's device path reads as `text`.
std::vector<PageId> PagesFindByDevicePath(std::u16string_view text);

std::optional<std::u16string> DevicePathToTextString(ByteView path);
