// Where the processor's memory controllers keep the timings in use. Processors of type 1 have the
// older DRAM controller, those of types 2 to 5 the unified memory controller (UMC).
#pragma once

#include <cstdint>
#include <span>

#include "platform/uefi/types.h"
#include "platform/vendor/pci_space.h"

// A timing goes by the prompt of its setup question.
enum class DramKey : StringId {
  // Both controllers.
  kCl = 2038,
  kRp = 2042,
  kRas = 2044,
  kRrdOtherGroup = 2147,
  kRrdSameGroup = 2153,

  // The older controller.
  kRcd = 2040,
  kRc = 2046,
  kWtrShort = 2048,
  kRfc = 2050,
  kCommandRate = 2106,
  kClockDrive = 2108,
  kCommandDrive = 2109,
  kChipSelectDrive = 2110,
  kClockEnableDrive = 2111,
  kDataDrive = 2112,
  kStrobeDrive = 2113,
  kProcessorTermination = 2114,
  kCwl = 2143,
  kRtp = 2145,
  kWr = 2149,
  kFaw = 2151,
  kWtrLong = 2155,
  kRdRdBan = 2165,
  kRdRdSc = 2167,
  kRdRdSd = 2169,
  kWrRd = 2171,
  kRdRdDd = 2173,
  kRdRdScl = 2175,
  kWrWrScl = 2177,
  kRwtWb = 2179,
  kRwtTo = 2181,
  kPowerDownDelay = 2206,
  kWrWrSc = 2208,
  kWrWrSd = 2210,
  kWrWrDd = 2212,
  kRcPage = 2214,
  kStag = 2216,
  kRefi = 2218,
  kMod = 2220,
  kMrd = 2222,
  kZqOper = 2224,
  kZqCs = 2226,
  kXp = 2228,
  kXs = 2230,
  kCke = 2234,

  // The UMC.
  kUmcRcdRead = 2183,
  kUmcRcdWrite = 2185,
  kUmcRc = 2236,
  kUmcRrdShort = 2238,
  kUmcRrdLong = 2240,
  kUmcFaw = 2242,
  kUmcWtrShort = 2244,
  kUmcWtrLong = 2246,
  kUmcWr = 2248,
  kUmcRcPage = 2250,
  kUmcRdRdScl = 2252,
  kUmcWrWrScl = 2254,
  kUmcRfc = 2256,
  kUmcRfc2 = 2258,
  kUmcRfc4 = 2260,
  kUmcCwl = 2262,
  kUmcRtp = 2264,
  kUmcRdWr = 2266,
  kUmcWrRd = 2268,
  kUmcWrWrSc = 2270,
  kUmcWrWrSd = 2272,
  kUmcWrWrDd = 2274,
  kUmcRdRdSc = 2276,
  kUmcRdRdSd = 2278,
  kUmcRdRdDd = 2280,
  kUmcCke = 2282,
};

// Channel A, then channel B.
inline constexpr uint8_t kDramChannelCount = 2;

struct DramField {
  DramKey key;
  uint32_t offset;
  uint32_t mask;
  uint8_t shift;
  uint8_t channel_stride = 0;  // Where one register serves both channels.
  uint8_t bias = 0;            // The timing is this much more than the field.

  constexpr uint32_t ShiftFor(uint8_t channel) const { return shift + channel * channel_stride; }
  constexpr uint32_t TimingIn(uint32_t contents, uint8_t channel) const {
    return (contents >> ShiftFor(channel) & mask) + bias;
  }
};

// The older controller shows the registers of one channel at a time, in configuration space.

inline constexpr uint8_t kOlderControllerType = 1;

inline constexpr uint64_t kDramChannelSelect = kEcamBase + 0xC110C;
inline constexpr uint32_t kDramChannelMask = 0x7;
// Not 0 when the slot holds a module.
inline constexpr uint64_t kDramChipSelects[] = {kEcamBase + 0xC2040, kEcamBase + 0xC2048};

// Offsets count from `kEcamBase`.
inline constexpr DramField DramTimingTable[] = {
    {DramKey::kCl, 0xC2200, 0x1F, 0},
    {DramKey::kRcd, 0xC2200, 0x1F, 8},
    {DramKey::kRp, 0xC2200, 0x1F, 16},
    {DramKey::kRas, 0xC2200, 0x3F, 24},
    {.key = DramKey::kCommandRate, .offset = 0xC2094, .mask = 0x1, .shift = 20, .bias = 1},
    {DramKey::kRc, 0xC2204, 0x7F, 0},
    {DramKey::kRtp, 0xC2204, 0xF, 24},
    {DramKey::kRrdOtherGroup, 0xC2204, 0xF, 8},
    {DramKey::kRrdSameGroup, 0xC2204, 0xF, 12},
    {DramKey::kWtrShort, 0xC220C, 0xF, 8},
    {DramKey::kWtrLong, 0xC220C, 0xF, 12},
    {DramKey::kCwl, 0xC220C, 0x1F, 0},
    {DramKey::kWr, 0xC222C, 0x1F, 0},
    {DramKey::kFaw, 0xC2204, 0x3F, 16},
    {.key = DramKey::kRfc, .offset = 0xC22A0, .mask = 0x7FF, .shift = 0, .channel_stride = 16},
    {DramKey::kRdRdBan, 0xC2218, 0x3, 30},
    {DramKey::kRdRdSc, 0xC2218, 0xF, 24},
    {DramKey::kRdRdSd, 0xC2218, 0xF, 16},
    {DramKey::kWrRd, 0xC2218, 0xF, 8},
    {DramKey::kRdRdDd, 0xC2218, 0xF, 0},
    {DramKey::kRdRdScl, 0xC221C, 0xF, 28},
    {DramKey::kWrWrScl, 0xC221C, 0xF, 24},
    {DramKey::kRwtWb, 0xC221C, 0x1F, 16},
    {DramKey::kRwtTo, 0xC221C, 0x1F, 8},
    {DramKey::kWrWrSc, 0xC2214, 0xF, 16},
    {DramKey::kWrWrSd, 0xC2214, 0xF, 8},
    {DramKey::kWrWrDd, 0xC2214, 0xF, 0},
    {DramKey::kRcPage, 0xC220C, 0x7FF, 20},
    {DramKey::kPowerDownDelay, 0xC2094, 0x1, 15},
    {DramKey::kStag, 0xC2208, 0x3FF, 20},
    {DramKey::kRefi, 0xC2208, 0xFFFF, 0},
    {DramKey::kMod, 0xC2220, 0x3F, 8},
    {DramKey::kMrd, 0xC2220, 0xF, 0},
    {DramKey::kZqOper, 0xC2224, 0xFF, 24},
    {DramKey::kZqCs, 0xC2224, 0xF, 8},
    {DramKey::kXp, 0xC2224, 0x1F, 0},
    {.key = DramKey::kXs, .offset = 0xC2228, .mask = 0xFF, .shift = 0, .channel_stride = 8},
    {DramKey::kCke, 0xC222C, 0xFF, 24},
};

// Its drive strengths and terminations lie behind an index register.
inline constexpr uint64_t kDramExtraIndex = kEcamBase + 0xC2098;
inline constexpr uint64_t kDramExtraData = kEcamBase + 0xC209C;
inline constexpr uint32_t kDramExtraReady = 1u << 31;

struct DramResistance {
  uint8_t code;
  uint16_t tenths_of_ohms;
};

inline constexpr DramResistance kCommandResistances[] = {{1, 1200}, {3, 600},  {7, 400},
                                                         {15, 300}, {31, 240}, {63, 200}};
inline constexpr DramResistance kDataResistances[] = {
    {1, 4800},  {4, 2400},  {5, 1600},  {12, 1200}, {13, 960},  {15, 800},
    {21, 680},  {48, 600},  {49, 533},  {52, 480},  {53, 436},  {112, 400},
    {113, 369}, {116, 343}, {117, 320}, {124, 300}, {125, 282}, {127, 267}};

struct DramTermination {
  DramKey key;
  uint32_t index;
  uint32_t mask;
  std::span<const DramResistance> resistances;
};

inline constexpr DramTermination DramTerminationTable[] = {
    {DramKey::kClockDrive, 0x3041, 0x3F, kCommandResistances},
    {DramKey::kCommandDrive, 0x209041, 0x3F, kCommandResistances},
    {DramKey::kChipSelectDrive, 0x4041, 0x3F, kCommandResistances},
    {DramKey::kClockEnableDrive, 0x102041, 0x3F, kCommandResistances},
    {DramKey::kDataDrive, 0x10041, 0x7F, kDataResistances},
    {DramKey::kStrobeDrive, 0x18041, 0x7F, kDataResistances},
    {DramKey::kProcessorTermination, 0x1B04D, 0xF, kDataResistances},
};

// Each channel has a UMC of its own, behind one index register.

inline constexpr uint64_t kUmcIndex = kEcamBase + 0xB8;
inline constexpr uint64_t kUmcData = kEcamBase + 0xBC;

constexpr bool ProcessorHasUmc(uint8_t type) { return type >= 2 && type <= 5; }

// Types 3 and 4 have the channels wired the other way round.
constexpr uint32_t UmcBase(uint8_t type, uint8_t channel) {
  const bool crossed = type == 3 || type == 4;
  return (channel == 0) == crossed ? 0x50000 : 0x150000;
}

// The memory clock in steps of 33 MHz; 0 on a channel without modules.
inline constexpr uint32_t kUmcClockOffset = 0x200;
inline constexpr uint32_t kUmcClockMask = 0x7F;

// Offsets count from the channel's base.
inline constexpr DramField UmcTimingTable[] = {
    {DramKey::kCl, 0x204, 0x3F, 0},
    {DramKey::kRp, 0x208, 0x3F, 16},
    {DramKey::kRas, 0x204, 0x7F, 8},
    {DramKey::kUmcRcdRead, 0x204, 0x3F, 16},
    {DramKey::kUmcRcdWrite, 0x204, 0x3F, 24},
    {DramKey::kRrdSameGroup, 0x20C, 0x1F, 8},
    {DramKey::kRrdOtherGroup, 0x20C, 0x1F, 0},
    {DramKey::kUmcRc, 0x208, 0xFF, 0},
    {DramKey::kUmcRrdShort, 0x20C, 0x1F, 0},
    {DramKey::kUmcRrdLong, 0x20C, 0x1F, 8},
    {DramKey::kUmcFaw, 0x210, 0x7F, 0},
    {DramKey::kUmcWtrShort, 0x214, 0x1F, 8},
    {DramKey::kUmcWtrLong, 0x214, 0x7F, 16},
    {DramKey::kUmcWr, 0x218, 0x7F, 0},
    {DramKey::kUmcRcPage, 0x21C, 0xFFF, 20},
    {DramKey::kUmcRdRdScl, 0x220, 0xF, 24},
    {DramKey::kUmcWrWrScl, 0x224, 0xF, 24},
    {DramKey::kUmcRfc, 0x260, 0x7FF, 0},
    {DramKey::kUmcRfc2, 0x260, 0x7FF, 11},
    {DramKey::kUmcRfc4, 0x260, 0x3FF, 22},
    {DramKey::kUmcCwl, 0x214, 0x3F, 0},
    {DramKey::kUmcRtp, 0x20C, 0x1F, 24},
    {DramKey::kUmcRdWr, 0x228, 0x1F, 8},
    {DramKey::kUmcWrRd, 0x228, 0xF, 0},
    {DramKey::kUmcWrWrSc, 0x224, 0xF, 16},
    {DramKey::kUmcWrWrSd, 0x224, 0xF, 8},
    {DramKey::kUmcWrWrDd, 0x224, 0xF, 0},
    {DramKey::kUmcRdRdSc, 0x220, 0xF, 16},
    {DramKey::kUmcRdRdSd, 0x220, 0xF, 8},
    {DramKey::kUmcRdRdDd, 0x220, 0xF, 0},
    {DramKey::kUmcCke, 0x254, 0x1F, 24},
};
