// What other drivers hand to the forms engine.

#include "board/settings.h"
#include "engine/core/hii/config_access.h"
#include "engine/core/hii/config_hex.h"
#include "engine/core/hii/hii_protocols.h"
#include "engine/core/post/language_list.h"
#include "engine/core/variables/var_cache.h"
#include "engine/core/variables/var_defaults.h"
#include "engine/forms/loader/loader.h"
#include "engine/forms/questions/conditions.h"
#include "engine/forms/questions/defaults.h"
#include "engine/forms/questions/options.h"
#include "engine/forms/questions/values.h"
#include "engine/forms/storage/config_access.h"
#include "engine/forms/tables.h"
#include "platform/base/text.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/owners.h"
#include "platform/uefi/variables.h"
#include "tests/fake/machine.h"
#include "tests/fuzz/target.h"
#include "tests/support/system.h"
#include "tests/unit/engine/forms/card.forms.h"
#include "tests/unit/engine/forms/expressions.forms.h"

namespace {

std::vector<Bytes> IfrSeeds() {
  board::settings.absent = "forms";  // Loading them for every input would only cost time.
  StartSystem();
  LanguageBuildList();
  const auto opcodes = [](ByteView package) {
    return ToBytes(package.subspan(sizeof(EFI_HII_PACKAGE_HEADER)));
  };
  return {opcodes(card_forms::FormPackage()), opcodes(expressions_forms::FormPackage())};
}

void LoadAndUseForms(ByteView opcodes) {
  const EFI_HII_HANDLE handle = fake::AddPackageList(fake::PackageList(
      {fake::FormPackage(opcodes), fake::StringPackage("en-US", {{2, u"12 ab"}, {3, u"b"}})}));
  if (!EFI_ERROR(HiiLoadAllFormSets()) && !EFI_ERROR(VarBuildDefaultLists()) &&
      !EFI_ERROR(VarCacheLoad(&EngineVarCache().VarCacheStdDefaults))) {
    for (const PageRecord& page : EngineForms().PageTable) {
      for (const ControlRecord* control : page.controls) {
        ControlEvalCondition(*control);
        ControlGetOptionList(*control);
        ControlEvalDefaultExpr(*control);
        ControlGetValue(*control);
      }
    }
  }
  VarCacheRelease();
  SetupTablesReset();
  EngineHii().EngineHiiDatabase->RemovePackageList(EngineHii().EngineHiiDatabase, handle);
}

std::vector<Bytes> ConfigurationSeeds() {
  StartSystem();
  (void)WriteVariable(u"A", {}, kVolatileBoot, Bytes(16));
  const std::string header = "GUID=" + std::string(32, '0') + "&NAME=0041&PATH=7fff0400";
  return {BytesOf(header),
          BytesOf(header + "&OFFSET=0002&WIDTH=0002&VALUE=12ab&OFFSET=f&WIDTH=4&VALUE=1")};
}

void ReadConfiguration(ByteView input) {
  const std::u16string text = Widen(TextOf(input));
  Bytes block(16);
  (void)ConfigRespToBlock(text, block);
  ConfigHexToWideName(text);

  const char16_t* progress = nullptr;
  char16_t* results = nullptr;
  if (!EFI_ERROR(LibGenericExtractConfig(nullptr, text.c_str(), &progress, &results)))
    PoolPtr<char16_t>{results};
  LibGenericRouteConfig(nullptr, text.c_str(), &progress);
}

const RegisterFuzzTarget ifr("ifr", {IfrSeeds, LoadAndUseForms});
const RegisterFuzzTarget configuration("configuration", {ConfigurationSeeds, ReadConfiguration});

}  // namespace
