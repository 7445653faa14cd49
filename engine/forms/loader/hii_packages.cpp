#include "engine/forms/loader/hii_packages.h"

#include "engine/core/hii/hii_protocols.h"
#include "engine/forms/browser/form_browser.h"
#include "engine/forms/loader/loader.h"

namespace {

// Calls a function of the database once for the size that it needs, and again for the data.
template <typename T, typename Query>
std::vector<T> Fetch(Query query) {
  if (EFI_ERROR(HiiLocateProtocols())) return {};
  std::vector<T> buffer(1);
  size_t size = sizeof(T);
  EFI_STATUS status = query(&size, buffer.data());
  if (status == EFI_BUFFER_TOO_SMALL && TryResize(buffer, size / sizeof(T))) {
    status = query(&size, buffer.data());
  }
  buffer.resize(EFI_ERROR(status) ? 0 : std::min(buffer.size(), size / sizeof(T)));
  return buffer;
}

}  // namespace

FormSetPackage* FormSetPackageFind(EFI_HII_HANDLE handle) {
  for (FormSetPackage& package : EngineForms().FormSetPackages) {
    if (package.handle == handle) return &package;
  }
  return nullptr;
}

bool FormSetIsLive(EFI_HII_HANDLE handle) {
  const FormSetPackage* package = FormSetPackageFind(handle);
  return package && package->ifr;
}

uint16_t FormSetGetHelpId(EFI_HII_HANDLE handle) {
  if (!FormSetIsLive(handle)) return 0;
  return FormSetPackageFind(handle)->FormSet().As<EFI_IFR_FORM_SET>().Help;
}

std::vector<EFI_HII_HANDLE> HiiListAllHandles() {
  return Fetch<EFI_HII_HANDLE>([](size_t* size, EFI_HII_HANDLE* handles) {
    return EngineHii().EngineHiiDatabase->ListPackageLists(
        EngineHii().EngineHiiDatabase, EFI_HII_PACKAGE_TYPE_ALL, nullptr, size, handles);
  });
}

std::optional<Bytes> HiiGetFormPackage(EFI_HII_HANDLE handle) {
  if (!handle) return std::nullopt;  // That would export the whole database.
  const Bytes list = Fetch<uint8_t>([=](size_t* size, uint8_t* buffer) {
    return EngineHii().EngineHiiDatabase->ExportPackageLists(EngineHii().EngineHiiDatabase, handle,
                                                             size, buffer);
  });

  size_t offset = sizeof(EFI_HII_PACKAGE_LIST_HEADER);
  while (const auto header = LoadAs<EFI_HII_PACKAGE_HEADER>(list, offset)) {
    if (header->Type == EFI_HII_PACKAGE_END || header->Length < sizeof *header ||
        !RangeFits(offset, header->Length, list.size())) {
      break;
    }
    const ByteView package = ByteView(list).subspan(offset, header->Length);
    if (header->Type == EFI_HII_PACKAGE_FORMS) {
      if (LoadAs<uint8_t>(package, sizeof *header) != EFI_IFR_FORM_SET_OP) break;
      return ToBytes(package);
    }
    offset += header->Length;
  }
  return std::nullopt;
}

void HiiCollectFormHandles() {
  for (EFI_HII_HANDLE handle :
       EngineForms().ActiveSendForm ? EngineForms().ActiveSendForm->handles : HiiListAllHandles()) {
    std::optional<Bytes> bytes =
        FormSetPackageFind(handle) ? std::nullopt : HiiGetFormPackage(handle);
    if (!bytes) continue;
    // A malformed formset keeps its entry, empty, so that its driver can still replace it.
    FormSetPackage& package = EngineForms().FormSetPackages.emplace_back();
    package.handle = handle;
    package.Adopt(std::move(*bytes));
  }
}
