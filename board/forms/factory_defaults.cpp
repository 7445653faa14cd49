#include "board/forms/factory_defaults.h"

#include "board/forms/board.forms.h"
#include "board/nvram/nvar_writer.h"
#include "platform/uefi/variables.h"

namespace board {
namespace {

using board_forms::FactoryDefault;

EFI_STATUS PublishImage(const char16_t* name, ByteView FactoryDefault::* values) {
  NvarWriter writer;
  for (const FactoryDefault& variable : board_forms::FactoryDefaults()) {
    // The volatile variables hold the state of this boot, such as the access level: no setting.
    if (!(variable.attributes & EFI_VARIABLE_NON_VOLATILE)) continue;
    if (!writer.Add(variable.name, variable.guid, variable.*values)) return EFI_BAD_BUFFER_SIZE;
  }
  return WriteVariable(name, kDefaultImagesGuid, kVolatileBoot, writer.Image());
}

}  // namespace

EFI_STATUS CreateFactoryDefaults() {
  EFI_STATUS result = EFI_SUCCESS;
  const auto note = [&result](EFI_STATUS status) {
    if (EFI_ERROR(status)) result = status;
  };
  for (const FactoryDefault& variable : board_forms::FactoryDefaults()) {
    // Only what is certainly missing: a failed read must not cost the user a password.
    size_t size = 0;
    if (LibRuntimeServices->GetVariable(variable.name, &variable.guid, nullptr, &size, nullptr) ==
        EFI_NOT_FOUND) {
      note(WriteVariable(variable.name, variable.guid, variable.attributes, variable.standard));
    }
  }
  note(PublishImage(kStdDefaultsName, &FactoryDefault::standard));
  note(PublishImage(kMfgDefaultsName, &FactoryDefault::manufacturing));
  return result;
}

ByteView FactoryValue(const char16_t* name, const EFI_GUID& guid) {
  for (const FactoryDefault& variable : board_forms::FactoryDefaults()) {
    if (variable.guid == guid && std::u16string_view(name) == variable.name) {
      return variable.standard;
    }
  }
  return {};
}

}  // namespace board
