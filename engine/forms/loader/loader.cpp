#include "engine/forms/loader/loader.h"

#include "engine/core/hii/hii_protocols.h"
#include "engine/forms/ifr/table_builder.h"
#include "engine/forms/loader/compiled_pages.h"
#include "engine/forms/loader/formset_updates.h"
#include "engine/forms/loader/hii_packages.h"
#include "engine/forms/loader/package_queue.h"
#include "engine/forms/questions/refresh_events.h"
#include "engine/forms/tables.h"

EFI_STATUS HiiLoadAllFormSets() {
  SetupTablesReset();
  if (EngineForms().PageTable.empty() || EngineForms().VariableTable.empty()) return EFI_NOT_READY;
  RETURN_IF_ERROR(HiiLocateProtocols());
  RETURN_IF_ERROR(PackageNotifyRegister());

  HiiCollectFormHandles();
  CompiledPagesBind();
  for (FormSetPackage& package : EngineForms().FormSetPackages) {
    if (package.ifr && !package.parsed) FormSetParse(package);
  }
  SetupTablesFinish();
  DynamicPageCountUpdate();
  return EFI_SUCCESS;
}

void SetupTablesReset() {
  PackageNotifyUnregister();
  PackageNotifyQueueClear();
  RefreshEventsCloseAll();
  FormSetUpdateAbandon();
  EngineForms().FormSetPackages.clear();
  EngineForms().DynamicPageParentId = kRootPageId;
  SetupTablesClear();
  CompiledTablesDecode();
}
