# The forms go into the board; the tables compiled from them go beside the driver's image.
set(compiled ${GENERATED}/board/forms/board.forms)
vorn_forms(board ${CMAKE_CURRENT_LIST_DIR}/board.forms)
vorn_generated_headers(board_forms ${compiled}.h)
vorn_volume_file(${DRIVER_FILE_GUID} driver FE612B72-203C-47B1-8560-A66D946EB371=${compiled}.data)

# What the Main tab says of the firmware: a FirmwareIdentity. The code has the same, for a volume
# that does not say.
file(GENERATE OUTPUT ${GENERATED}/firmware_identity CONTENT "${VORN_VERSION}${VORN_BUILD_DATE}")
file(CONFIGURE OUTPUT ${GENERATED}/firmware_version.h CONTENT [[
// Generated from the build's settings; do not edit.
#pragma once

inline constexpr char kBuildVersion[] = "${VORN_VERSION}";
inline constexpr char kBuildDate[] = "${VORN_BUILD_DATE}";
]])
vorn_volume_file(8E2F6B31-D05A-47C9-A1E8-7C43B9F2065D freeform raw=${GENERATED}/firmware_identity)
