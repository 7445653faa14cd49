#include <gtest/gtest.h>

#include "engine/core/hooks/hook_handler.h"
#include "platform/uefi/protocols/console.h"

namespace {

constexpr auto kUnknownHook = static_cast<HookId>(HOOK_SPARE_27 + 1);

void Add(int& sum, uint8_t amount) { sum += amount; }

TEST(Hooks, ADefaultRunsOnlyForAnIdThatTheTableLacks) {
  int sum = 0;
  HookRunWithArgs(HOOK_SPARE_24, AsHookHandler<Add>, HookArgument(&sum), 1);
  HookRunWithArgs(kUnknownHook, AsHookHandler<Add>, HookArgument(&sum), 10);
  EXPECT_EQ(sum, 10);

  const HookHandler echo = [](uintptr_t context, uintptr_t) -> uint64_t { return context; };
  EXPECT_EQ(HookRunReturnLast(HOOK_SPARE_10, echo, 7), 0u);
  EXPECT_EQ(HookRunReturnLast(kUnknownHook, echo, 7), 7u);
  HookRun(kUnknownHook);
}

TEST(Hooks, DispatchersCarryRecordsInAndResultsOut) {
  EXPECT_EQ(HookMapKeyToAction({.scan_code = SCAN_ESC}), ActionCode::kAbort);
  EXPECT_EQ(HookMapMouseToAction({.kind = MouseEventKind::kLeftClick}), ActionCode::kClick);
  EXPECT_EQ(HookGetColourScheme().popup_background, 0x10);
}

}  // namespace
