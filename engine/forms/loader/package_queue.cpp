#include "engine/forms/loader/package_queue.h"

#include "engine/core/engine_state.h"
#include "engine/core/hii/hii_protocols.h"
#include "engine/forms/loader/formset_updates.h"
#include "engine/forms/loader/hii_packages.h"
#include "platform/base/scope_exit.h"
#include "platform/uefi/owners.h"

namespace {

using PackageNotifyQueue = std::vector<PackageNotifyNode>;

constexpr size_t kWatchedTypes[] = {EFI_HII_DATABASE_NOTIFY_NEW_PACK,
                                    EFI_HII_DATABASE_NOTIFY_REMOVE_PACK,
                                    EFI_HII_DATABASE_NOTIFY_ADD_PACK};

// The database calls this in the middle of its update, possibly from a driver's timer.
EFI_STATUS HiiPackageNotify(uint8_t, const EFI_GUID*, const EFI_HII_PACKAGE_HEADER*,
                            EFI_HII_HANDLE handle, size_t type) {
  EngineForms().package_queue.push_back({handle, type});
  return EFI_SUCCESS;
}

PackageNotifyQueue TakeQueue() {
  const ScopedTpl no_notifications(TPL_NOTIFY);
  return std::exchange(EngineForms().package_queue, {});
}

// Drops the nodes of a handle; EFI_NOT_FOUND when there were none.
EFI_STATUS PackageNotifyQueueRemove(PackageNotifyQueue& queue, EFI_HII_HANDLE handle) {
  const size_t removed =
      std::erase_if(queue, [&](const PackageNotifyNode& node) { return node.handle == handle; });
  return removed > 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

// Leaves one node for each handle, for what became of it in the end. A handle counts only when the
// engine has loaded it or has seen it being registered.
PackageNotifyQueue PackageNotifyQueueCoalesce(const PackageNotifyQueue& nodes) {
  PackageNotifyQueue result;
  for (const PackageNotifyNode& node : nodes) {
    const bool seen = !EFI_ERROR(PackageNotifyQueueRemove(result, node.handle));
    if (seen || node.type == EFI_HII_DATABASE_NOTIFY_NEW_PACK || FormSetPackageFind(node.handle)) {
      result.push_back(node);
    }
  }
  return result;
}

// The package is fetched only now, so that it is the last of however many versions there were.
void Apply(const PackageNotifyNode& node) {
  std::optional<Bytes> package;
  if (node.type != EFI_HII_DATABASE_NOTIFY_REMOVE_PACK) package = HiiGetFormPackage(node.handle);
  if (package) {
    DynamicFormSetAdd(node.handle, std::move(*package));
  } else {
    DynamicFormSetRemove(node.handle);
  }
}

}  // namespace

bool PackageQueuePending() { return !EngineForms().package_queue.empty(); }

void PackageNotifyQueueApply() {
  if (!PackageQueuePending() || EngineConfigCalls().InConfigCall ||
      EngineConfigCalls().InFormCallback || EngineForms().PackageQueueBusy)
    return;
  const ScopedValue busy(EngineForms().PackageQueueBusy, true);
  for (const PackageNotifyNode& node : PackageNotifyQueueCoalesce(TakeQueue())) Apply(node);
  // No replacement came with the removal, and the user cannot wait for one.
  if (FormSetUpdateHoldsScreen()) FormSetUpdateFinish();
}

void PackageNotifyQueueClear() {
  if (PackageQueuePending()) TakeQueue();
}

EFI_STATUS PackageNotifyRegister() {
  for (const size_t type : kWatchedTypes) {
    EFI_HANDLE registration = nullptr;
    RETURN_IF_ERROR(EngineHii().EngineHiiDatabase->RegisterPackageNotify(
        EngineHii().EngineHiiDatabase, EFI_HII_PACKAGE_FORMS, nullptr, HiiPackageNotify, type,
        &registration));
    EngineForms().registrations.push_back(registration);
  }
  return EFI_SUCCESS;
}

void PackageNotifyUnregister() {
  for (EFI_HANDLE registration : std::exchange(EngineForms().registrations, {})) {
    EngineHii().EngineHiiDatabase->UnregisterPackageNotify(EngineHii().EngineHiiDatabase,
                                                           registration);
  }
}
