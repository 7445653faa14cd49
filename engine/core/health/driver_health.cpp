// The Driver Health page: the drivers that report their health, their controllers, and what the
// user can do about a controller that is not healthy.

#include "engine/core/health/driver_health.h"

#include <algorithm>
#include <array>
#include <set>
#include <span>
#include <vector>

#include "engine/core/boot/boot_manager.h"
#include "engine/core/boot/device_text.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/variables/engine_variables.h"
#include "engine/core/variables/var_cache.h"
#include "engine/forms/records.h"
#include "engine/forms/tables.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/component_name.h"
#include "platform/uefi/protocols/device_path.h"
#include "platform/uefi/protocols/driver_health.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/list_variables.h"
#include "platform/vendor/post_services.h"

namespace {

constexpr std::array<std::u16string_view, 6> kStateText = {
    u"Healthy", u"Repair Required",    u"Configuration Required",
    u"Failed",  u"Reconnect Required", u"Reboot Required",
};
constexpr std::u16string_view kSeparator = u"     ";
constexpr size_t kShownMessages = 15;
constexpr StringId kNoString = 0xFFFF;
constexpr char16_t kTitle[] = u"Driver Health";

SelectedDriver& Selected() { return EngineBootManager().selected_driver; }

std::u16string DriverHealthStateText(EFI_DRIVER_HEALTH_STATUS state) {
  return state < kStateText.size() ? std::u16string(kStateText[state]) : std::u16string();
}

std::u16string Hex(const void* handle) {
  constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  auto value = reinterpret_cast<uintptr_t>(handle);
  std::u16string text;
  do {
    text.insert(text.begin(), kDigits[value & 0xF]);
    value >>= 4;
  } while (value);
  return text;
}

// The protocol's message lists and forms come from its pool; the caller of GetHealthStatus frees
// them.
struct HealthReport {
  EFI_STATUS status = EFI_NOT_READY;
  EFI_DRIVER_HEALTH_STATUS state = EfiDriverHealthStatusHealthy;
  EFI_DRIVER_HEALTH_HII_MESSAGE* messages = nullptr;
  EFI_HII_HANDLE form = nullptr;

  HealthReport() = default;
  HealthReport(const HealthReport&) = delete;
  HealthReport& operator=(const HealthReport&) = delete;
  ~HealthReport() {
    if (messages) LibBootServices->FreePool(messages);
  }
};

void Ask(EFI_DRIVER_HEALTH_PROTOCOL& health, EFI_HANDLE controller, EFI_HANDLE child,
         HealthReport& report, bool with_messages = false) {
  report.status = health.GetHealthStatus(&health, controller, child, &report.state,
                                         with_messages ? &report.messages : nullptr,
                                         with_messages ? &report.form : nullptr);
}

std::string FirstLanguage(const EFI_COMPONENT_NAME2_PROTOCOL& names) {
  std::string_view languages = names.SupportedLanguages ? names.SupportedLanguages : "";
  return std::string(languages.substr(0, languages.find(';')));
}

std::vector<EFI_HANDLE> HealthHandles() { return LocateHandles(EFI_DRIVER_HEALTH_PROTOCOL::kGuid); }

std::optional<std::u16string> DriverName(EFI_HANDLE driver) {
  auto* names = HandleProtocol<EFI_COMPONENT_NAME2_PROTOCOL>(driver);
  if (!names) return std::nullopt;
  const char16_t* name = nullptr;
  const std::string language = FirstLanguage(*names);
  if (EFI_ERROR(names->GetDriverName(names, language.c_str(), &name)) || !name) return std::nullopt;
  return std::u16string(name);
}

PostServicesProtocol* PostServices() { return LocateProtocol<PostServicesProtocol>(); }

void DriverHealthShowMessages(const EFI_DRIVER_HEALTH_HII_MESSAGE* messages) {
  PostServicesProtocol* services = PostServices();
  if (!services || !messages) return;
  std::u16string text;
  for (size_t i = 0; i < kShownMessages && messages[i].HiiHandle; ++i) {
    if (messages[i].StringId == kNoString) continue;
    text += HiiText(messages[i].HiiHandle, messages[i].StringId) + u"\n";
  }
  uint8_t button = 0;
  services->PostShowMessageBox(kTitle, text.c_str(), MessageBoxType::kOk, &button);
}

bool Confirmed(const char16_t* question) {
  PostServicesProtocol* services = PostServices();
  uint8_t button = 1;
  return services &&
         !EFI_ERROR(
             services->PostShowMessageBox(kTitle, question, MessageBoxType::kOkCancel, &button)) &&
         button == 0;
}

// The driver's configuration form becomes the page behind the item.
void OpenForm(const ControlRecord& item, EFI_HII_HANDLE form) {
  if (!form) return;
  for (PageRecord& page : EngineForms().PageTable) {
    if (page.handle != form) continue;
    page.flags &= ~kPageNotTopLevel;
    page.parent_page_id = item.page_id;
    const_cast<ControlRecord&>(item).target_page_id = page.page_id;
    return;
  }
}

void Configure(const ControlRecord& item, DriverHealthRecord& record, HealthReport& report) {
  if (report.status == EFI_NOT_READY)
    Ask(*Selected().health, record.controller, record.child, report, true);
  DriverHealthShowMessages(report.messages);
  OpenForm(item, report.form);
}

// An open of a protocol of `holder` by driver, where the driver `agent` manages `controller`, or by
// child controller, where `controller` is a child of `holder` that `agent` manages.
struct OpenRelation {
  EFI_HANDLE holder = nullptr;
  EFI_HANDLE agent = nullptr;
  EFI_HANDLE controller = nullptr;
  bool by_child = false;

  EFI_HANDLE Managed() const { return by_child ? holder : controller; }
};

std::vector<OpenRelation> OpenRelations() {
  std::vector<OpenRelation> relations;
  for (const EFI_HANDLE holder : LocateAllHandles()) {
    EFI_GUID** protocols = nullptr;
    size_t count = 0;
    if (EFI_ERROR(LibBootServices->ProtocolsPerHandle(holder, &protocols, &count))) continue;
    for (size_t i = 0; i < count; ++i) {
      EFI_OPEN_PROTOCOL_INFORMATION_ENTRY* entries = nullptr;
      size_t entry_count = 0;
      if (EFI_ERROR(LibBootServices->OpenProtocolInformation(holder, protocols[i], &entries,
                                                             &entry_count))) {
        continue;
      }
      for (size_t e = 0; e < entry_count; ++e) {
        const uint32_t attributes = entries[e].Attributes;
        const bool by_child = attributes & EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER;
        if (!by_child && !(attributes & EFI_OPEN_PROTOCOL_BY_DRIVER)) continue;
        relations.push_back(
            {holder, entries[e].AgentHandle, entries[e].ControllerHandle, by_child});
      }
      LibBootServices->FreePool(entries);
    }
    LibBootServices->FreePool(protocols);
  }
  return relations;
}

// The controller that `driver` manages on the way to `device`: the device itself when the driver
// holds it by driver, or the parent that holds it as the driver's child; else the search goes on
// through the parents that hold `device` as a child of theirs, however deep.
std::optional<EFI_HANDLE> DriverHealthOwnsController(std::span<const OpenRelation> relations,
                                                     EFI_HANDLE driver, EFI_HANDLE device,
                                                     std::set<EFI_HANDLE>& seen) {
  if (!seen.insert(device).second) return std::nullopt;
  std::vector<EFI_HANDLE> parents;
  for (const OpenRelation& relation : relations) {
    if (relation.controller != device) continue;
    if (relation.agent == driver) return relation.Managed();
    if (relation.holder != device) parents.push_back(relation.holder);
  }
  for (const EFI_HANDLE parent : parents) {
    if (auto owned = DriverHealthOwnsController(relations, driver, parent, seen)) return owned;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::u16string> DriverHealthGetDriverText(uint16_t driver) {
  const std::vector<EFI_HANDLE> handles = HealthHandles();
  if (driver >= handles.size()) return std::nullopt;
  const EFI_HANDLE handle = handles[driver];
  auto* health = HandleProtocol<EFI_DRIVER_HEALTH_PROTOCOL>(handle);
  if (!health) return std::nullopt;

  HealthReport report;
  Ask(*health, nullptr, nullptr, report);
  std::optional<std::u16string> name = DriverName(handle);
  if (!name) name = DevicePathToDisplayText(DevicePathOfHandle(handle));
  if (!name || name->empty()) return u"Driver At Handle " + Hex(handle);
  if (EFI_ERROR(report.status)) return name;
  return *name + std::u16string(kSeparator) + DriverHealthStateText(report.state);
}

// Selects driver n and lists each controller, and each child of it, whose health it reports.
uint16_t DriverHealthCollectControllers(uint16_t driver) {
  Selected() = {};
  size_t index = 0;
  for (const EFI_HANDLE handle : HealthHandles()) {
    auto* health = HandleProtocol<EFI_DRIVER_HEALTH_PROTOCOL>(handle);
    if (!health) continue;
    if (index++ != driver) continue;
    Selected().handle = handle;
    Selected().health = health;
    break;
  }
  if (Selected().health) {
    const std::vector<EFI_HANDLE> all = LocateAllHandles();
    for (const EFI_HANDLE controller : all) {
      HealthReport report;
      Ask(*Selected().health, controller, nullptr, report);
      if (EFI_ERROR(report.status)) continue;
      Selected().records.push_back({controller, nullptr, report.state});
      for (const EFI_HANDLE child : all) {
        HealthReport of_child;
        Ask(*Selected().health, controller, child, of_child);
        if (!EFI_ERROR(of_child.status))
          Selected().records.push_back({controller, child, of_child.state});
      }
    }
  }
  return static_cast<uint16_t>(Selected().records.size());
}

void DriverHealthLoadControllers(uint16_t driver) {
  const DrvHealthCtrlCntVariable count = {.count = DriverHealthCollectControllers(driver)};
  (void)WriteVariable(count.kName, count.kGuid, count.kAttributes, AsBytes(count));
  (void)VarCacheSetValueQuiet(EngineVarHealthControllers, 0, sizeof count.count, &count.count);
}

std::optional<std::u16string> DriverHealthGetControllerText(uint16_t controller) {
  if (!Selected().health || controller >= Selected().records.size()) return std::nullopt;
  DriverHealthRecord& record = Selected().records[controller];
  HealthReport report;
  Ask(*Selected().health, record.controller, record.child, report);
  if (EFI_ERROR(report.status)) return std::nullopt;
  record.state = report.state;

  std::u16string name = u"Controller " + Hex(record.controller) + u" Child " + Hex(record.child);
  if (auto* names = HandleProtocol<EFI_COMPONENT_NAME2_PROTOCOL>(Selected().handle)) {
    const char16_t* given = nullptr;
    const std::string language = FirstLanguage(*names);
    if (!EFI_ERROR(names->GetControllerName(names, record.controller, record.child,
                                            language.c_str(), &given)) &&
        given) {
      name = given;
    }
  }
  return name + std::u16string(kSeparator) + DriverHealthStateText(record.state);
}

void DriverHealthProcessController(const ControlRecord& item, uint16_t controller) {
  if (!PostServices() || !Selected().health || controller >= Selected().records.size()) return;
  DriverHealthRecord& record = Selected().records[controller];
  EFI_DRIVER_HEALTH_PROTOCOL& health = *Selected().health;
  HealthReport report;
  switch (record.state) {
    case EfiDriverHealthStatusHealthy:
    case EfiDriverHealthStatusFailed:
      Ask(health, record.controller, record.child, report, true);
      if (report.state == EfiDriverHealthStatusConfigurationRequired) {
        return Configure(item, record, report);
      }
      return DriverHealthShowMessages(report.messages);
    case EfiDriverHealthStatusRepairRequired:
      if (EFI_ERROR(health.Repair(&health, record.controller, record.child, nullptr))) return;
      Ask(health, record.controller, record.child, report, true);
      if (!EFI_ERROR(report.status)) record.state = report.state;
      if (report.state == EfiDriverHealthStatusConfigurationRequired) {
        return Configure(item, record, report);
      }
      return DriverHealthShowMessages(report.messages);
    case EfiDriverHealthStatusConfigurationRequired:
      return Configure(item, record, report);
    case EfiDriverHealthStatusReconnectRequired:
      if (!Confirmed(u"Proceed with Reconnecting the Controller")) return;
      LibBootServices->DisconnectController(record.controller, nullptr, nullptr);
      LibBootServices->ConnectController(record.controller, nullptr, nullptr, true);
      return;
    case EfiDriverHealthStatusRebootRequired:
      if (!Confirmed(u"Proceed with Sytem Reboot")) return;
      for (const DriverHealthRecord& each : Selected().records) {
        if (each.state != EfiDriverHealthStatusRepairRequired) continue;
        health.Repair(&health, each.controller, each.child, nullptr);
      }
      Selected() = {};
      LibRuntimeServices->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
      return;
  }
}

// Driver Health lives on the driver's handle, and speaks of the controllers that the driver
// manages: a drive is repaired through its controller.
EFI_STATUS BootRepairViaDriverHealth(ByteView path) {
  const EFI_DEVICE_PATH_PROTOCOL* remaining = AsDevicePath(path);
  EFI_HANDLE device = nullptr;
  RETURN_IF_ERROR(
      LibBootServices->LocateDevicePath(&EFI_DEVICE_PATH_PROTOCOL::kGuid, &remaining, &device));
  const std::vector<OpenRelation> relations = OpenRelations();
  EFI_HANDLE owner = nullptr;
  EFI_HANDLE controller = nullptr;
  for (const EFI_HANDLE driver : HealthHandles()) {
    std::set<EFI_HANDLE> seen;
    if (const auto managed = DriverHealthOwnsController(relations, driver, device, seen)) {
      owner = driver;
      controller = *managed;
      break;
    }
  }
  if (!owner) return EFI_UNSUPPORTED;
  auto* health = HandleProtocol<EFI_DRIVER_HEALTH_PROTOCOL>(owner);
  if (!health) return EFI_UNSUPPORTED;
  HealthReport report;
  Ask(*health, controller, nullptr, report, true);
  RETURN_IF_ERROR(report.status);
  if (!LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>()) return EFI_NOT_FOUND;
  if (report.state == EfiDriverHealthStatusRepairRequired &&
      EFI_ERROR(health->Repair(health, controller, nullptr, nullptr))) {
    return EFI_UNSUPPORTED;
  }
  HealthReport after;
  Ask(*health, controller, nullptr, after);
  return !EFI_ERROR(after.status) && after.state == EfiDriverHealthStatusHealthy ? EFI_SUCCESS
                                                                                 : EFI_UNSUPPORTED;
}
