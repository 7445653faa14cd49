// The file of the firmware volume that says which firmware it is. The board outlives an update of
// the volume, so what the volume says counts; the build's own identity stands in when it says
// nothing. Both come from the same build settings.
#pragma once

#include <string>
#include <string_view>

#include "firmware_version.h"
#include "platform/uefi/firmware_files.h"

// The file's raw section; the texts are not terminated.
struct FirmwareIdentity {
  static constexpr EFI_GUID kFileGuid = "8E2F6B31-D05A-47C9-A1E8-7C43B9F2065D"_guid;

  std::string_view Version() const { return {version, sizeof version}; }
  std::string_view BuildDate() const { return {build_date, sizeof build_date}; }

  char version[4];
  char build_date[10];  // MM/DD/YYYY
};

// That of the running firmware; the build's when its volume does not say.
inline FirmwareIdentity ReadFirmwareIdentity() {
  const std::optional<Bytes> file = ReadFirmwareFile(FirmwareIdentity::kFileGuid);
  const auto identity = file ? LoadAs<FirmwareIdentity>(*file) : std::nullopt;
  static_assert(sizeof kBuildVersion - 1 == sizeof FirmwareIdentity::version);
  static_assert(sizeof kBuildDate - 1 == sizeof FirmwareIdentity::build_date);
  const std::string built_in = std::string(kBuildVersion) + kBuildDate;
  // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
  return identity ? *identity : *LoadAs<FirmwareIdentity>(AsBytes(built_in));
}
