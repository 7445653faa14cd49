#include "board/post/build_info.h"

#include "platform/uefi/handles.h"
#include "platform/vendor/post_platform.h"

namespace board {
namespace {

EFI_STATUS GetRecord(BuildInfoProtocol*, uint32_t number, const char** record) {
  if (number != BuildInfoProtocol::kVersionRecord) return EFI_NOT_FOUND;
  *record = "2.20.1301.2026";
  return EFI_SUCCESS;
}

BuildInfoProtocol protocol = {.reserved = {}, .GetRecord = GetRecord};

}  // namespace

EFI_STATUS InstallBuildInfo() { return InstallProtocol(&protocol); }

}  // namespace board
