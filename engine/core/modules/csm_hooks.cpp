// What the compatibility support module adds to setup and to a boot.

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/core/boot/boot_options.h"
#include "engine/core/boot/order_save.h"
#include "engine/core/modules/cached_variable.h"
#include "engine/core/modules/module_hooks.h"
#include "platform/hardware/hardware.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/legacy_bios.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/board_variables.h"
#include "platform/vendor/module_protocols.h"
#include "platform/vendor/post_variables.h"
#include "platform/vendor/setup_service.h"
#include "platform/vendor/setup_variable.h"

namespace {

constexpr EFI_GUID kAcpi20TableGuid = "8868E871-E4F1-11D3-BC22-0080C73C8881"_guid;
constexpr EFI_GUID kAcpi10TableGuid = "EB9D2D30-2D88-11D3-9A16-0090273FC14D"_guid;
constexpr EFI_GUID kSmbiosTableGuid = "EB9D2D31-2D88-11D3-9A16-0090273FC14D"_guid;

constexpr uint32_t kRootPointerSize = 36;
constexpr uint32_t kSmbiosEntrySize = 31;
constexpr uint32_t kTableAlignment = 16;
constexpr std::array<uint8_t, 5> kMarker = {'I', 'F', 'E', '$', 0};

// The region 0xE0000-0xFFFFF is opened by the fixed-range MTRRs and the system configuration MSR.
constexpr uint32_t kSystemConfigurationMsr = 0xC0010010;
constexpr uint64_t kMtrrFixedRdWrDramEnable = (1ull << 18) | (1ull << 19);
constexpr uint32_t kFirstFixedMtrr = 0x26C;
constexpr uint32_t kFixedMtrrCount = 4;
constexpr uint64_t kReadWriteToMemory = 0x1818181818181818;

void* ConfigurationTable(const EFI_GUID& guid) {
  for (size_t i = 0; i < LibSystemTable->NumberOfTableEntries; ++i) {
    if (LibSystemTable->ConfigurationTable[i].VendorGuid == guid)
      return LibSystemTable->ConfigurationTable[i].VendorTable;
  }
  return nullptr;
}

void CsmAdjustSetupOnSave(EFI_EVENT event, void*) {
  LibBootServices->CloseEvent(event);
  EngineModuleHooks().at_entry.save_event = nullptr;
  SetupVariable* setup = CachedVariable<SetupVariable>();
  const SecureBootSetupVariable* secure = CachedVariable<SecureBootSetupVariable>();
  if (!setup) return;

  if (setup->csm_setting != CsmMode::kAuto) {
    setup->csm_state = setup->csm_setting;
  } else {
    // Secure Boot starts no legacy code.
    setup->csm_state = secure && secure->enabled == 1 ? CsmMode::kDisabled : CsmMode::kEnabled;
    setup->boot_device_control = BootDeviceControl::kUefiAndLegacy;
    setup->network_rom = RomPolicy::kLegacyOnly;
    setup->storage_rom = RomPolicy::kLegacyOnly;
    setup->video_rom = VideoRomPolicy::kLegacy;
    setup->other_rom = RomPolicy::kLegacyOnly;
    if (EngineModuleHooks().at_entry.forced) setup->csm_state = CsmMode::kEnabled;
  }
  if (EngineModuleHooks().at_entry.state == CsmMode::kDisabled &&
      setup->csm_state == CsmMode::kEnabled) {
    (void)DeleteVariable(kDefaultBootOrderName, kDefaultBootOrderGuid);
    (void)DeleteVariable(kDefaultLegacyDevOrderName, kDefaultLegacyDevOrderGuid);
  }
}

}  // namespace

void CsmSetupHookInit() {
  (void)DeleteVariable(u"VgaNotFoundFlag", kSetupGuid);
  const auto setup = ReadVariableAs<SetupVariable>(SetupVariable::kName, SetupVariable::kGuid);
  EngineModuleHooks().at_entry.state = setup ? setup->csm_state : CsmMode::kEnabled;
  EngineModuleHooks().at_entry.forced = ReadVariable(u"ForceCsmEnable", kSetupGuid).has_value();
  if (EngineModuleHooks().at_entry.save_event) return;
  // The save signals its start by installing a protocol under the GUID, not as an event group.
  EFI_EVENT event = nullptr;
  void* registration = nullptr;
  if (EFI_ERROR(LibBootServices->CreateEvent(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, CsmAdjustSetupOnSave,
                                             nullptr, &event))) {
    return;
  }
  if (EFI_ERROR(
          LibBootServices->RegisterProtocolNotify(&SaveBeginEventGuid, event, &registration))) {
    LibBootServices->CloseEvent(event);
    return;
  }
  EngineModuleHooks().at_entry.save_event = event;
}

void LegacyRegionCopyTables() {
  const void* root = ConfigurationTable(kAcpi20TableGuid);
  if (!root) root = ConfigurationTable(kAcpi10TableGuid);
  if (!root) return;
  auto* region = LocateProtocol<LegacyRegionProtocol>();
  if (!region || ReadVariable(u"Exitflag", LegacyRegionProtocol::kGuid)) return;
  void* address = nullptr;
  if (!EFI_ERROR(region->Place(root, kTableAlignment, kRootPointerSize, &address))) {
    EngineModuleHooks().region_copy = address;
  }
  (void)region->Place(kMarker.data(), kTableAlignment, kMarker.size(), &address);
  if (const void* smbios = ConfigurationTable(kSmbiosTableGuid)) {
    (void)region->Place(smbios, kTableAlignment, kSmbiosEntrySize, &address);
  }
}

void LegacyRegionClearCopy() {
  const auto setup = ReadVariableAs<SetupVariable>(SetupVariable::kName, SetupVariable::kGuid);
  if (!EngineModuleHooks().region_copy || !setup || setup->csm_state != CsmMode::kEnabled) return;
  const uint64_t configuration = hw::ReadMsr(kSystemConfigurationMsr);
  hw::WriteMsr(kSystemConfigurationMsr, configuration | kMtrrFixedRdWrDramEnable);
  std::array<uint64_t, kFixedMtrrCount> saved;
  for (uint32_t i = 0; i < kFixedMtrrCount; ++i) {
    saved[i] = hw::ReadMsr(kFirstFixedMtrr + i);
    hw::WriteMsr(kFirstFixedMtrr + i, kReadWriteToMemory);
  }
  std::memset(EngineModuleHooks().region_copy, 0, kRootPointerSize);
  for (uint32_t i = 0; i < kFixedMtrrCount; ++i) hw::WriteMsr(kFirstFixedMtrr + i, saved[i]);
  hw::WriteMsr(kSystemConfigurationMsr, configuration);
  EngineModuleHooks().region_copy = nullptr;
}

void LegacyBootRetryGroup() {
  auto* bios = LocateProtocol<EFI_LEGACY_BIOS_PROTOCOL>();
  if (!bios) return;
  uint16_t hdd_count = 0, bbs_count = 0;
  HDD_INFO* hdd = nullptr;
  BBS_TABLE* bbs = nullptr;
  if (EFI_ERROR(bios->GetBbsInfo(bios, &hdd_count, &hdd, &bbs_count, &bbs))) return;
  const auto current = ReadVariableAs<uint16_t>(u"BootCurrent", kGlobalVariableGuid);
  const BootOptionRecord* option = current ? BootFindOption(*current) : nullptr;
  if (!option || !option->LegacyType() || option->devices.size() < 2) return;
  const auto* path = reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(option->device_path.data());
  for (size_t tries = 1; tries < option->devices.size(); ++tries) {
    bios->LegacyBoot(bios, path, 0, nullptr);
  }
}
