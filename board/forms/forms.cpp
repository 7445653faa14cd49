#include "board/forms/forms.h"

#include "board/forms/board.forms.h"
#include "board/forms/config_strings.h"
#include "board/forms/deletion_list.h"
#include "board/forms/factory_defaults.h"
#include "board/forms/labels.h"
#include "board/forms/live_values.h"
#include "board/profile/user_profile.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/owners.h"
#include "platform/uefi/protocols/hii.h"
#include "platform/vendor/setup_service.h"

namespace board {
namespace {

namespace Label = board_forms::Label;
namespace Question = board_forms::Question;

struct Driver {
  EFI_HANDLE handle = nullptr;
  Bytes device_path =
      DevicePathAppendNode({}, NodeKind::kHardwareVendor, AsBytes(kMainFormSetGuid));
  Labels labels;
  ScopedEvent setup_started;
  DeletionList boot_options{u"Boot", Label::kBootSlot, Label::kBootSlotCount};
  DeletionList driver_options{u"Driver", Label::kDriverSlot, Label::kDriverSlotCount};
};

Driver& TheDriver() {
  static Driver driver;
  return driver;
}

EFI_STATUS OnRefresh(EFI_BROWSER_ACTION action) {
  // This comes before the setup program reads the variables.
  if (action != EFI_BROWSER_ACTION_FORM_OPEN) return EFI_UNSUPPORTED;
  ShowSystemInformation(TheDriver().labels);
  return PublishHardwareState();
}

EFI_STATUS OnUserProfile(EFI_BROWSER_ACTION action) {
  auto* setup = LocateProtocol<SetupServiceProtocol>();
  if (action != EFI_BROWSER_ACTION_CHANGING || !setup) return EFI_UNSUPPORTED;
  return setup->LaunchUserProfile(GetUserProfileCallback());
}

EFI_STATUS OnDeletion(const DeletionList& list, EFI_BROWSER_ACTION action, const void* value) {
  switch (action) {
    case EFI_BROWSER_ACTION_RETRIEVE:  // Setup starts, or has discarded its changes.
      list.ShowStoredOptions(TheDriver().labels);
      return EFI_SUCCESS;
    case EFI_BROWSER_ACTION_CHANGING:
      if (!value) return EFI_INVALID_PARAMETER;
      list.Hide(TheDriver().labels, *static_cast<const uint16_t*>(value));
      return EFI_SUCCESS;
    default:
      return EFI_UNSUPPORTED;
  }
}

EFI_STATUS OnReading(uint16_t question, EFI_BROWSER_ACTION action) {
  if (action != EFI_BROWSER_ACTION_RETRIEVE && action != EFI_BROWSER_ACTION_CHANGING) {
    return EFI_UNSUPPORTED;
  }
  return ShowSensorReading(TheDriver().labels, question);
}

// EFI_UNSUPPORTED leaves an action to the setup program; for defaults, that means the form's own.
EFI_STATUS Callback(EFI_HII_CONFIG_ACCESS_PROTOCOL*, EFI_BROWSER_ACTION action, uint16_t question,
                    uint8_t, void* value, EFI_BROWSER_ACTION_REQUEST* request) {
  if (request) *request = EFI_BROWSER_ACTION_REQUEST_NONE;
  switch (question) {
    case Question::kRefresh:
      return OnRefresh(action);
    case Question::kUserProfile:
      return OnUserProfile(action);
    case Question::kDeleteBootOption:
      return OnDeletion(TheDriver().boot_options, action, value);
    case Question::kDeleteDriverOption:
      return OnDeletion(TheDriver().driver_options, action, value);
    default:
      return OnReading(question, action);
  }
}

// The other stores are UEFI variables, which browsers read and write themselves.
ConfigStore DevicesStore() {
  using Store = board_forms::DevicesStore;
  return {Store::kName, Store::kGuid, Store::kAttributes, sizeof(Store), TheDriver().device_path};
}

constexpr EFI_HII_CONFIG_ACCESS_PROTOCOL kConfigAccess = {
    .ExtractConfig =
        [](EFI_HII_CONFIG_ACCESS_PROTOCOL*, const char16_t* request, const char16_t** progress,
           char16_t** results) {
          return ExtractStoreConfig(DevicesStore(), request, progress, results);
        },
    .RouteConfig =
        [](EFI_HII_CONFIG_ACCESS_PROTOCOL*, const char16_t* configuration,
           const char16_t** progress) {
          return RouteStoreConfig(DevicesStore(), configuration, progress);
        },
    .Callback = Callback,
};

EFI_STATUS PublishFormSet(Driver& driver) {
  auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
  if (!database) return EFI_NOT_FOUND;
  RETURN_IF_ERROR(InstallProtocol(driver.handle, AsDevicePath(driver.device_path)));
  RETURN_IF_ERROR(InstallProtocol(driver.handle, &kConfigAccess));

  Bytes list = ToBytes(board_forms::PackageList());
  const MutableByteView forms = MutableByteView(list).subspan(sizeof(EFI_HII_PACKAGE_LIST_HEADER),
                                                              board_forms::FormPackage().size());
  driver.boot_options.AssignNumbers(forms);
  driver.driver_options.AssignNumbers(forms);

  EFI_HII_HANDLE hii_handle = nullptr;
  RETURN_IF_ERROR(database->NewPackageList(
      database, reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(list.data()), driver.handle,
      &hii_handle));
  driver.labels = Labels(hii_handle);
  return driver.setup_started.CreateProtocolNotify(SetupServiceProtocol::kGuid,
                                                   PublishGraphicalBrowser);
}

}  // namespace

EFI_STATUS InstallForms() {
  TheDriver() = {};
  // Setup can still show its pages when the variable store is full or failing.
  const EFI_STATUS defaults_status = CreateFactoryDefaults();
  RETURN_IF_ERROR(PublishFormSet(TheDriver()));
  return defaults_status;
}

}  // namespace board
