#include "engine/core/lib/processor_generation.h"

#include <algorithm>
#include <iterator>

#include "platform/hardware/hardware.h"
#include "platform/vendor/processor_id.h"

uint8_t CpuGetGenerationCode() {
  const hw::CpuidResult id = hw::Cpuid(kExtendedSignatureLeaf);
  const uint32_t* found = std::ranges::find(kGenerationSignatures, id.eax & kGenerationMask);
  if (found == std::end(kGenerationSignatures) || id.ebx >> kPackageTypeShift != kDesktopPackage) {
    return kUnknownGeneration;
  }
  return found - kGenerationSignatures + 1;
}
