// The records of the compiled setup data, as they lie in the firmware file. Their handles are not
// filled in until the engine has records of its own, and are never read from here.
#pragma once

#include <array>
#include <cstddef>

#include "platform/uefi/types.h"

// Followed by the offsets of its controls.
struct CompiledPage {
  uint64_t handle;
  uint16_t formset;
  uint16_t form_id;
  uint16_t title_line;
  uint16_t title;
  uint16_t page_id;
  uint16_t parent_page_id;
  uint32_t flags;
  uint16_t focus_key;
  uint16_t reserved2;
  uint32_t control_count;
};
static_assert(sizeof(CompiledPage) == 32);

// Followed by the manufacturing default, the standard default, and an id and a value for each
// further default store.
struct CompiledControl {
  static constexpr uint16_t kTypeMask = 0x0FFF;

  uint64_t handle;
  uint32_t variable;
  uint16_t question_id;
  uint16_t device_path;
  uint8_t extra_default_count;
  uint16_t target_question_id;
  uint16_t type;
  uint16_t page_id;
  uint16_t target_page_id;
  uint32_t flags;
  uint16_t help;
  uint16_t reserved1;
  uint16_t key;
  uint16_t reserved2;
  uint64_t opcode;  // Both count from the start of the form package; 0 is none.
  uint64_t condition;
  uint16_t default_width;
  uint16_t default_width_again;
  uint16_t prompt;
};
static_assert(sizeof(CompiledControl) == 64);
static_assert(offsetof(CompiledControl, type) == 20 && offsetof(CompiledControl, flags) == 28);
static_assert(offsetof(CompiledControl, opcode) == 40);

struct CompiledVariable {
  EFI_GUID guid;
  std::array<char16_t, 40> name;
  uint32_t attributes;
  uint32_t varstore_id;
  uint32_t flags;
  uint16_t name_id;
  uint16_t reserved;
  uint64_t handle;
  uint16_t size;
};
static_assert(sizeof(CompiledVariable) == 128 && offsetof(CompiledVariable, size) == 120);

struct CompiledFormSet {
  EFI_GUID guid;
  uint16_t formset_class;
  uint16_t subclass;
};
static_assert(sizeof(CompiledFormSet) == 20);

struct CompiledSpecialGuid {
  EFI_GUID guid;
  std::array<char16_t, 40> paths;
  uint32_t flags;
  uint32_t kind;
};
static_assert(sizeof(CompiledSpecialGuid) == 104);
