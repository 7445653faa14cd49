// The fan controller's registers, and the duty that it makes of them. Fans count from 1.
#pragma once

#include <cstdint>

#include "platform/vendor/fan_controller.h"

namespace board {

class FanChip {
 public:
  static constexpr uint8_t kBankCount = 3;

  struct Point {
    uint8_t temperature;
    uint8_t duty;
  };

  struct Curve {
    Point start;
    Point bend;
    Point end;
    bool may_stop = false;  // Below the start.
  };

  uint8_t& operator[](FanRegister where) { return banks_[where.bank][where.index]; }
  uint8_t operator[](FanRegister where) const { return banks_[where.bank][where.index]; }

  void Program(uint8_t fan, const Curve& curve);

  // Full speed until the fan has been programmed.
  uint8_t DutyAt(uint8_t fan, int32_t temperature) const;

 private:
  uint8_t banks_[kBankCount][256] = {};
};

}  // namespace board
