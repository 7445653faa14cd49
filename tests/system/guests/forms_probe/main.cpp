// Runs the forms engine, without any screen, over the board's forms and the stock drivers'. It logs
// the formsets and a few values, then edits and saves those values as a user would.

#include "board/forms/board.forms.h"
#include "board/loader/power_on.h"
#include "board/log.h"
#include "engine/core/boot/boot_options.h"
#include "engine/core/hii/hii_protocols.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/post/language_list.h"
#include "engine/core/setup_data/setup_data.h"
#include "engine/forms/browser/form_browser.h"
#include "engine/forms/loader/hii_packages.h"
#include "engine/forms/loader/loader.h"
#include "engine/forms/loader/package_queue.h"
#include "engine/forms/questions/accessors.h"
#include "engine/forms/questions/callbacks.h"
#include "engine/forms/questions/values.h"
#include "engine/forms/storage/save.h"
#include "engine/forms/tables.h"
#include "platform/base/text.h"
#include "platform/hardware/hardware.h"
#include "platform/runtime/image_main.h"
#include "platform/uefi/handles.h"

namespace {

struct Edit {
  std::string_view formset;
  std::string_view prompt;
  uint64_t number = 0;
  std::u16string_view text = {};
};

constexpr Edit kSettings[] = {
    {.formset = "Setup", .prompt = "POST Delay Time", .number = 7},
    {.formset = "Setup", .prompt = "Asset Tag", .text = u"Bench 12"},
    {.formset = "iSCSI Configuration",
     .prompt = "iSCSI Initiator Name",
     .text = u"iqn.2026-01.a:b"},
};

// The driver answers by replacing its forms, and the new network interface brings formsets with it.
constexpr Edit kAddVlan[] = {
    {.formset = "VLAN Configuration", .prompt = "Enter Configuration Menu"},
    {.formset = "VLAN Configuration", .prompt = "VLAN ID", .number = 42},
    {.formset = "VLAN Configuration", .prompt = "Add VLAN"},
};

std::string Text(EFI_HII_HANDLE handle, StringId id) {
  const std::string text = Narrow(HiiText(handle, id));
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

std::string TitleOf(const FormSetPackage& package) {
  return package.ifr ? Text(package.handle, IfrGetTitleId(&package.FormSet())) : "(malformed)";
}

const ControlRecord* Find(const Edit& edit) {
  for (const PageRecord& page : EngineForms().PageTable) {
    const FormSetPackage* package = FormSetPackageFind(page.handle);
    if (!package || TitleOf(*package) != edit.formset) continue;
    for (const ControlRecord* control : page.controls) {
      if (Text(control->handle, control->prompt) == edit.prompt) return control;
    }
  }
  board::Log("forms: error: no question %s", std::string(edit.prompt).c_str());
  return nullptr;
}

void LogFormSets() {
  for (const FormSetPackage& package : EngineForms().FormSetPackages) {
    const bool is_setup = !package.ifr || package.FormSet().As<EFI_IFR_FORM_SET>().ClassGuid ==
                                              EFI_HII_PLATFORM_SETUP_FORMSET_GUID;
    if (!is_setup) continue;
    const size_t forms = package.ifr ? FormSetListForms(package.FormSet()).size() : 0;
    const size_t pages =
        std::count_if(EngineForms().PageTable.begin(), EngineForms().PageTable.end(),
                      [&](const auto& page) { return page.handle == package.handle; });
    board::Log("forms: formset %s: %zu of %zu forms", TitleOf(package).c_str(), pages, forms);
  }
}

void LogValue(const Edit& edit) {
  const ControlRecord* question = Find(edit);
  if (!question) return;
  const std::string value = question->type == ControlType::kString
                                ? Narrow(StoredText(ControlGetValue(*question).value_or(Bytes())))
                                : std::to_string(ControlGetNumber(*question));
  board::Log("forms: value %s = %s", std::string(edit.prompt).c_str(), value.c_str());
}

void LogVlans() {
  const ControlRecord* add = Find(kAddVlan[2]);
  if (!add) return;
  for (const ControlRecord* control : EngineForms().PageTable[add->page_id].controls) {
    if (control->type != ControlType::kCheckBox) continue;
    board::Log("forms: listed %s", Text(control->handle, control->prompt).c_str());
  }
}

EFI_STATUS Apply(const Edit& edit) {
  const ControlRecord* question = Find(edit);
  if (!question) return EFI_NOT_FOUND;
  CallbackValues values;
  if (ControlGetStorageWidth(*question) != 0) {
    values.CallbackOldValue = CallbackSaveOldValue(*question);
    RETURN_IF_ERROR(
        ControlSetValue(*question, edit.text.empty() ? AsBytes(edit.number) : AsBytes(edit.text)));
  }
  if (question->Has(kControlCallback)) {
    RETURN_IF_ERROR(
        ControlInvokeCallback(*question, question->question_id, EngineAction::kChanging, values));
  }
  PackageNotifyQueueApply();
  return EFI_SUCCESS;
}

EFI_STATUS StartEngine() {
  RETURN_IF_ERROR(HiiLocateProtocols());
  RETURN_IF_ERROR(SetupDataAdopt(ToBytes(board_forms::SetupData())));
  SetupDataBindTables();
  FormBrowser2RemoveExisting();
  RETURN_IF_ERROR(InstallProtocol(&FormBrowser2Protocol));
  LanguageBuildList();
  RETURN_IF_ERROR(BootEnumerateOptions());
  RETURN_IF_ERROR(SetupStartUp());
  PackageNotifyQueueApply();
  return EFI_SUCCESS;
}

EFI_STATUS Run() {
  RETURN_IF_ERROR(board::BringUp());
  RETURN_IF_ERROR(StartEngine());
  LogFormSets();
  for (const Edit& edit : kSettings) LogValue(edit);

  for (const Edit& edit : kSettings) RETURN_IF_ERROR(Apply(edit));
  for (const Edit& edit : kAddVlan) RETURN_IF_ERROR(Apply(edit));
  LogVlans();
  return SaveAllSetupVariables();
}

}  // namespace

EFI_STATUS ImageMain() {
  board::Log("forms: done, status %u", static_cast<unsigned>(Run()));
  hw::Halt();
}
