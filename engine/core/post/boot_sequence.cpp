#include "engine/core/post/boot_sequence.h"

#include <algorithm>

#include "engine/core/boot/boot_options.h"
#include "engine/core/boot/launch.h"
#include "engine/core/boot/legacy_bios.h"
#include "engine/core/boot/legacy_order.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/hooks/hook_table.h"
#include "engine/core/lib/events.h"
#include "engine/core/post/boot_flow.h"
#include "engine/core/post/post_state.h"
#include "platform/uefi/protocols/console.h"
#include "platform/uefi/variables.h"
#include "strings/post.h"

namespace {

constexpr EFI_GUID kFirstOptionReturnedEventGuid = "C48D651C-9D0E-4CE7-AD39-EDD1AB836B30"_guid;
constexpr char16_t kBootNextName[] = u"BootNext";

bool InFastBoot() { return EnginePost().PostBootFlow == BootFlow::kFastBoot; }

std::optional<uint16_t> ReadBootNext() {
  const std::optional<Bytes> value = ReadVariable(kBootNextName, kGlobalVariableGuid);
  return value && value->size() == sizeof(uint16_t) ? LoadAs<uint16_t>(*value) : std::nullopt;
}

bool IsActiveOption(uint16_t number) {
  const BootOptionRecord* option = BootFindOption(number);
  return option && option->IsActive();
}

// The inactive options are kept at the end of BootOrder, so the first of them ends the list.
OptionOrder ReadActiveOrder() {
  OptionOrder order = ReadOptionOrder(kBootOrderName);
  order.erase(std::ranges::find_if_not(order, IsActiveOption), order.end());
  return order;
}

bool IsWorthTrying(uint16_t number) {
  if (!IsActiveOption(number)) return false;
  const BootOptionRecord& option = *BootFindOption(number);
  return !option.IsLegacy() || BbsGroupIsBootable(option);
}

bool KeyAsksForSetup() {
  HookCheckPostKey();
  return EnginePost().EnterSetupFlag;
}

// For as long as the boot flow wants to retry. True when a key asked for setup.
bool WaitWithNothingToBoot() {
  while (BootFlowHandleNoBoot() == EFI_NOT_STARTED) {
    if (LibSystemTable->ConOut)
      LibSystemTable->ConOut->OutputString(LibSystemTable->ConOut,
                                           EngineText(Str::kNoOptionToBootTo).c_str());
    size_t index = 0;
    if (LibSystemTable->ConIn)
      LibBootServices->WaitForEvent(1, &LibSystemTable->ConIn->WaitForKey, &index);
    if (KeyAsksForSetup()) return true;
    EnginePost().PostBootFlow = BootFlow::kNormal;
  }
  return false;
}

// Nothing when the options are used up and the flow does not want them tried again.
std::optional<BootSequenceEnd> WalkOrder(std::span<const uint16_t> order, EFI_STATUS& status) {
  bool first_attempt = true;
  while (true) {
    for (size_t position = 0; position < order.size(); ++position) {
      if (!IsWorthTrying(order[position])) continue;
      status = BootLaunchOption(order[position], order.subspan(position));
      if (!std::exchange(first_attempt, false)) continue;
      SignalEventByGuid(kFirstOptionReturnedEventGuid);
      if (InFastBoot()) return BootSequenceEnd::kFastBootFailed;
    }
    if (BootFlowHandleNoBoot() != EFI_NOT_STARTED) return std::nullopt;
    if (KeyAsksForSetup()) return BootSequenceEnd::kNothingBooted;
  }
}

// Setup is the last resort, or the legacy BIOS for a user who may not enter it.
void FallBack(EFI_STATUS& status) {
  if (EnginePost().SystemAccessLevel != AccessLevel::kUser) {
    EnginePost().EnterSetupFlag = true;
  } else if (EFI_LEGACY_BIOS_PROTOCOL* legacy = LegacyBiosLocate()) {
    status = legacy->LegacyBoot(legacy, nullptr, 0, nullptr);
  }
}

}  // namespace

BootSequenceEnd PostRunBootSequence(EFI_STATUS& status) {
  EnginePost().PostState = POST_STATE_BOOT;
  HookRun(HOOK_BOOT_START);

  if (const std::optional<uint16_t> next = ReadBootNext()) {
    // A fast boot has prepared only the usual device. The request waits for the normal boot.
    if (InFastBoot()) return BootSequenceEnd::kFastBootFailed;
    DeleteVariable(kBootNextName, kGlobalVariableGuid);
    status = BootLaunchOption(*next);
  }

  const OptionOrder order = ReadActiveOrder();
  if (order.empty()) {
    if (WaitWithNothingToBoot()) return BootSequenceEnd::kNothingBooted;
  } else if (const std::optional<BootSequenceEnd> end = WalkOrder(order, status)) {
    return *end;
  }
  FallBack(status);
  return BootSequenceEnd::kNothingBooted;
}
