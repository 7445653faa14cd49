#include "engine/forms/passwords/setup_passwords.h"

#include <algorithm>

#include "engine/core/post/post_state.h"
#include "engine/core/variables/var_cache.h"
#include "platform/uefi/variables.h"

namespace {

bool IsSet(ByteView field) {
  return std::ranges::any_of(field, [](uint8_t byte) { return byte != 0; });
}

}  // namespace

std::optional<ZankuvSetupVariable> PasswordVarRead() {
  Bytes value = VarCacheGetCopy(EngineVarPassword);
  if (value.size() != kPasswordVariableSize) value = VarReadByIndex(EngineVarPassword);
  if (value.size() != kPasswordVariableSize) return std::nullopt;
  return LoadAs<ZankuvSetupVariable>(value);
}

InstalledPasswords PasswordGetInstalled() {
  const std::optional<ZankuvSetupVariable> variable = PasswordVarRead();
  if (!variable) return {};
  const ByteView bytes = AsBytes(*variable);
  return {.user = IsSet(bytes.first(kPasswordFieldSize)),
          .administrator = IsSet(bytes.subspan(kPasswordFieldSize, kPasswordFieldSize))};
}

EFI_STATUS SystemAccessWrite(AccessLevel level) {
  EnginePost().SystemAccessLevel = level;
  if (level == AccessLevel::kNone) return EFI_SUCCESS;
  const SystemAccessVariable access = {.user_only = level == AccessLevel::kUser};
  return WriteVariable(access.kName, access.kGuid, access.kAttributes, AsBytes(access));
}
