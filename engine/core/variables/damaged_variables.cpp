#include "engine/core/variables/damaged_variables.h"

#include <algorithm>
#include <string>

#include "engine/core/lib/status_code.h"
#include "engine/core/variables/var_cache.h"

void VarReportDamaged(std::u16string_view name, std::string_view what) {
  std::vector<std::u16string>& reported = EngineVarCache().reported_damaged;
  if (std::ranges::find(reported, name) != reported.end()) return;
  reported.emplace_back(name);
  StatusCodeDebugPrint(DebugLevel::kWarning, "variable %s: %a\n", name, what);
}
