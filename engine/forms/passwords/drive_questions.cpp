// Ties the password questions of the drive security page to the current drive.

#include "engine/forms/passwords/drive_questions.h"

#include "engine/core/variables/var_cache.h"
#include "engine/forms/passwords/drive_list.h"
#include "engine/forms/passwords/drive_passwords.h"
#include "engine/forms/records.h"

namespace {

bool IsUserPassword(const ControlRecord& question) {
  return question.var_offset == offsetof(IdeSecDevVariable, user_password);
}

}  // namespace

EFI_STATUS HddPasswordCheckUnlock(const ControlRecord& question,
                                  std::optional<std::u16string_view> password) {
  const auto status = LoadAs<IdeSecDevVariable>(VarCacheGetCopy(EngineVarDriveSecurity));
  if (!status) return EFI_NOT_FOUND;
  const bool user = IsUserPassword(question);
  if (!status->enabled || (!user && !status->master_password_set)) return EFI_UNSUPPORTED;
  if (!password) return EFI_SUCCESS;

  HddSecDrive* drive = HddSecGetDrive(EngineDrives().HddSecCurrentDrive);
  const bool unlocked = drive && !EFI_ERROR(HddPasswordUnlock(*password, *drive, user));
  return unlocked ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

EFI_STATUS HddPasswordSetFromControl(const ControlRecord& question, std::u16string_view password) {
  if (question.variable != EngineVarDriveSecurity) return EFI_UNSUPPORTED;
  const bool stored =
      HddPasswordSet(EngineDrives().HddSecCurrentDrive, password, IsUserPassword(question));
  return stored ? EFI_SUCCESS : EFI_DEVICE_ERROR;
}
