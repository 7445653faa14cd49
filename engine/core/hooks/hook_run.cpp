#include "engine/core/hooks/hook_handler.h"
#include "engine/core/hooks/hook_table.h"

namespace {

uint64_t RunAll(HookId id, HookHandler default_routine, uintptr_t a, uintptr_t b) {
  const auto handlers = HookFindHandlers(id);
  if (!handlers) return default_routine ? default_routine(a, b) : 0;
  uint64_t result = 0;
  for (const HookHandler handler : *handlers) result = handler(a, b);
  return result;
}

// For an id that the table is known to hold.
std::span<const HookHandler> HandlersOf(HookId id) {
  // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
  return *HookFindHandlers(id);
}

}  // namespace

std::optional<std::span<const HookHandler>> HookFindHandlers(HookId id) {
  for (const Hook& hook : HookTable) {
    if (hook.id == id) return hook.handlers;
  }
  return std::nullopt;
}

void HookRun(HookId id, void (*default_routine)()) {
  if (default_routine && !HookFindHandlers(id)) return default_routine();
  RunAll(id, nullptr, 0, 0);
}

void HookRunWithArgs(HookId id, HookHandler default_routine, uintptr_t a, uintptr_t b) {
  RunAll(id, default_routine, a, b);
}

uint64_t HookRunReturnLast(HookId id, HookHandler default_routine, uintptr_t context) {
  return RunAll(id, default_routine, context, 0);
}

void HookCheckPostKey(EFI_EVENT event, void* context) {
  HookRunWithArgs(HOOK_CHECK_POST_KEY, nullptr, HookArgument(event), HookArgument(context));
}

void HookEncodePassword(void* buffer, size_t size_in_bytes) {
  HookRunWithArgs(HOOK_PASSWORD_ENCODE, nullptr, HookArgument(buffer), size_in_bytes);
}

EFI_STATUS HookRunPostPasswordCheck() {
  constexpr uint64_t kLowByte = 0xFF;
  uint64_t result = 0;
  for (const HookHandler handler : HandlersOf(HOOK_POST_PASSWORD_CHECK)) {
    result = (result & kLowByte) | handler(0, 0);
  }
  return result;
}

ColourScheme HookGetColourScheme() {
  ColourScheme scheme = {};
  HookRunWithArgs(HOOK_GET_COLOUR_SCHEME, nullptr, HookArgument(&scheme), 0);
  return scheme;
}
