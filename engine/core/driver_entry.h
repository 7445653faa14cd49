// The driver's start-up and its counterpart.
#pragma once

#include "engine/core/post/post_key_services.h"
#include "engine/core/post/post_services.h"
#include "engine/core/setup_data/setup_data.h"
#include "platform/base/bytes.h"
#include "platform/uefi/services.h"
#include "platform/vendor/bgrt_invalidate.h"
#include "platform/vendor/post_key_services.h"
#include "platform/vendor/post_services.h"

// Tells the operating system that the boot logo has been drawn over.
EFI_STATUS BgrtInvalidate();

// What this driver's image brings and installs. There is one image: other drivers and the platform
// reach these protocol instances through their tables only, and they stay until the image goes.
struct DriverState {
  // The handle that carries the POST services, Form Browser 2 and BGRT protocols.
  EFI_HANDLE EngineProtocolHandle = nullptr;
  PostServicesProtocol PostServicesMethods = PostServicesTable();
  BgrtInvalidateProtocol bgrt_invalidate = {BgrtInvalidate};

  // The POST key services sit on a handle of their own.
  PostKeyServicesProtocol post_key_services = PostKeyServicesTable();
  EFI_HANDLE post_key_services_handle = nullptr;

  // The compiled setup data read from the image's volume; its views point into the block.
  Bytes loaded_block;
  SetupData loaded_data;

  // Whether the entry has run since the state was last made fresh.
  bool entered = false;
};

DriverState& EngineDriver();

// Puts each of the engine's services in the state that a newly loaded image finds it in: no
// handles, tables, options, cached values or flow. An entry that follows another begins with it,
// so that a host program that loads the driver again in the same memory starts afresh; on the
// machine an image's entry runs once, in the state that loading made.
void EngineStartFresh();

// Loads the strings, the setup data and the variables, and publishes the engine's protocols. A
// failure leaves nothing installed or registered, because the firmware then unloads the image.
[[nodiscard]] EFI_STATUS DriverEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table);

// Frees what the engine built at run time and clears the console. The setup data, the screen
// buffers and the protocols stay; the next user of the cache rebuilds it. Returns `status`.
EFI_STATUS EngineReleaseData(EFI_STATUS status);
