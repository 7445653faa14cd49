// The handle database. A handle exists while it carries a protocol.
#include <algorithm>
#include <cstdarg>
#include <list>
#include <map>

#include "platform/base/scope_exit.h"
#include "platform/uefi/device_path.h"
#include "tests/fake/faults.h"
#include "tests/fake/inspect.h"
#include "tests/fake/internal.h"

namespace fake {
namespace {

struct Interface {
  EFI_HANDLE handle;
  EFI_GUID guid;
  void* pointer;
  size_t serial;  // Its place in the history, counted from 1.
  std::vector<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> users;
};

struct Registration {
  EFI_GUID guid;
  EFI_EVENT event;
  size_t last_seen = 0;
};

struct Database {
  std::list<Interface> interfaces;  // In the order of installation.
  std::map<void*, Registration> registrations;
  std::vector<EFI_GUID> history;
  std::list<Bytes> device_paths;
};

Database& Db() { return Instance<Database>(); }

bool Exists(EFI_HANDLE handle) {
  return std::any_of(Db().interfaces.begin(), Db().interfaces.end(),
                     [&](const Interface& entry) { return entry.handle == handle; });
}

Interface* Find(EFI_HANDLE handle, const EFI_GUID* guid) {
  for (Interface& entry : Db().interfaces) {
    if (guid && entry.handle == handle && entry.guid == *guid) return &entry;
  }
  return nullptr;
}

void Add(EFI_HANDLE handle, const EFI_GUID& guid, void* pointer) {
  Db().history.push_back(guid);
  Db().interfaces.push_back({handle, guid, pointer, Db().history.size(), {}});
  std::vector<EFI_EVENT> waiting;
  for (const auto& [key, registration] : Db().registrations) {
    if (registration.guid == guid) waiting.push_back(registration.event);
  }
  for (const EFI_EVENT event : waiting) LibBootServices->SignalEvent(event);
}

EFI_STATUS Install(EFI_HANDLE* handle, const EFI_GUID* guid, EFI_INTERFACE_TYPE, void* pointer) {
  if (!handle || !guid) return EFI_INVALID_PARAMETER;
  if (*handle && (!Exists(*handle) || Find(*handle, guid))) return EFI_INVALID_PARAMETER;
  RETURN_IF_ERROR(Enter(Call::kInstallProtocol));
  if (!*handle) *handle = NewToken();
  Add(*handle, *guid, pointer);
  return EFI_SUCCESS;
}

EFI_STATUS Uninstall(EFI_HANDLE handle, const EFI_GUID* guid, void* pointer) {
  if (!Exists(handle)) return EFI_INVALID_PARAMETER;
  const Interface* found = Find(handle, guid);
  if (!found || found->pointer != pointer) return EFI_NOT_FOUND;
  Db().interfaces.remove_if([&](const Interface& entry) { return &entry == found; });
  return EFI_SUCCESS;
}

EFI_STATUS Reinstall(EFI_HANDLE handle, const EFI_GUID* guid, void* old, void* next) {
  RETURN_IF_ERROR(Uninstall(handle, guid, old));
  Add(handle, *guid, next);
  return EFI_SUCCESS;
}

using InterfaceList = std::vector<std::pair<const EFI_GUID*, void*>>;

InterfaceList ReadInterfaceList(va_list arguments) {
  InterfaceList list;
  while (const auto* guid = va_arg(arguments, const EFI_GUID*)) {
    list.emplace_back(guid, va_arg(arguments, void*));
  }
  return list;
}

// Notifications wait until all are installed; one failure takes them all back.
EFI_STATUS InstallMultiple(EFI_HANDLE* handle, ...) {
  va_list arguments;
  va_start(arguments, handle);
  const InterfaceList list = ReadInterfaceList(arguments);
  va_end(arguments);

  const EFI_TPL tpl = LibBootServices->RaiseTPL(std::max(TPL_NOTIFY, CurrentTpl()));
  const ScopeExit restore([&] { LibBootServices->RestoreTPL(tpl); });
  const EFI_HANDLE original = *handle;
  for (size_t i = 0; i < list.size(); ++i) {
    const EFI_STATUS status = Install(handle, list[i].first, EFI_NATIVE_INTERFACE, list[i].second);
    if (!EFI_ERROR(status)) continue;
    while (i-- > 0) Uninstall(*handle, list[i].first, list[i].second);
    *handle = original;
    return status;
  }
  return EFI_SUCCESS;
}

EFI_STATUS UninstallMultiple(EFI_HANDLE handle, ...) {
  va_list arguments;
  va_start(arguments, handle);
  const InterfaceList list = ReadInterfaceList(arguments);
  va_end(arguments);

  for (const auto& [guid, pointer] : list) {
    const Interface* entry = Find(handle, guid);
    if (!entry || entry->pointer != pointer) return EFI_INVALID_PARAMETER;
  }
  for (const auto& [guid, pointer] : list) Uninstall(handle, guid, pointer);
  return EFI_SUCCESS;
}

// UEFI's rules for opens: one by driver or by child names a live agent and
// controller, a protocol has one driver at a time, and a repeated open only counts up.
EFI_STATUS CheckOpen(EFI_HANDLE handle, const Interface& entry, EFI_HANDLE agent,
                     EFI_HANDLE controller, uint32_t attributes) {
  constexpr uint32_t kByDriver = EFI_OPEN_PROTOCOL_BY_DRIVER;
  constexpr uint32_t kExclusive = EFI_OPEN_PROTOCOL_EXCLUSIVE;
  switch (attributes) {
    case EFI_OPEN_PROTOCOL_BY_HANDLE_PROTOCOL:
    case EFI_OPEN_PROTOCOL_GET_PROTOCOL:
      return EFI_SUCCESS;
    case EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER:
      if (!Exists(agent) || !Exists(controller) || controller == handle) {
        return EFI_INVALID_PARAMETER;
      }
      return EFI_SUCCESS;
    case kByDriver:
    case kByDriver | kExclusive:
      if (!Exists(agent) || !Exists(controller)) return EFI_INVALID_PARAMETER;
      break;
    case kExclusive:
      if (!Exists(agent)) return EFI_INVALID_PARAMETER;
      break;
    default:
      return EFI_INVALID_PARAMETER;
  }
  for (const auto& user : entry.users) {
    if (user.Attributes & kExclusive) {
      return user.AgentHandle == agent && user.Attributes == attributes ? EFI_ALREADY_STARTED
                                                                        : EFI_ACCESS_DENIED;
    }
    if ((user.Attributes & kByDriver) && (attributes & kByDriver)) {
      return user.AgentHandle == agent ? EFI_ALREADY_STARTED : EFI_ACCESS_DENIED;
    }
  }
  return EFI_SUCCESS;
}

EFI_STATUS OpenProtocol(EFI_HANDLE handle, const EFI_GUID* guid, void** pointer, EFI_HANDLE agent,
                        EFI_HANDLE controller, uint32_t attributes) {
  if (pointer) *pointer = nullptr;
  Interface* entry = Find(handle, guid);
  if (!entry) return Exists(handle) ? EFI_UNSUPPORTED : EFI_INVALID_PARAMETER;
  if (attributes == EFI_OPEN_PROTOCOL_TEST_PROTOCOL) return EFI_SUCCESS;
  if (!pointer) return EFI_INVALID_PARAMETER;
  if (const EFI_STATUS status = CheckOpen(handle, *entry, agent, controller, attributes);
      EFI_ERROR(status)) {
    // The driver that holds it already learns where it is.
    if (status == EFI_ALREADY_STARTED) *pointer = entry->pointer;
    return status;
  }
  const auto same = std::find_if(entry->users.begin(), entry->users.end(), [&](const auto& user) {
    return user.AgentHandle == agent && user.ControllerHandle == controller &&
           user.Attributes == attributes;
  });
  if (same != entry->users.end()) {
    ++same->OpenCount;
  } else if (agent) {
    entry->users.push_back({agent, controller, attributes, 1});
  }
  *pointer = entry->pointer;
  return EFI_SUCCESS;
}

EFI_STATUS CloseProtocol(EFI_HANDLE handle, const EFI_GUID* guid, EFI_HANDLE agent,
                         EFI_HANDLE controller) {
  Interface* entry = Find(handle, guid);
  const auto matches = [&](const auto& user) {
    return user.AgentHandle == agent && user.ControllerHandle == controller;
  };
  return entry && std::erase_if(entry->users, matches) ? EFI_SUCCESS : EFI_NOT_FOUND;
}

template <typename T>
EFI_STATUS HandOver(const std::vector<T>& items, T** buffer, size_t* count) {
  *buffer = static_cast<T*>(NewPoolBlock(AsBytes(items)));
  *count = items.size();
  return EFI_SUCCESS;
}

EFI_STATUS OpenProtocolInformation(EFI_HANDLE handle, const EFI_GUID* guid,
                                   EFI_OPEN_PROTOCOL_INFORMATION_ENTRY** users, size_t* count) {
  const Interface* entry = Find(handle, guid);
  return entry ? HandOver(entry->users, users, count) : EFI_NOT_FOUND;
}

EFI_STATUS ProtocolsPerHandle(EFI_HANDLE handle, EFI_GUID*** protocols, size_t* count) {
  std::vector<EFI_GUID*> guids;
  for (Interface& entry : Db().interfaces) {
    if (entry.handle == handle) guids.push_back(&entry.guid);
  }
  return guids.empty() ? EFI_INVALID_PARAMETER : HandOver(guids, protocols, count);
}

EFI_STATUS RegisterProtocolNotify(const EFI_GUID* guid, EFI_EVENT event, void** key) {
  if (!guid || !event || !key) return EFI_INVALID_PARAMETER;
  RETURN_IF_ERROR(Enter(Call::kRegisterProtocolNotify));
  *key = NewToken();
  Db().registrations[*key] = {*guid, event};
  return EFI_SUCCESS;
}

// A registration also reports, one at a time, the interfaces that were there before it.
Interface* NextUnseen(void* key, bool consume) {
  const auto found = Db().registrations.find(key);
  if (found == Db().registrations.end()) return nullptr;
  Registration& registration = found->second;
  for (Interface& entry : Db().interfaces) {
    if (entry.guid != registration.guid || entry.serial <= registration.last_seen) continue;
    if (consume) registration.last_seen = entry.serial;
    return &entry;
  }
  return nullptr;
}

std::vector<EFI_HANDLE> Search(EFI_LOCATE_SEARCH_TYPE type, const EFI_GUID* guid, void* key,
                               bool consume) {
  std::vector<EFI_HANDLE> handles;
  if (type == ByRegisterNotify) {
    if (const Interface* entry = NextUnseen(key, consume)) handles.push_back(entry->handle);
    return handles;
  }
  for (const Interface& entry : Db().interfaces) {
    const bool listed = std::find(handles.begin(), handles.end(), entry.handle) != handles.end();
    if (!listed && (type == AllHandles || entry.guid == *guid)) handles.push_back(entry.handle);
  }
  return handles;
}

EFI_STATUS LocateHandle(EFI_LOCATE_SEARCH_TYPE type, const EFI_GUID* guid, void* key, size_t* size,
                        EFI_HANDLE* buffer) {
  const std::vector<EFI_HANDLE> handles = Search(type, guid, key, *size >= sizeof(EFI_HANDLE));
  return handles.empty() ? EFI_NOT_FOUND : CopyOut(AsBytes(handles), size, buffer);
}

EFI_STATUS LocateHandleBuffer(EFI_LOCATE_SEARCH_TYPE type, const EFI_GUID* guid, void* key,
                              size_t* count, EFI_HANDLE** buffer) {
  *count = 0;
  *buffer = nullptr;
  const std::vector<EFI_HANDLE> handles = Search(type, guid, key, true);
  return handles.empty() ? EFI_NOT_FOUND : HandOver(handles, buffer, count);
}

EFI_STATUS LocateProtocol(const EFI_GUID* guid, void* key, void** pointer) {
  *pointer = nullptr;
  const Interface* found = key ? NextUnseen(key, true) : nullptr;
  for (auto entry = Db().interfaces.begin(); !key && !found && entry != Db().interfaces.end();
       ++entry) {
    if (entry->guid == *guid) found = &*entry;
  }
  if (!found) return EFI_NOT_FOUND;
  *pointer = found->pointer;
  return EFI_SUCCESS;
}

EFI_STATUS LocateDevicePath(const EFI_GUID* guid, const EFI_DEVICE_PATH_PROTOCOL** path,
                            EFI_HANDLE* device) {
  const ByteView wanted = DevicePathBytes(*path);
  size_t longest = 0;
  for (const EFI_HANDLE handle : Search(ByProtocol, guid, nullptr, false)) {
    const ByteView own = DevicePathOfHandle(handle);
    if (own.size() <= longest || !DevicePathStartsWith(wanted, own)) continue;
    longest = own.size();
    *device = handle;
  }
  if (longest == 0) return EFI_NOT_FOUND;
  *path = AsDevicePath(wanted.subspan(longest - sizeof(EFI_DEVICE_PATH_PROTOCOL)));
  return EFI_SUCCESS;
}

}  // namespace

void ResetHandles(EFI_BOOT_SERVICES& services) {
  Db() = {};
  services.InstallProtocolInterface = Install;
  services.UninstallProtocolInterface = Uninstall;
  services.ReinstallProtocolInterface = Reinstall;
  services.InstallMultipleProtocolInterfaces = InstallMultiple;
  services.UninstallMultipleProtocolInterfaces = UninstallMultiple;
  services.OpenProtocol = OpenProtocol;
  services.HandleProtocol = [](EFI_HANDLE handle, const EFI_GUID* guid, void** pointer) {
    return OpenProtocol(handle, guid, pointer, nullptr, nullptr,
                        EFI_OPEN_PROTOCOL_BY_HANDLE_PROTOCOL);
  };
  services.CloseProtocol = CloseProtocol;
  services.OpenProtocolInformation = OpenProtocolInformation;
  services.ProtocolsPerHandle = ProtocolsPerHandle;
  services.RegisterProtocolNotify = RegisterProtocolNotify;
  services.LocateHandle = LocateHandle;
  services.LocateHandleBuffer = LocateHandleBuffer;
  services.LocateProtocol = LocateProtocol;
  services.LocateDevicePath = LocateDevicePath;
  services.ConnectController = [](EFI_HANDLE, EFI_HANDLE*, const EFI_DEVICE_PATH_PROTOCOL*, bool) {
    return Enter(Call::kConnectController);
  };
  services.DisconnectController = [](EFI_HANDLE, EFI_HANDLE, EFI_HANDLE) { return EFI_SUCCESS; };
}

EFI_HANDLE Publish(EFI_HANDLE handle, const EFI_GUID& guid, const void* interface) {
  if (!handle) handle = NewToken();
  Add(handle, guid, const_cast<void*>(interface));
  return handle;
}

size_t ProtocolCount(const EFI_GUID& guid) {
  return Search(ByProtocol, &guid, nullptr, false).size();
}

size_t InstallCount(const EFI_GUID& guid) {
  return std::count(Db().history.begin(), Db().history.end(), guid);
}

std::vector<EFI_GUID>& InstallHistory() { return Db().history; }

EFI_HANDLE AddDevice(const Bytes& device_path) {
  const Bytes& kept = Db().device_paths.emplace_back(device_path);
  return Publish(nullptr, EFI_DEVICE_PATH_PROTOCOL::kGuid, kept.data());
}

Bytes PciPath(uint8_t device, uint8_t function) {
  constexpr uint32_t kPciRootBridge[] = {0x0A0341D0, 0};
  const Bytes root = DevicePathAppendNode({}, NodeKind::kAcpi, AsBytes(kPciRootBridge));
  return DevicePathAppendNode(root, NodeKind::kPci, Bytes{function, device});
}

}  // namespace fake
