// The forms engine's state: the tables that it loaded, the watch on the HII database that keeps
// them current, and what the browser in front is doing with them.
//
// There is one for the whole driver. The tables mirror the machine's one HII database, and they are
// reached from the Form Browser 2 protocol, the POST services protocol, the hook table and the HII
// database's notifications, none of which carries a context of ours.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/forms/ifr/formset_package.h"
#include "engine/forms/records.h"
#include "platform/uefi/owners.h"

class ActionObject;
class ApplicationObject;

// Tells BrowserCallback which formset and variable a driver means.
struct CallbackContext {
  EFI_HII_HANDLE handle = nullptr;
  uint32_t variable = 0;
};

// What a running SendForm() call asked to show.
struct SendFormRequest {
  std::vector<EFI_HII_HANDLE> handles;
  std::optional<EFI_GUID> formset;
};

// A change that the HII database announced, waiting for the main loop.
struct PackageNotifyNode {
  EFI_HII_HANDLE handle;
  size_t type;  // EFI_HII_DATABASE_NOTIFY_*
};

// A question's refresh event group, open while its formset is loaded.
struct RefreshEvent {
  EFI_HII_HANDLE handle;
  ScopedEvent event;
};

struct ShownForm {
  EFI_HII_HANDLE handle;
  uint16_t form_id;
};

struct FormsEngine {
  // The tables in use. They mirror the compiled setup data until HiiLoadAllFormSets() adds what the
  // drivers publish; growing never moves a record.
  std::deque<PageRecord> PageTable;          // By page id.
  std::deque<ControlRecord> ControlTable;    // Reached through the pages.
  std::deque<VariableRecord> VariableTable;  // By engine variable number.
  std::deque<FormSetRecord> FormSetRecordTable;
  std::vector<SpecialGuidEntry> SpecialGuidList;
  // The formsets of the compiled pages. They are never listed among the other drivers' pages.
  std::vector<EFI_GUID> StaticFormSetGuidList;
  // The slots of released controls; the one to use next comes last.
  std::vector<ControlRecord*> free_controls;
  // The page that lists the other drivers' formsets. The front end sets it.
  PageId DynamicPageParentId = kRootPageId;
  // The number of other drivers' formsets that parsed; mirrored in the variable of the same name.
  uint64_t DynamicPageCount = 0;
  // One entry for each handle whose formset the engine has loaded, withdrawn ones included.
  std::deque<FormSetPackage> FormSetPackages;
  std::vector<RefreshEvent> RefreshEventTable;

  // The watch on the HII database: what it announced since the main loop last looked, and whether
  // the main loop is applying it now.
  std::vector<PackageNotifyNode> package_queue;
  std::vector<EFI_HANDLE> registrations;
  bool PackageQueueBusy = false;
  // The formset that was withdrawn last, while its update is open, and the form that was on screen
  // when it went.
  EFI_HII_HANDLE FormSetUpdateHandle = nullptr;
  bool FormSetUpdatePending() const { return FormSetUpdateHandle != nullptr; }
  std::optional<ShownForm> form_to_reselect;

  // Null while no text-mode browser runs, which under the graphical front end is always.
  ApplicationObject* CurrentApplication = nullptr;
  // The source that modal dialogs read: the application's, or that of the outermost dialog.
  ActionObject* CurrentActionObject = nullptr;
  // Of the innermost call into a driver.
  CallbackContext CurrentCallbackContext;
  // What a running SendForm() asked to show.
  std::optional<SendFormRequest> ActiveSendForm;
  // The selection boxes now open, counting those that entry callbacks opened inside others.
  size_t open_selection_boxes = 0;
};

FormsEngine& EngineForms();
