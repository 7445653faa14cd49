#include "tests/fake/hii_database.h"

#include <algorithm>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/uefi/device_path.h"
#include "tests/fake/faults.h"
#include "tests/fake/internal.h"

namespace fake {
namespace {

using Database = EFI_HII_DATABASE_PROTOCOL;

struct Listener {
  uint8_t package_type;
  size_t notify_type;
  EFI_HII_DATABASE_NOTIFY function;
};
using Listeners = std::map<EFI_HANDLE, Listener>;

uint8_t TypeOf(const Bytes& package) { return LoadAs<EFI_HII_PACKAGE_HEADER>(package)->Type; }

Bytes Package(uint8_t type, ByteView body) {
  return ByteWriter()
      .U24(sizeof(EFI_HII_PACKAGE_HEADER) + body.size())
      .U8(type)
      .Append(body)
      .Take();
}

std::optional<std::vector<Bytes>> Split(const EFI_HII_PACKAGE_LIST_HEADER* list) {
  if (!list) return std::nullopt;
  const auto* start = reinterpret_cast<const uint8_t*>(list);
  const auto header = *LoadAs<EFI_HII_PACKAGE_LIST_HEADER>({start, sizeof *list});
  ByteReader in({start, header.PackageLength});
  in.Skip(sizeof header);
  std::vector<Bytes> packages;
  while (true) {
    const auto package = in.Read<EFI_HII_PACKAGE_HEADER>();
    const ByteView body = in.Bytes(package.Length - sizeof package);
    if (!in.Ok()) return std::nullopt;
    if (package.Type == EFI_HII_PACKAGE_END) return packages;
    packages.push_back(Package(package.Type, body));
  }
}

void Notify(EFI_HII_HANDLE handle, const Bytes& package, size_t notify_type) {
  const Listeners listeners = Instance<Listeners>();
  for (const auto& [key, listener] : listeners) {
    if (listener.package_type != TypeOf(package) || listener.notify_type != notify_type) continue;
    listener.function(TypeOf(package), nullptr,
                      reinterpret_cast<const EFI_HII_PACKAGE_HEADER*>(package.data()), handle,
                      notify_type);
  }
}

// Listeners hear of a package once it is in the list, and before it leaves.
void AddPackages(EFI_HII_HANDLE handle, const std::vector<Bytes>& packages, size_t notify_type) {
  for (const Bytes& package : packages) {
    RegisteredList& list = *FindList(handle);
    list.packages.push_back(package);
    if (TypeOf(package) == EFI_HII_PACKAGE_STRINGS) {
      list.languages.push_back(ParseStringPackage(package));
    }
    Notify(handle, package, notify_type);
  }
}

void RemovePackages(EFI_HII_HANDLE handle, uint8_t type) {
  const auto is_removed = [&](const Bytes& package) {
    return type == EFI_HII_PACKAGE_TYPE_ALL || TypeOf(package) == type;
  };
  for (const Bytes& package : std::vector(FindList(handle)->packages)) {
    if (is_removed(package)) Notify(handle, package, EFI_HII_DATABASE_NOTIFY_REMOVE_PACK);
  }
  std::erase_if(FindList(handle)->packages, is_removed);
  if (type == EFI_HII_PACKAGE_STRINGS) FindList(handle)->languages.clear();
}

EFI_STATUS NewPackageList(Database*, const EFI_HII_PACKAGE_LIST_HEADER* header, EFI_HANDLE driver,
                          EFI_HII_HANDLE* handle) {
  std::optional<std::vector<Bytes>> packages = Split(header);
  if (!packages || !handle) return EFI_INVALID_PARAMETER;
  RETURN_IF_ERROR(Enter(Call::kNewPackageList));
  if (const ByteView path = DevicePathOfHandle(driver); !path.empty()) {
    packages->push_back(Package(EFI_HII_PACKAGE_DEVICE_PATH, path));
  }
  *handle = NewToken();
  RegisteredList& list = RegisteredLists()[*handle];
  std::memcpy(&list.guid, header, sizeof list.guid);
  list.driver = driver;
  AddPackages(*handle, *packages, EFI_HII_DATABASE_NOTIFY_NEW_PACK);
  return EFI_SUCCESS;
}

EFI_STATUS RemovePackageList(Database*, EFI_HII_HANDLE handle) {
  if (!FindList(handle)) return EFI_NOT_FOUND;
  RemovePackages(handle, EFI_HII_PACKAGE_TYPE_ALL);
  RegisteredLists().erase(handle);
  return EFI_SUCCESS;
}

// Only the types of package that the new list holds are replaced.
EFI_STATUS UpdatePackageList(Database*, EFI_HII_HANDLE handle,
                             const EFI_HII_PACKAGE_LIST_HEADER* header) {
  const std::optional<std::vector<Bytes>> packages = Split(header);
  if (!packages) return EFI_INVALID_PARAMETER;
  if (!FindList(handle)) return EFI_NOT_FOUND;
  for (const Bytes& package : *packages) RemovePackages(handle, TypeOf(package));
  AddPackages(handle, *packages, EFI_HII_DATABASE_NOTIFY_ADD_PACK);
  return EFI_SUCCESS;
}

EFI_STATUS ListPackageLists(Database*, uint8_t type, const EFI_GUID*, size_t* size,
                            EFI_HII_HANDLE* buffer) {
  std::vector<EFI_HII_HANDLE> handles;
  for (const auto& [handle, list] : RegisteredLists()) {
    const bool has_type =
        std::any_of(list.packages.begin(), list.packages.end(),
                    [&](const Bytes& package) { return TypeOf(package) == type; });
    if (has_type || type == EFI_HII_PACKAGE_TYPE_ALL) handles.push_back(handle);
  }
  return handles.empty() ? EFI_NOT_FOUND : CopyOut(AsBytes(handles), size, buffer);
}

EFI_STATUS ExportPackageLists(Database*, EFI_HII_HANDLE handle, size_t* size, void* buffer) {
  RETURN_IF_ERROR(Enter(Call::kExportPackageLists));
  if (handle && !FindList(handle)) return EFI_NOT_FOUND;
  ByteWriter out;
  for (const auto& [own, list] : RegisteredLists()) {
    if (!handle || own == handle) out.Append(PackageList(list.packages, list.guid));
  }
  return CopyOut(out.View(), size, buffer);
}

EFI_STATUS RegisterPackageNotify(Database*, uint8_t type, const EFI_GUID*,
                                 EFI_HII_DATABASE_NOTIFY function, size_t notify_type,
                                 EFI_HANDLE* key) {
  RETURN_IF_ERROR(Enter(Call::kRegisterPackageNotify));
  *key = NewToken();
  Instance<Listeners>()[*key] = {type, notify_type, function};
  return EFI_SUCCESS;
}

}  // namespace

std::map<EFI_HII_HANDLE, RegisteredList>& RegisteredLists() {
  return Instance<std::map<EFI_HII_HANDLE, RegisteredList>>();
}

RegisteredList* FindList(EFI_HII_HANDLE handle) {
  const auto found = RegisteredLists().find(handle);
  return found == RegisteredLists().end() ? nullptr : &found->second;
}

Bytes FormPackage(ByteView opcodes) { return Package(EFI_HII_PACKAGE_FORMS, opcodes); }

Bytes PackageList(const std::vector<Bytes>& packages, const EFI_GUID& guid) {
  ByteWriter body;
  for (const Bytes& package : packages) body.Append(package);
  body.Append(Package(EFI_HII_PACKAGE_END, {}));
  const size_t size = sizeof(EFI_HII_PACKAGE_LIST_HEADER) + body.Size();
  return ByteWriter().Guid(guid).U32(size).Append(body.View()).Take();
}

EFI_HII_HANDLE AddPackageList(ByteView list, EFI_HANDLE driver) {
  const auto* header = reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(list.data());
  EFI_HII_HANDLE handle = nullptr;
  if (EFI_ERROR(NewPackageList(nullptr, header, driver, &handle))) Fatal("bad package list");
  return handle;
}

EFI_HII_HANDLE AddStrings(const StringTable& strings) {
  return AddPackageList(PackageList({StringPackage("en-US", strings)}));
}

size_t PackageListCount() { return RegisteredLists().size(); }
size_t PackageNotifyCount() { return Instance<Listeners>().size(); }

void InstallHii() {
  RegisteredLists().clear();
  Instance<Listeners>().clear();
  Database& database = Instance<Database>();
  database.NewPackageList = NewPackageList;
  database.RemovePackageList = RemovePackageList;
  database.UpdatePackageList = UpdatePackageList;
  database.ListPackageLists = ListPackageLists;
  database.ExportPackageLists = ExportPackageLists;
  database.RegisterPackageNotify = RegisterPackageNotify;
  database.UnregisterPackageNotify = [](Database*, EFI_HANDLE key) {
    return Instance<Listeners>().erase(key) ? EFI_SUCCESS : EFI_NOT_FOUND;
  };
  database.GetPackageListHandle = [](Database*, EFI_HII_HANDLE handle, EFI_HANDLE* driver) {
    if (!FindList(handle)) return EFI_INVALID_PARAMETER;
    *driver = FindList(handle)->driver;
    return EFI_SUCCESS;
  };
  Publish(nullptr, Database::kGuid, &database);
  InstallHiiStrings();
  InstallHiiFont();
  InstallConfigRouting();
}

}  // namespace fake
