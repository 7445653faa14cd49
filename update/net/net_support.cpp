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
