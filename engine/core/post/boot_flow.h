// Turns the value of the BootFlow variable into actions.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/post/post_state.h"
#include "platform/uefi/types.h"

inline constexpr EFI_GUID kBootFlowGuid = "EF152FB4-7B2F-427D-BDB4-7E0A05826E64"_guid;

// The BootFlow variable; kNormal when it is missing.
BootFlow BootFlowRead();
EFI_STATUS BootFlowWrite(BootFlow flow);

// Names a setup page. Class 0 names none.
struct BootFlowPage {
  uint16_t formset_class = 0;
  uint16_t formset_subclass = 0;
  uint16_t form_id = 0;
};

struct BootFlowEntry {
  BootFlow flow = BootFlow::kNormal;
  BootFlowPage page = {};
  uint16_t message = 0;          // The string id of a message box to show, or 0.
  uint16_t message_seconds = 0;  // The box closes itself after this time; 0 leaves it.
  bool go_to_page = false;
  bool take_callback_result = false;  // Otherwise the flow stays in setup.
  bool no_boot_stop = false;          // With nothing to boot, wait and retry.
  bool launch_fallback = false;       // With nothing to boot, try removable media and the shell.
  bool boot_at_once = false;
  EFI_STATUS (*callback)() = nullptr;
};

// Acts on the current flow before the time-out. EFI_UNSUPPORTED asks to stay in setup and
// EFI_NOT_STARTED to skip the wait.
EFI_STATUS BootFlowHandlePost();
EFI_STATUS BootFlowRunEntry(const BootFlowEntry& entry);

// Acts on the current flow when nothing boots. EFI_NOT_STARTED asks to try again.
EFI_STATUS BootFlowHandleNoBoot();

// Asks for setup at the entry's page, when there is such a page.
void BootFlowSelectSetupPage(const BootFlowEntry& entry);

EFI_STATUS BootFlowBootMenu();
EFI_STATUS BootFlowFastBoot();

// Announces "boot to firmware UI" to the operating system and honours its request.
EFI_STATUS BootHandleOsIndications();
