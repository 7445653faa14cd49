#include "tests/unit/engine/forms/forms_fixture.h"

#include "engine/core/hii/config_hex.h"
#include "engine/core/hii/hii_protocols.h"
#include "engine/core/lib/print.h"
#include "engine/core/post/language_list.h"
#include "engine/core/setup_data/setup_data.h"
#include "engine/core/variables/var_defaults.h"
#include "engine/front_end.h"
#include "platform/base/byte_writer.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/owners.h"
#include "platform/uefi/protocols/device_path_to_text.h"
#include "platform/vendor/post_services.h"
#include "tests/support/system.h"

void GuiStartFresh() {}
void ZoFlashStartFresh() {}
void GuiPagesRebindFormSet() {}
void AdvancedModeBuildPages(uint16_t first, uint16_t) { FrontEnd.built_pages.push_back(first); }
void AdvancedModeShowPage(uint16_t page_id) { FrontEnd.page_on_screen = page_id; }
bool AdvancedModeWithdrawPage(uint16_t page_id) { return page_id == FrontEnd.page_on_screen; }
EFI_STATUS GuiSetupEntry() { return FrontEnd.run_setup(); }

CallbackResult GuiBrowserActionRequest(EFI_BROWSER_ACTION_REQUEST request) {
  return FrontEnd.on_request(request);
}

namespace {

const EFI_HII_PACKAGE_LIST_HEADER* AsList(ByteView list) {
  return reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(list.data());
}

char16_t* PoolText(const std::u16string& text) {
  return static_cast<char16_t*>(PoolCopy(text.c_str(), (text.size() + 1) * sizeof(char16_t)));
}

std::u16string StoreName(std::u16string_view configuration) {
  constexpr std::u16string_view kKey = u"&NAME=";
  return ConfigHexToWideName(configuration.substr(configuration.find(kKey) + kKey.size()));
}

// What follows the header and its separator.
std::u16string_view Body(std::u16string_view configuration) {
  return configuration.substr(configuration.find(u'&', configuration.find(u"&PATH=") + 1) + 1);
}

void InstallPostServices() {
  static PostServicesProtocol post{};
  post.PostShowMessageBox = [](const char16_t* title, const char16_t* text, MessageBoxType,
                               uint8_t*) {
    FrontEnd.messages.push_back(std::u16string(title) + u": " + text);
    return EFI_SUCCESS;
  };
  ASSERT_EQ(InstallProtocol(&post), EFI_SUCCESS);
}

void InstallDevicePathToText() {
  static EFI_DEVICE_PATH_TO_TEXT_PROTOCOL to_text{};
  to_text.ConvertDevicePathToText = [](const EFI_DEVICE_PATH_PROTOCOL* path, bool, bool) {
    const uint8_t device = DevicePathFindNode(DevicePathBytes(path), NodeKind::kPci)->Data()[1];
    return PoolText(LibFormat(u"Pci(%d)", device));
  };
  ASSERT_EQ(InstallProtocol(&to_text), EFI_SUCCESS);
}

}  // namespace

TestDriver::TestDriver(ByteView package_list, uint8_t device)
    : device_(fake::AddDevice(fake::PciPath(device))) {
  ExtractConfig = [](Self* self, const char16_t* request, const char16_t**, char16_t** results) {
    return static_cast<TestDriver*>(self)->Extract(request, results);
  };
  RouteConfig = [](Self* self, const char16_t* configuration, const char16_t**) {
    return static_cast<TestDriver*>(self)->Route(configuration);
  };
  Callback = [](Self* self, EFI_BROWSER_ACTION action, uint16_t question, uint8_t type, void* value,
                EFI_BROWSER_ACTION_REQUEST* request) {
    const MutableByteView bytes(static_cast<uint8_t*>(value), sizeof(EFI_HII_REF));
    return static_cast<TestDriver*>(self)->on_callback({action, question, type, bytes, request});
  };
  EXPECT_EQ(InstallProtocol<EFI_HII_CONFIG_ACCESS_PROTOCOL>(device_, this), EFI_SUCCESS);
  Publish(package_list);
}

void TestDriver::Publish(ByteView package_list) {
  handle = fake::AddPackageList(package_list, device_);
}

void TestDriver::Update(ByteView package_list) {
  ASSERT_EQ(EngineHii().EngineHiiDatabase->UpdatePackageList(EngineHii().EngineHiiDatabase, handle,
                                                             AsList(package_list)),
            EFI_SUCCESS);
}

void TestDriver::Withdraw() {
  ASSERT_EQ(EngineHii().EngineHiiDatabase->RemovePackageList(EngineHii().EngineHiiDatabase, handle),
            EFI_SUCCESS);
}

const ControlRecord& TestDriver::Question(uint16_t id) const {
  for (const PageRecord& page : EngineForms().PageTable) {
    if (page.handle != handle) continue;
    if (const ControlRecord* question = FormSetFindQuestion(page.page_id, id)) return *question;
  }
  ADD_FAILURE() << "no question " << id;
  std::abort();
}

const PageRecord& TestDriver::Page(uint16_t form_id) const {
  for (const PageRecord& page : EngineForms().PageTable) {
    if (page.handle == handle && page.form_id == form_id) return page;
  }
  ADD_FAILURE() << "no form " << form_id;
  std::abort();
}

EFI_STATUS TestDriver::Extract(std::u16string_view request, char16_t** results) {
  if (const auto named = named_values.find(std::u16string(Body(request)));
      named != named_values.end()) {
    *results = PoolText(std::u16string(request) + u'=' + named->second);
    return EFI_SUCCESS;
  }
  const auto store = stores.find(StoreName(request));
  if (store == stores.end()) return EFI_NOT_FOUND;
  const char16_t* progress = nullptr;
  const std::u16string terminated(request);  // The routing reads up to a NUL.
  return EngineHii().EngineHiiConfigRouting->BlockToConfig(
      EngineHii().EngineHiiConfigRouting, terminated.c_str(), store->second.data(),
      store->second.size(), results, &progress);
}

EFI_STATUS TestDriver::Route(const std::u16string& configuration) {
  const std::u16string_view body = Body(configuration);
  routed.emplace_back(body);
  RETURN_IF_ERROR(route_status);
  if (!body.starts_with(u"OFFSET=")) {
    const size_t equals = body.find(u'=');
    named_values[std::u16string(body.substr(0, equals))] = ConfigHexDigits(body.substr(equals + 1));
    return EFI_SUCCESS;
  }
  const auto store = stores.find(StoreName(configuration));
  if (store == stores.end()) return EFI_NOT_FOUND;
  size_t size = store->second.size();
  const char16_t* progress = nullptr;
  return EngineHii().EngineHiiConfigRouting->ConfigToBlock(EngineHii().EngineHiiConfigRouting,
                                                           configuration.c_str(),
                                                           store->second.data(), &size, &progress);
}

FormsTest::Firmware::Firmware() {
  fake::PowerOn();
  FrontEnd = {};
  EXPECT_EQ(HiiLocateProtocols(), EFI_SUCCESS);
  EngineHii().EngineHiiHandle = fake::AddPackageList(ReadBuildFile("generated/strings.hii"));
  LanguageBuildList();
  InstallPostServices();
  InstallDevicePathToText();
}

FormsTest::FormsTest() {
  EXPECT_EQ(SetupDataAdopt(ToBytes(machine_forms::SetupData())), EFI_SUCCESS);
  SetupDataBindTables();
  CreateVariables(machine_forms::FactoryDefaults());
  card_.Stored<card_forms::CardStore>().enabled = 1;
  card_.named_values = {{u"PATH", u"0102"}, {u"Owner", u"004d0065"}};
}

void FormsTest::Load() {
  ASSERT_EQ(HiiLoadAllFormSets(), EFI_SUCCESS);
  ASSERT_EQ(VarBuildDefaultLists(), EFI_SUCCESS);
  ASSERT_EQ(VarCacheLoad(&EngineVarCache().VarCacheStdDefaults), EFI_SUCCESS);
}

machine_forms::SettingsStore FormsTest::StoredSettings() {
  using Store = machine_forms::SettingsStore;
  return ReadVariableAs<Store>(Store::kName, Store::kGuid).value();
}

Bytes WithFormPackage(ByteView original, ByteView form_package) {
  const ByteView packages = original.subspan(sizeof(EFI_HII_PACKAGE_LIST_HEADER));
  const ByteView strings = packages.subspan(LoadAs<EFI_HII_PACKAGE_HEADER>(packages)->Length);
  return fake::PackageList(
      {ToBytes(form_package),
       ToBytes(strings.first(strings.size() - sizeof(EFI_HII_PACKAGE_HEADER)))});
}
