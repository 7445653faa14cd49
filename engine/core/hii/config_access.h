// Helpers for drivers whose forms are backed by UEFI variables.
#pragma once

#include "platform/base/bytes.h"
#include "platform/uefi/protocols/hii.h"

// Puts `data` into the form browser's uncommitted copy of a variable. The browser answers only
// during a form callback.
EFI_STATUS LibBrowserSetVarData(ByteView data, const EFI_GUID& guid, const char16_t* name);

// Config Access for stores that are the UEFI variable of the same name and GUID.
EFI_STATUS LibGenericExtractConfig(EFI_HII_CONFIG_ACCESS_PROTOCOL* self, const char16_t* request,
                                   const char16_t** progress, char16_t** results);
EFI_STATUS LibGenericRouteConfig(EFI_HII_CONFIG_ACCESS_PROTOCOL* self,
                                 const char16_t* configuration, const char16_t** progress);

// The two as a table, whose callback supports nothing.
extern const EFI_HII_CONFIG_ACCESS_PROTOCOL kGenericConfigAccess;
