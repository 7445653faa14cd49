// Starts the setup driver and logs what it has published. Then, with its own copy of the engine on
// the same setup data, it reads the boot time-out and stores it one second longer.
#include "board/loader/power_on.h"
#include "board/log.h"
#include "engine/core/hii/hii_protocols.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/hii/text_metrics.h"
#include "engine/core/setup_data/setup_data.h"
#include "engine/core/variables/var_defaults.h"
#include "platform/base/text.h"
#include "platform/hardware/hardware.h"
#include "platform/runtime/image_main.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/loaded_image.h"
#include "platform/vendor/bgrt_invalidate.h"
#include "platform/vendor/post_services.h"
#include "strings/core.h"

namespace {

// The image whose memory holds `address`.
EFI_HANDLE ImageOf(const void* address) {
  for (const EFI_HANDLE handle : LocateHandles(EFI_LOADED_IMAGE_PROTOCOL::kGuid)) {
    const auto* image = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(handle);
    const uintptr_t base = reinterpret_cast<uintptr_t>(image->ImageBase);
    if (reinterpret_cast<uintptr_t>(address) - base < image->ImageSize) return handle;
  }
  return nullptr;
}

EFI_HII_HANDLE RegisteredListOf(EFI_HANDLE image) {
  const auto* own = HandleProtocol<EFI_HII_PACKAGE_LIST_PROTOCOL>(image);
  std::vector<EFI_HII_HANDLE> lists(100);
  size_t size = AsBytes(lists).size();
  EngineHii().EngineHiiDatabase->ListPackageLists(
      EngineHii().EngineHiiDatabase, EFI_HII_PACKAGE_STRINGS, nullptr, &size, lists.data());
  lists.resize(size / sizeof(EFI_HII_HANDLE));
  Bytes exported(1 << 20);
  for (const EFI_HII_HANDLE list : lists) {
    size = exported.size();
    EngineHii().EngineHiiDatabase->ExportPackageLists(EngineHii().EngineHiiDatabase, list, &size,
                                                      exported.data());
    if (own && LoadAs<EFI_GUID>(exported) == own->PackageListGuid) return list;
  }
  return nullptr;
}

void LogProtocols() {
  const std::vector<EFI_HANDLE> services = LocateHandles(PostServicesProtocol::kGuid);
  const std::vector<EFI_HANDLE> browsers = LocateHandles(EFI_FORM_BROWSER2_PROTOCOL::kGuid);
  const std::vector<EFI_HANDLE> logos = LocateHandles(BgrtInvalidateProtocol::kGuid);
  board::Log("probe: services=%zu browsers=%zu logos=%zu one_handle=%d", services.size(),
             browsers.size(), logos.size(), services == browsers && services == logos);
}

void LogStrings(EFI_HII_HANDLE package) {
  board::Log("probe: string=%s", Narrow(HiiText(package, Str::kTextHelpTitle)).c_str());
  const StringId added = HiiNewStringAllLanguages(package, u"Added");
  board::Log("probe: added=%s", Narrow(HiiText(package, added)).c_str());

  TextBitmap bitmap;
  if (EFI_ERROR(HiiStringToBitmap(u"Two words", {0xFF, 0xFF, 0xFF, 0}, {}, bitmap))) return;
  board::Log("probe: width=%zu bitmap=%zux%zu", StrDisplayWidth(u"Two words"), bitmap.width,
             bitmap.height);
}

EFI_STATUS LengthenTimeout(EFI_HANDLE driver) {
  RETURN_IF_ERROR(SetupDataLoad(driver));
  SetupDataBindTables();
  RETURN_IF_ERROR(VarBuildDefaultLists());
  RETURN_IF_ERROR(VarCacheLoad());

  uint16_t standard = 0;
  VarCacheGetValue(EngineVarTimeout, 0, sizeof standard, &standard, /*from_defaults=*/true);
  const auto seconds = VarCacheGet<uint16_t>(EngineVarTimeout);
  RETURN_IF_ERROR(VarCacheSet<uint16_t>(EngineVarTimeout, 0, seconds + 1));
  RETURN_IF_ERROR(
      VarWriteByIndex(EngineVarTimeout, EngineVarCache().VarCacheCurrent[EngineVarTimeout]));
  board::Log("probe: timeout=%u default=%u", seconds, standard);
  return EFI_SUCCESS;
}

EFI_STATUS Probe() {
  RETURN_IF_ERROR(board::BringUp());
  const EFI_STATUS started = board::DispatchDrivers();
  LogProtocols();
  RETURN_IF_ERROR(started);

  const EFI_HANDLE driver = ImageOf(LocateProtocol<PostServicesProtocol>());
  RETURN_IF_ERROR(HiiLocateProtocols());
  LogStrings(RegisteredListOf(driver));
  return LengthenTimeout(driver);
}

}  // namespace

EFI_STATUS ImageMain() {
  board::Log("probe: done, status %u", static_cast<unsigned>(Probe()));
  hw::Halt();
}
