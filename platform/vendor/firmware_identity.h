// The file of the firmware volume that says which firmware it is. The board outlives an update of
// the volume, and one driver serves in several releases, so neither can have the version built in.
#pragma once

#include <string_view>

#include "platform/uefi/firmware_files.h"

// The file's raw section; the texts are not terminated.
struct FirmwareIdentity {
  static constexpr EFI_GUID kFileGuid = "8E2F6B31-D05A-47C9-A1E8-7C43B9F2065D"_guid;

  std::string_view Version() const { return {version, sizeof version}; }
  std::string_view BuildDate() const { return {build_date, sizeof build_date}; }

  char version[4];
  char build_date[10];  // MM/DD/YYYY
};

// That of the running firmware; all zero digits when its volume does not say.
inline FirmwareIdentity ReadFirmwareIdentity() {
  const std::optional<Bytes> file = ReadFirmwareFile(FirmwareIdentity::kFileGuid);
  const auto identity = file ? LoadAs<FirmwareIdentity>(*file) : std::nullopt;
  constexpr std::string_view kNoIdentity = "000000/00/0000";
  static_assert(kNoIdentity.size() == sizeof(FirmwareIdentity));
  // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
  return identity ? *identity : *LoadAs<FirmwareIdentity>(AsBytes(kNoIdentity));
}
