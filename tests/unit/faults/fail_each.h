// Makes each call of one kind fail in turn, along a path that a test walks again and again.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/fake/faults.h"

inline constexpr size_t kMostAttempts = 400;
inline constexpr size_t kFirstCallsAllTried = 16;

// Tries `attempt` with call number 0, 1, 2 ... of `call` failing, and tells `judge` whether the
// failure was met, until an attempt gets through without meeting it. Past the first few calls, a
// path that makes hundreds of them may try only every `stride`th.
inline void FailEachInTurn(fake::Call call, const std::function<void()>& attempt,
                           const std::function<void(bool met)>& judge, size_t stride = 1) {
  for (size_t skip = 0, tried = 0; tried < kMostAttempts;
       skip += skip < kFirstCallsAllTried ? 1 : stride, ++tried) {
    SCOPED_TRACE("call " + std::to_string(skip) + " fails");
    const size_t before = fake::CallCount(call);
    fake::FailOnce(call, EFI_DEVICE_ERROR, skip);
    attempt();
    const bool met = fake::CallCount(call) - before > skip;
    fake::Heal(call);
    judge(met);
    if (!met || testing::Test::HasFatalFailure()) return;
  }
  ADD_FAILURE() << "the path never ended";
}
