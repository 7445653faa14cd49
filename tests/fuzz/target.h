// Everything that reads bytes from outside has a fuzz target. `make fuzz` runs them under
// libFuzzer; the host tests replay each one's seeds and the inputs kept in findings/NAME/.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/base/bytes.h"

struct FuzzTarget {
  // Runs once. Starts as much of the machine as the target needs, and returns sound inputs.
  std::vector<Bytes> (*prepare)();
  void (*run)(ByteView input);
};

inline std::map<std::string, FuzzTarget>& FuzzTargets() {
  static std::map<std::string, FuzzTarget> targets;
  return targets;
}

struct RegisterFuzzTarget {
  RegisterFuzzTarget(const char* name, FuzzTarget target) { FuzzTargets()[name] = target; }
};

inline Bytes BytesOf(std::string_view text) { return ToBytes(AsBytes(text)); }

inline std::string_view TextOf(ByteView bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
