// The forms engine on a small board, with drivers and a front end that take notes.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/core/engine_state.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/variables/var_cache.h"
#include "engine/forms/loader/loader.h"
#include "engine/forms/questions/values.h"
#include "engine/forms/tables.h"
#include "engine/front_end.h"
#include "platform/uefi/variables.h"
#include "tests/fake/machine.h"
#include "tests/unit/engine/forms/card.forms.h"
#include "tests/unit/engine/forms/machine.forms.h"

struct FormCall {
  EFI_BROWSER_ACTION action;
  uint16_t question;
  uint8_t type;
  MutableByteView value;  // Valid during the call.
  EFI_BROWSER_ACTION_REQUEST* request;
};

// Publishes a formset from the PCI device of that number, whose path reads "Pci(number)".
class TestDriver : public EFI_HII_CONFIG_ACCESS_PROTOCOL {
 public:
  TestDriver(ByteView package_list, uint8_t device);

  void Update(ByteView package_list);
  void Withdraw();
  void Publish(ByteView package_list);

  template <typename Store>
  Store& Stored() {
    stores[Store::kName].resize(sizeof(Store));
    return *reinterpret_cast<Store*>(stores[Store::kName].data());
  }

  const ControlRecord& Question(uint16_t id) const;
  const PageRecord& Page(uint16_t form_id) const;

  EFI_HII_HANDLE handle = nullptr;
  std::map<std::u16string, Bytes> stores;
  std::map<std::u16string, std::u16string> named_values;
  std::vector<std::u16string> routed;
  EFI_STATUS route_status = EFI_SUCCESS;
  std::function<EFI_STATUS(const FormCall&)> on_callback = [](auto&) { return EFI_UNSUPPORTED; };

 private:
  EFI_STATUS Extract(std::u16string_view request, char16_t** results);
  EFI_STATUS Route(const std::u16string& configuration);

  EFI_HANDLE device_;
};

// What the engine asked of the front end.
struct FrontEndNotes {
  PageId page_on_screen = kNoPage;
  std::vector<PageId> built_pages;
  std::vector<std::u16string> messages;  // "title: message"
  std::function<EFI_STATUS()> run_setup;
  std::function<CallbackResult(EFI_BROWSER_ACTION_REQUEST)> on_request;
};
inline FrontEndNotes FrontEnd;

class FormsTest : public testing::Test {
 protected:
  FormsTest();

  // Loads the forms and the cache, as entering setup does.
  void Load();

  template <typename Defaults>
  static void CreateVariables(Defaults defaults) {
    for (const auto& variable : defaults) {
      ASSERT_EQ(WriteVariable(variable.name, variable.guid, variable.attributes, variable.standard),
                EFI_SUCCESS);
    }
  }

  static machine_forms::SettingsStore StoredSettings();

  struct Firmware {
    Firmware();
  } firmware_;
  TestDriver board_{machine_forms::PackageList(), 1};
  TestDriver card_{card_forms::PackageList(), 2};
};

// A package list with the strings of `original` around another form package.
Bytes WithFormPackage(ByteView original, ByteView form_package);

inline std::u16string TextOf(const ControlRecord& question) {
  return StoredText(ControlGetValue(question).value_or(Bytes()));
}
inline void SetText(const ControlRecord& question, std::u16string_view text) {
  ASSERT_EQ(ControlSetValue(question, AsBytes(text)), EFI_SUCCESS);
}
