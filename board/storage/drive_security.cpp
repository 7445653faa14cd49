/*
 * Emulates the password lock of each drive and publishes it as a security protocol on the drive's
 * handle. The passwords live in `locks`, which is read from a variable at installation and written
 * back after each change; the locked and frozen states and the count of refusals live only in
 * `drives`. A drive with a user password starts locked. Unlock opens it, after which its passwords
 * can be changed until Freeze.
 */
#include "board/storage/drive_security.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "board/log.h"
#include "board/storage/drives.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/hdd_security.h"
#include "platform/vendor/storage_ports.h"

namespace board {
namespace {

// After this many refused unlocks the drive takes none until it is powered off.
constexpr uint8_t kUnlockAttempts = 5;

struct SecureDrive : HddSecurityProtocol {
  uint8_t slot = 0;
  bool locked = false;
  bool frozen = false;
  uint8_t refusals = 0;
};

DriveLocksVariable locks = {};
// Indexed by slot. The published protocol pointers point in here, so the array must last as long
// as the handles do.
std::array<SecureDrive, kStorageSlotCount> drives;

// Valid only for pointers to elements of `drives`, which are what InstallDriveSecurity publishes.
SecureDrive& Of(HddSecurityProtocol* self) { return *static_cast<SecureDrive*>(self); }
StoredLock& LockOf(const SecureDrive& drive) { return locks.slots[drive.slot]; }

Password Read(const uint8_t* bytes) {
  Password password;
  // Takes as many bytes as a Password holds, whatever they are, so the caller's buffer must be at
  // least that long.
  std::copy_n(bytes, password.size(), password.begin());
  return password;
}

EFI_STATUS Keep() {
  return WriteVariable(locks.kName, locks.kGuid, locks.kAttributes, AsBytes(locks));
}

EFI_STATUS ReadStatus(HddSecurityProtocol* self, uint16_t* status) {
  const SecureDrive& drive = Of(self);
  uint16_t bits = kHddSecuritySupported;
  if (LockOf(drive).user_set) bits |= kHddSecurityEnabled;
  if (drive.locked) bits |= kHddSecurityLocked;
  if (drive.frozen) bits |= kHddSecurityFrozen;
  if (drive.refusals >= kUnlockAttempts) bits |= kHddSecurityCountExpired;
  *status = bits;
  return EFI_SUCCESS;
}

bool Matches(const SecureDrive& drive, HddPasswordKind kind, const Password& typed) {
  const StoredLock& lock = LockOf(drive);
  // The flag is checked first, so a password that was never set or has been removed matches
  // nothing that is typed.
  if (kind == HddPasswordKind::kMaster) return lock.master_set && lock.master == typed;
  return lock.user_set && lock.user == typed;
}

EFI_STATUS Unlock(HddSecurityProtocol* self, HddPasswordKind kind, const uint8_t* password) {
  SecureDrive& drive = Of(self);
  // The fifth refusal exhausts the count: a sixth call is turned away here before its password is
  // compared, even if it is right.
  if (drive.refusals >= kUnlockAttempts) return EFI_ACCESS_DENIED;
  if (!Matches(drive, kind, Read(password))) {
    ++drive.refusals;
    Log("drive %u: unlock refused", drive.slot);
    return EFI_ACCESS_DENIED;
  }
  drive.locked = false;
  Log("drive %u: unlocked", drive.slot);
  return EFI_SUCCESS;
}

EFI_STATUS SetPassword(HddSecurityProtocol* self, HddPasswordKind kind, const uint8_t* password,
                       uint16_t) {
  SecureDrive& drive = Of(self);
  if (drive.locked || drive.frozen) return EFI_ACCESS_DENIED;
  StoredLock& lock = LockOf(drive);
  if (kind == HddPasswordKind::kMaster) {
    lock.master = Read(password);
    lock.master_set = 1;
  } else {
    lock.user = Read(password);
    // This does not lock the drive at once; the next InstallDriveSecurity does, from the stored
    // flag.
    lock.user_set = 1;
  }
  Log("drive %u: password set", drive.slot);
  return Keep();
}

// The user password goes, with either password; the master password stays.
EFI_STATUS DisablePassword(HddSecurityProtocol* self, HddPasswordKind kind,
                           const uint8_t* password) {
  SecureDrive& drive = Of(self);
  if (drive.locked || drive.frozen) return EFI_ACCESS_DENIED;
  if (!Matches(drive, kind, Read(password))) return EFI_ACCESS_DENIED;
  StoredLock& lock = LockOf(drive);
  lock.user_set = 0;
  lock.user = {};
  Log("drive %u: password removed", drive.slot);
  return Keep();
}

EFI_STATUS Freeze(HddSecurityProtocol* self) {
  Of(self).frozen = true;
  return EFI_SUCCESS;
}

EFI_STATUS ReadPasswordFlags(HddSecurityProtocol* self, uint32_t* flags) {
  const StoredLock& lock = LockOf(Of(self));
  *flags =
      (lock.master_set ? kHddMasterPasswordSet : 0u) | (lock.user_set ? kHddUserPasswordSet : 0u);
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS InstallDriveSecurity() {
  const auto stored = ReadVariableAs<DriveLocksVariable>(locks.kName, locks.kGuid);
  // Without a stored variable no slot has a password, and every drive starts unlocked.
  locks = stored.value_or(DriveLocksVariable{});
  for (const Drive& drive : Drives()) {
    if (drive.identify.IsPacketDevice()) continue;
    SecureDrive& secure = drives[drive.slot];
    // Assigns the base part alone. The drive's own members follow before the protocol is
    // installed, since installation can notify code that calls it at once.
    static_cast<HddSecurityProtocol&>(secure) = {.ReadStatus = ReadStatus,
                                                 .SetPassword = SetPassword,
                                                 .Unlock = Unlock,
                                                 .DisablePassword = DisablePassword,
                                                 .Freeze = Freeze,
                                                 .reserved = nullptr,
                                                 .ReadPasswordFlags = ReadPasswordFlags,
                                                 .bus = HddSecurityProtocol::Bus::kAhciPort,
                                                 .drive_count = nullptr,
                                                 .drive_list = nullptr};
    secure.slot = drive.slot;
    secure.locked = locks.slots[drive.slot].user_set != 0;
    secure.frozen = false;
    secure.refusals = 0;
    EFI_HANDLE handle = drive.handle;
    RETURN_IF_ERROR(InstallProtocol<HddSecurityProtocol>(handle, &secure));
    // Comes after the protocol itself, so that whoever is notified of the arrival finds it on the
    // same handle.
    RETURN_IF_ERROR(LibBootServices->InstallProtocolInterface(&handle, &kHddSecurityArrivalGuid,
                                                              EFI_NATIVE_INTERFACE, nullptr));
  }
  return EFI_SUCCESS;
}

}  // namespace board
