// The engine on the small formset of cache.forms, in setup, with a few stored variables.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/engine_state.h"
#include "engine/core/post/language_list.h"
#include "engine/core/setup_data/setup_data.h"
#include "engine/core/variables/var_defaults.h"
#include "engine/forms/tables.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/variables.h"
#include "tests/fake/machine.h"
#include "tests/unit/engine/core/variables/cache.forms.h"

class CacheTest : public testing::Test {
 protected:
  static constexpr VarIndex kSettings = 0;
  static constexpr uint8_t kDriversDefault = 7;

  void SetUp() override {
    fake::PowerOn();
    driver_.Callback = [](auto*, EFI_BROWSER_ACTION action, uint16_t, uint8_t, void* value, auto*) {
      if (action != EFI_BROWSER_ACTION_DEFAULT_STANDARD) return EFI_UNSUPPORTED;
      *static_cast<uint8_t*>(value) = kDriversDefault;
      return EFI_SUCCESS;
    };
    EFI_HANDLE device = fake::AddDevice(fake::PciPath(2));
    ASSERT_EQ(InstallProtocol(device, &driver_), EFI_SUCCESS);
    fake::AddPackageList(cache_forms::PackageList(), device);
    ASSERT_EQ(SetupDataAdopt(ToBytes(cache_forms::SetupData())), EFI_SUCCESS);
    SetupDataBindTables();

    EnginePost().LanguageList = {{"en-US", {}, {}}, {"chs", {}, {}}};
    Store(kSettings, {9, 9, 3, 4, 'P', 0, 'W', 0});
    Store(EngineVarLanguage, {'e', 'n', '-', 'U', 'S', 0});
    Store(EngineVarPassword, Passwords('S', 0));
    EnterSetup();
  }

  static void EnterSetup() {
    EnginePost().PostState = POST_STATE_SETUP;
    ASSERT_EQ(SetupStartUp(), EFI_SUCCESS);
  }

  static void Store(VarIndex index, const Bytes& value) {
    ASSERT_EQ(VarWriteByIndex(index, value), EFI_SUCCESS);
  }

  static Bytes Passwords(uint8_t filler, uint8_t logo_mode) {
    Bytes value(kPasswordFieldsSize, filler);
    value.push_back(logo_mode);
    return value;
  }

 private:
  EFI_HII_CONFIG_ACCESS_PROTOCOL driver_ = {};
};
