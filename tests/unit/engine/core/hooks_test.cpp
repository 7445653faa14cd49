/*
 * Checks how hooks are looked up by id and when the caller's default handler takes the place of a
 * missing table entry.
 */
#include <gtest/gtest.h>

#include "engine/core/hooks/hook_handler.h"

namespace {

constexpr auto kUnknownHook = static_cast<HookId>(HOOK_SETUP_INIT_DONE + 1);

void Add(int& sum, uint8_t amount) { sum += amount; }

TEST(Hooks, ADefaultRunsOnlyForAnIdThatTheTableLacks) {
  int sum = 0;
  // This id is in the table, so Add is not called; had it been, the sum would be 11.
  HookRunWithArgs(HOOK_POST_WAIT_TICK, AsHookHandler<Add>, HookArgument(&sum), 1);
  HookRunWithArgs(kUnknownHook, AsHookHandler<Add>, HookArgument(&sum), 10);
  EXPECT_EQ(sum, 10);

  const HookHandler echo = [](uintptr_t context, uintptr_t) -> uint64_t { return context; };
  EXPECT_EQ(HookRunReturnLast(HOOK_INVALID_INPUT, echo, 7), 0u);
  EXPECT_EQ(HookRunReturnLast(kUnknownHook, echo, 7), 7u);
  // With neither entry nor default, the call simply has to return.
  HookRun(kUnknownHook);
}

TEST(Hooks, ARetiredIdIsNotInTheTable) {
  EXPECT_FALSE(HookFindHandlers(static_cast<HookId>(HOOK_POST_FLOW_BEGIN + 1)));
  EXPECT_TRUE(HookFindHandlers(HOOK_CHECK_POST_KEY));
}

TEST(Hooks, DispatchersCarryRecordsInAndResultsOut) {
  EXPECT_EQ(HookGetColourScheme().popup_background, 0x10);
}

}  // namespace
