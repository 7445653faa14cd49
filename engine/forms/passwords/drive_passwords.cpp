// Drive passwords: the list of lockable drives, their unlocking, and their passwords from setup.

#include "engine/forms/passwords/drive_passwords.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/hii/hii_strings.h"
#include "engine/core/lib/print.h"
#include "engine/core/variables/engine_variables.h"
#include "engine/core/variables/var_cache.h"
#include "engine/forms/dialogs/dialog_services.h"
#include "engine/forms/passwords/drive_list.h"
#include "engine/forms/passwords/password_encoding.h"
#include "platform/base/ata_identify.h"
#include "platform/base/text.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/block_io.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/board_variables.h"
#include "strings/passwords.h"

namespace {

using DrivePassword = std::array<uint8_t, kHddPasswordBytes + 1>;

HddSecDrives drives_of_machine;

std::u16string Decimal(size_t number) { return Widen(std::to_string(number)); }

// Drives take the low bytes of the upper-cased text.
DrivePassword ToDrivePassword(std::u16string_view text) {
  SecretText upper(kHddPasswordBytes, text);
  PasswordUpcase(upper);
  DrivePassword bytes = {};
  std::ranges::transform(upper.View(), bytes.begin(),
                         [](char16_t unit) { return static_cast<uint8_t>(unit); });
  return bytes;
}

bool HasPciNode(EFI_HANDLE handle) {
  return DevicePathFindNode(DevicePathOfHandle(handle), NodeKind::kPci).has_value();
}

std::u16string ModelOf(EFI_HANDLE handle) {
  auto* info = HandleProtocol<EFI_DISK_INFO_PROTOCOL>(handle);
  AtaIdentify identify;
  uint32_t size = sizeof identify;
  if (!info || EFI_ERROR(info->Identify(info, &identify, &size))) return {};
  return Widen(identify.Model());
}

std::u16string LabelOf(EFI_HANDLE handle, const HddSecurityProtocol& security,
                       const std::u16string& model, size_t position) {
  if (security.bus == HddSecurityProtocol::Bus::kNamedByModel) return model;
  if (security.bus == HddSecurityProtocol::Bus::kAhciPort) {
    auto* info = HandleProtocol<EFI_DISK_INFO_PROTOCOL>(handle);
    uint32_t port = 0, device = 0;
    if (info && !EFI_ERROR(info->WhichIde(info, &port, &device))) {
      return u"P" + Decimal(port) + u":" + model;
    }
  }
  return EngineText(Str::kDrivePrefix) + Decimal(position) + u":" + model;
}

// A drive's name, in every language of the engine's strings.
StringId HddSecAddString(std::u16string_view text) {
  return HiiNewStringAllLanguages(EngineHii().EngineHiiHandle, text);
}

std::optional<HddSecDrive> Accept(EFI_HANDLE handle, size_t position) {
  auto* security = HandleProtocol<HddSecurityProtocol>(handle);
  uint16_t status = 0;
  if (!security || !HasPciNode(handle) || EFI_ERROR(security->ReadStatus(security, &status))) {
    return std::nullopt;
  }
  if (security->bus == HddSecurityProtocol::Bus::kAhciPort &&
      !HandleProtocol<EFI_DISK_INFO_PROTOCOL>(handle)) {
    return std::nullopt;
  }
  security->drive_count = &drives_of_machine.HddSecDriveCount;
  security->drive_list = &drives_of_machine.HddSecDriveList;
  std::u16string model = ModelOf(handle);
  std::u16string label = LabelOf(handle, *security, model, position);
  return HddSecDrive{
      .security = security,
      .handle = handle,
      .model_text = std::move(model),
      .label_text = std::move(label),
      .locked = (status & kHddSecurityLocked) != 0,
  };
}

std::optional<uint32_t> FlagsOf(HddSecDrive& drive) {
  uint32_t flags = 0;
  if (EFI_ERROR(drive.security->ReadPasswordFlags(drive.security, &flags))) return std::nullopt;
  return flags;
}

}  // namespace

HddSecDrives& EngineDrives() { return drives_of_machine; }

uint16_t HddSecBuildDriveList() {
  HddSecDrives& known_drives = drives_of_machine;
  const std::vector<EFI_HANDLE> handles = LocateHandles(HddSecurityProtocol::kGuid);
  if (!known_drives.HddSecDriveList.empty() && handles == known_drives.enumerated) {
    return known_drives.HddSecDriveCount;
  }

  std::vector<HddSecDrive> drives;
  for (const EFI_HANDLE handle : handles) {
    const auto known =
        std::ranges::find(known_drives.HddSecDriveList, handle, &HddSecDrive::handle);
    if (known != known_drives.HddSecDriveList.end()) {
      drives.push_back(*known);
    } else if (std::optional<HddSecDrive> drive = Accept(handle, drives.size())) {
      drives.push_back(std::move(*drive));
    }
  }
  known_drives.enumerated = handles;
  known_drives.HddSecDriveList = std::move(drives);
  known_drives.HddSecDriveCount = static_cast<uint16_t>(known_drives.HddSecDriveList.size());
  return known_drives.HddSecDriveCount;
}

StringId HddSecDriveModel(HddSecDrive& drive) {
  if (drive.model == 0) drive.model = HddSecAddString(drive.model_text);
  return drive.model;
}

StringId HddSecDriveLabel(HddSecDrive& drive) {
  if (drive.label == 0) drive.label = HddSecAddString(drive.label_text);
  return drive.label;
}

HddSecDrive* HddSecGetDrive(uint16_t index) {
  std::vector<HddSecDrive>& list = drives_of_machine.HddSecDriveList;
  if (list.empty()) HddSecBuildDriveList();
  return index < list.size() ? &list[index] : nullptr;
}

EFI_STATUS HddPasswordUnlock(std::u16string_view password, HddSecDrive& drive, bool user) {
  DrivePassword bytes = ToDrivePassword(password);
  const HddPasswordKind kind = user ? HddPasswordKind::kUser : HddPasswordKind::kMaster;
  const EFI_STATUS status = drive.security->Unlock(drive.security, kind, bytes.data());
  if (EFI_ERROR(status)) {
    SecureWipe(bytes);
    return EFI_ACCESS_DENIED;
  }
  SecureWipe(drive.unlock_password);
  drive.unlock_password = bytes;
  SecureWipe(bytes);
  drive.locked = false;
  if (!user) drive.unlocked_with_master = true;
  return EFI_SUCCESS;
}

bool HddPasswordSet(uint16_t index, std::u16string_view password, bool user) {
  HddSecDrive* drive = HddSecGetDrive(index);
  if (!drive) {
    const std::u16string text = EngineText(Str::kDrivePasswordUnsupported);
    uint8_t button = 0;
    (void)PostMessageBoxShow(nullptr, text.c_str(), MessageBoxType::kOk, &button);
    return false;
  }
  uint16_t status = 0;
  if (EFI_ERROR(drive->security->ReadStatus(drive->security, &status)) ||
      (status & kHddSecurityLocked)) {
    return false;
  }
  const HddPasswordKind kind = user ? HddPasswordKind::kUser : HddPasswordKind::kMaster;
  DrivePassword bytes = ToDrivePassword(password);
  const EFI_STATUS result =
      password.empty()
          ? drive->security->DisablePassword(drive->security, kind, drive->unlock_password.data())
          : drive->security->SetPassword(drive->security, kind, bytes.data(), 0);
  if (!EFI_ERROR(result) && !password.empty() && user) drive->unlock_password = bytes;
  SecureWipe(bytes);
  return !EFI_ERROR(result);
}

void HddSecReadDriveStatus(IdeSecDevVariable& variable, uint16_t index) {
  drives_of_machine.HddSecCurrentDrive = index;
  HddSecDrive* drive = HddSecGetDrive(index);
  uint16_t status = 0;
  if (!drive || EFI_ERROR(drive->security->ReadStatus(drive->security, &status))) return;
  const auto bit = [](uint32_t bits, uint32_t mask) -> uint16_t { return (bits & mask) ? 1 : 0; };
  variable.supported = bit(status, kHddSecuritySupported);
  variable.enabled = bit(status, kHddSecurityEnabled);
  variable.locked = bit(status, kHddSecurityLocked);
  variable.frozen = bit(status, kHddSecurityFrozen);
  const std::optional<uint32_t> flags = FlagsOf(*drive);
  if (!flags) return;
  variable.master_password_set = bit(*flags, kHddMasterPasswordSet);
  variable.user_password_set = bit(*flags, kHddUserPasswordSet);
  variable.master_password_allowed =
      drive->locked || drive->unlocked_with_master || !(*flags & kHddUserPasswordSet);
  using Control = SiBoardItemControlVariable;
  const std::optional<Control> control = ReadVariableAs<Control>(Control::kName, Control::kGuid);
  if (control && control->show_drive_master_password == 1) {
    variable.master_password_shown = variable.master_password_set;
  }
}

StringId HddSecUpdateVariable(uint16_t index) {
  using Variable = IdeSecDevVariable;
  Variable variable =
      ReadVariableAs<Variable>(Variable::kName, Variable::kGuid).value_or(Variable{});
  HddSecReadDriveStatus(variable, index);
  (void)WriteVariable(Variable::kName, Variable::kGuid, Variable::kAttributes, AsBytes(variable));
  HddSecDrive* drive = HddSecGetDrive(index);
  return drive ? HddSecDriveLabel(*drive) : 0;
}

void HddSecRefreshPage() {
  if (VarCacheGetCopy(EngineVarDriveSecurity).size() != sizeof(IdeSecDevVariable)) return;
  auto variable = VarCacheGet<IdeSecDevVariable>(EngineVarDriveSecurity);
  HddSecReadDriveStatus(variable, drives_of_machine.HddSecCurrentDrive);
  (void)VarCacheSetValueQuiet(EngineVarDriveSecurity, 0, sizeof variable, &variable);
}

void HddSecPollInterfaces() {
  if (drives_of_machine.HddSecFrozen) return;
  for (const EFI_HANDLE handle : LocateHandles(HddSecurityProtocol::kGuid)) {
    auto* security = HandleProtocol<HddSecurityProtocol>(handle);
    if (security && !EFI_ERROR(security->Freeze(security))) drives_of_machine.HddSecFrozen = true;
  }
}
