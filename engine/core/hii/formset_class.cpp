#include "engine/core/hii/formset_class.h"

#include "engine/forms/tables.h"

EFI_STATUS FormSetLookupByHandle(EFI_HII_HANDLE handle, uint16_t* formset_class,
                                 uint16_t* subclass) {
  for (const PageRecord& page : EngineForms().PageTable) {
    if (!page.IsLive() || page.handle != handle ||
        page.formset >= EngineForms().FormSetRecordTable.size())
      continue;
    *formset_class = EngineForms().FormSetRecordTable[page.formset].formset_class;
    *subclass = EngineForms().FormSetRecordTable[page.formset].subclass;
    return EFI_SUCCESS;
  }
  return EFI_INVALID_PARAMETER;
}
