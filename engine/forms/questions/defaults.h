// Applying the defaults that the forms declare.
#pragma once

#include "engine/core/variables/var_cache.h"
#include "engine/forms/records.h"

// What a reset button does: caches the defaults of one store for the page of `control`.
EFI_STATUS PageApplyDefaultStore(const ControlRecord& control, uint16_t store_id);

// The default that the question's expression gives, at its storage width; empty on failure.
Bytes ControlEvalDefaultExpr(const ControlRecord& control);

inline constexpr uint32_t kLoadManufacturingDefaults = 0x20;

// A new cache list in which the variables that drivers keep hold their questions' defaults.
EFI_STATUS VarCacheLoadDefaults(VarCacheList* list, uint32_t flags);
