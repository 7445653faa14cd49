/*
 * Numbers the calls of each kind from 0 and compares each number with the plan that Schedule
 * stored for that kind.
 */
#include "tests/fake/faults.h"

#include <map>

#include "tests/fake/internal.h"

namespace fake {
namespace {

// The default plan matches call 0, but its status is EFI_SUCCESS, so nothing fails.
struct Plan {
  size_t calls = 0;
  size_t first_failure = 0;
  bool lasting = false;
  EFI_STATUS status = EFI_SUCCESS;
};
using Plans = std::map<Call, Plan>;

// Keeps the count and replaces the rest. After 5 calls, a skip of 2 gives first_failure 7, the
// third call from now.
void Schedule(Call call, EFI_STATUS status, size_t skip, bool lasting) {
  Plan& plan = Instance<Plans>()[call];
  plan = {plan.calls, plan.calls + skip, lasting, status};
}

}  // namespace

void ResetFaults() { Instance<Plans>().clear(); }
void FailOnce(Call call, EFI_STATUS status, size_t skip) { Schedule(call, status, skip, false); }
void FailAlways(Call call, EFI_STATUS status, size_t skip) { Schedule(call, status, skip, true); }
void Heal(Call call) { Schedule(call, EFI_SUCCESS, 0, false); }
size_t CallCount(Call call) { return Instance<Plans>()[call].calls; }

EFI_STATUS Enter(Call call) {
  Plan& plan = Instance<Plans>()[call];
  const size_t number = plan.calls++;
  const bool fails = plan.lasting ? number >= plan.first_failure : number == plan.first_failure;
  return fails ? plan.status : EFI_SUCCESS;
}

}  // namespace fake
