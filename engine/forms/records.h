// The forms model: one page per form, one control per question or statement, one variable per
// store. Pages and controls keep their addresses until SetupTablesReset().
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/forms/ifr/ifr_op.h"
#include "platform/base/bytes.h"
#include "platform/uefi/protocols/hii.h"
#include "platform/uefi/types.h"

using PageId = uint16_t;

inline constexpr PageId kRootPageId = 0;
inline constexpr PageId kNoPage = 0xFFFF;

enum class ControlType : uint16_t {
  kPlaceholder = 0,  // A lock or a modal tag.
  kLink = 1,
  kCommandLine = 2,
  kText = 3,
  kDate = 4,
  kTime = 5,
  kOneOf = 6,
  kSubtitle = 8,
  kInconsistentIf = 9,
  kCheckBox = 10,
  kNumeric = 11,
  kPassword = 13,
  kPageTabs = 14,  // The tab line of a text-mode page.
  kOrderedList = 15,
  kString = 19,
  kNoSubmitIf = 22,
  kAction = 27,
  kResetButton = 28,
  kRule = 29,
  kCompiledLink = 30,
  kSwitch = 31,
};

// What becomes of a control when setup was entered with the user password. Any state but kNone
// also sets the control's conditions aside.
enum class ControlOverride : uint8_t { kNone, kAlwaysShown, kGrayedForUser, kHiddenFromUser };

enum ControlRecordFlags : uint32_t {
  kControlUsable = 0x01,
  kControlOverrideMask = 0x06,
  kControlResetRequired = 0x08,
  kControlReadOnly = 0x10,
  kControlCallback = 0x20,
  kControlComputedDefault = 0x40,
  kControlRefreshPeriodMask = 0xFF00,
  kControlRefreshEvent = 0x10000,
  kControlValueExpressions = 0x20000,
};
inline constexpr int kControlOverrideShift = 1;
inline constexpr int kControlRefreshPeriodShift = 8;

// A question's default in a store other than the standard and the manufacturing one.
struct DefaultValueNode {
  uint16_t default_id = 0;
  Bytes value;
};

// A question's constant defaults. All values have the same size, 0 when it declares none.
struct ControlDefault {
  Bytes manufacturing;
  Bytes standard;
  std::vector<DefaultValueNode> extra;

  size_t Width() const { return standard.size(); }
};

// One question or statement. A copy is a control in its own right: it keeps the IFR alive and can
// be edited without touching the original (questions/control_edit.h).
struct ControlRecord {
  EFI_HII_HANDLE handle = nullptr;  // Null once its formset is withdrawn.
  ControlType type = ControlType::kPlaceholder;
  uint32_t flags = 0;
  PageId page_id = kRootPageId;
  uint16_t key = 0;         // Unique within the form.
  uint16_t list_index = 0;  // The entry of a dynamic list that a copy stands for.

  uint16_t question_id = 0;  // A rule's id, or a reset button's default store.
  uint16_t prompt = 0;
  uint16_t help = 0;
  uint16_t device_path = 0;  // String id.

  uint32_t variable = 0;    // Index in VariableTable; 0 also when it has no storage.
  uint16_t var_offset = 0;  // Where in that variable the value lies.
  ControlDefault defaults;

  PageId target_page_id = kNoPage;
  uint16_t target_question_id = 0;

  const IfrOp* opcode = nullptr;     // Null for the two checks and for some of the root's links.
  const IfrOp* condition = nullptr;  // The outermost condition around it, or the check itself.
  std::shared_ptr<const Bytes> ifr;  // What those two point into.

  bool Has(ControlRecordFlags flag) const { return flags & flag; }
  bool IsLink() const { return type == ControlType::kLink || type == ControlType::kCompiledLink; }
  bool IsCheck() const {
    return type == ControlType::kInconsistentIf || type == ControlType::kNoSubmitIf;
  }
  // In units of 200 ms; 0 for none.
  uint8_t RefreshPeriod() const {
    return static_cast<uint8_t>(flags >> kControlRefreshPeriodShift);
  }
  ControlOverride Override() const {
    return static_cast<ControlOverride>((flags & kControlOverrideMask) >> kControlOverrideShift);
  }
};

enum PageRecordFlags : uint32_t {
  kPageNotTopLevel = 0x01,  // Not offered as a tab.
  kPageModal = 0x10,
  kPageDynamic = 0x20,  // The top page of another driver's formset.
  kPageStandardMap = 0x40,
};

// One form.
struct PageRecord {
  EFI_HII_HANDLE handle = nullptr;  // Null while no live formset stands behind the page.
  bool withdrawn = false;           // Its formset is gone, and may yet be replaced.
  uint16_t formset = 0;             // Index in FormSetRecordTable.
  uint16_t form_id = 0;
  uint16_t title = 0;
  uint16_t title_line = 0;  // The top line of its text-mode page; 0 for the engine's own.
  PageId page_id = kRootPageId;
  PageId parent_page_id = kRootPageId;
  uint32_t flags = 0;
  uint16_t focus_key = 0;  // The key of the control that takes the focus first.
  std::vector<ControlRecord*> controls;

  bool Has(PageRecordFlags flag) const { return flags & flag; }
  bool IsLive() const { return handle != nullptr; }
};

enum VariableRecordFlags : uint32_t {
  kVariableNeverWritten = 0x02,
  kVariableCacheOnly = 0x04,
  kVariableEfiStore = 0x1000,
  kVariableNameValue = 0x2000,
};

// One variable store.
struct VariableRecord {
  EFI_GUID guid{};
  std::u16string name;
  uint32_t attributes = 0;  // 0 stands for non-volatile with boot-service and runtime access.
  uint32_t varstore_id = 0;
  uint32_t flags = 0;
  uint16_t name_id = 0;
  EFI_HII_HANDLE handle = nullptr;  // The formset that owns it; null while unbound.
  uint16_t size = 0;
  Bytes initial_value;  // Of a cache-only variable, until the cache holds another.

  bool Has(VariableRecordFlags flag) const { return flags & flag; }
};

struct FormSetRecord {
  EFI_GUID guid{};
  uint16_t formset_class = 0;
  uint16_t subclass = 0;

  bool operator==(const FormSetRecord&) const = default;
};

enum SpecialFlags : uint32_t {
  kSpecialByKind = 0x01,
  kSpecialLaunchFvFile = 0x02,
  kSpecialLaunchPaths = 0x04,
  kSpecialNotifyFirst = 0x08,
};

enum class SpecialKind : uint32_t {
  kNone = 0,
  kBoot = 1,
  kMenuAction = 2,
  kCallback = 3,
  kLanguage = 5,
  kBbsGroup = 7,
  kDriveSecurity = 8,
  kFormSets = 14,
  kDriverHealth = 16,
  kDriverHealthController = 17,
  kDriverOrder = 18,
};

// Makes the controls whose condition tests a variable of this GUID special.
struct SpecialGuidEntry {
  EFI_GUID guid{};       // With kSpecialLaunchFvFile, also the file to launch.
  std::u16string paths;  // Separated by '|'.
  uint32_t flags = 0;
  SpecialKind kind = SpecialKind::kNone;

  bool Has(SpecialFlags flag) const { return flags & flag; }
};
