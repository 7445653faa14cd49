#include "engine/core/hii/formset_class.h"

#include "engine/forms/tables.h"

EFI_STATUS FormSetLookupByHandle(EFI_HII_HANDLE handle, uint16_t* formset_class,
                                 uint16_t* subclass) {
  for (const PageRecord& page : PageTable) {
    if (!page.IsLive() || page.handle != handle || page.formset >= FormSetRecordTable.size())
      continue;
    *formset_class = FormSetRecordTable[page.formset].formset_class;
    *subclass = FormSetRecordTable[page.formset].subclass;
    return EFI_SUCCESS;
  }
  return EFI_INVALID_PARAMETER;
}
