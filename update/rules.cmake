set(VORN_DOWNLOAD_HOST download.vorn.example CACHE STRING "The public update server")
set(VORN_UPLOAD_HOST upload.vorn.example CACHE STRING "The update server for unreleased firmware")
set(VORN_INDEX_HOST index.vorn.example CACHE STRING "The server of the update index")
set(VORN_FALLBACK_RESOLVER 10.0.2.3 CACHE STRING "The name server for wired links")

string(REPLACE "." ", " resolver ${VORN_FALLBACK_RESOLVER})
file(CONFIGURE OUTPUT ${GENERATED}/update_servers.h CONTENT [[
// Generated from the build's settings; do not edit.
#pragma once

#include "platform/uefi/protocols/network.h"

inline constexpr char kDownloadHost[] = "${VORN_DOWNLOAD_HOST}";
inline constexpr char kUploadHost[] = "${VORN_UPLOAD_HOST}";
inline constexpr char kIndexHost[] = "${VORN_INDEX_HOST}";
inline constexpr EFI_IPv4_ADDRESS kFallbackResolver = {{${resolver}}};
]])
