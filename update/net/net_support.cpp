#include "update/net/net_support.h"

#include "platform/hardware/hardware.h"

void NetTraceAddress(std::string_view label, EFI_IPv4_ADDRESS address) {
  const uint8_t* octets = address.Addr;
  NetTrace("%a%d.%d.%d.%d", label, octets[0], octets[1], octets[2], octets[3]);
}

uint32_t Net_Random32() {
  // The clock alone would give the same number for a whole second, so it only seeds a generator
  // of full period.
  static uint32_t state = [] {
    EFI_TIME now{};
    LibRuntimeServices->GetTime(&now, nullptr);
    const uint32_t time = uint32_t{static_cast<uint8_t>(~now.Hour)} << 24 | now.Day << 16 |
                          now.Minute << 8 | now.Second;
    return time ^ uint32_t { now.Year } << 7 ^ now.Nanosecond ^
           static_cast<uint32_t>(hw::ReadTsc());
  }();
  constexpr uint32_t kGoldenRatio = 0x9E3779B9;
  constexpr uint32_t kMixer = 0x45D9F3B;
  uint32_t value = state += kGoldenRatio;
  value = (value ^ value >> 16) * kMixer;
  value = (value ^ value >> 16) * kMixer;
  return value ^ value >> 16;
}

namespace {

// Often enough for Esc to be felt at once, and seldom enough to cost a transfer nothing.
constexpr uint64_t kLookTicks = 50 * kTimerTicksPerMillisecond;

EFI_STATUS StartTimer(ScopedEvent& timer, EFI_TIMER_DELAY kind, uint64_t ticks) {
  if (!timer) RETURN_IF_ERROR(timer.Create(EVT_TIMER));
  RETURN_IF_ERROR(LibBootServices->SetTimer(timer.get(), kind, ticks));
  timer.Check();  // A signal from before counts no more.
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS NetWatch::Begin(uint64_t seconds, GaveUp gave_up) {
  End();
  gave_up_ = gave_up;
  RETURN_IF_ERROR(StartTimer(look_, TimerPeriodic, kLookTicks));
  return Extend(seconds);
}

EFI_STATUS NetWatch::Extend(uint64_t seconds) {
  return StartTimer(deadline_, TimerRelative, seconds * kTimerTicksPerSecond);
}

EFI_STATUS NetWatch::LeastRate(uint64_t bytes, uint64_t seconds) {
  window_least_ = bytes;
  window_bytes_ = 0;
  window_seconds_ = seconds;
  return StartTimer(window_, TimerPeriodic, seconds * kTimerTicksPerSecond);
}

void NetWatch::End() {
  gave_up_ = nullptr;
  look_.Close();
  deadline_.Close();
  window_.Close();
  window_least_ = window_bytes_ = window_seconds_ = 0;
  ended_ = EFI_SUCCESS;
}

EFI_STATUS NetWatch::Stop(EFI_STATUS status, std::string_view trace) {
  NetTrace(trace, window_bytes_, window_seconds_);
  return ended_ = status;
}

EFI_STATUS NetWatch::Check() {
  if (EFI_ERROR(ended_)) return ended_;
  if (look_.Check() && gave_up_ && gave_up_()) return Stop(EFI_ABORTED, "The user gave up waiting");
  if (deadline_.Check()) return Stop(EFI_TIMEOUT, "The server took too long");
  if (window_.Check()) {
    if (window_bytes_ < window_least_)
      return Stop(EFI_TIMEOUT, "The server sent %ld bytes in %ld s, too few");
    window_bytes_ = 0;
  }
  return EFI_SUCCESS;
}
