// The compiled setup data: the pages, controls, variables and formsets that the build puts into
// the driver's own firmware file.
#pragma once

#include <optional>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/uefi/protocols/hii.h"

struct PageRecord;

inline constexpr EFI_GUID kSetupDataSectionGuid = "FE612B72-203C-47B1-8560-A66D946EB371"_guid;

inline constexpr StringId kTitleLineStringId = 3;
inline constexpr StringId kVersionLineStringId = 4;

// The strings of the engine's package that a text-mode page shows when it names none.
struct SetupScreenRecord {
  StringId title_line = 0;
  StringId version_line = 0;
};

// The block, taken apart. Each view is one whole record (unaligned), checked to lie in the block.
struct SetupData {
  struct Page {
    ByteView record;                 // With its control offsets.
    std::vector<ByteView> controls;  // With their defaults.
  };
  struct FormSet {
    ByteView record;
    uint32_t package_length = 0;  // Of the form package that it was compiled from.
  };

  EFI_GUID formset_guid = {};  // Of the engine's own formset.
  SetupScreenRecord screen;
  std::vector<Page> pages;
  std::vector<ByteView> variables;
  std::vector<FormSet> formsets;
  std::vector<ByteView> special_guids;
};

// Nothing when the block is damaged: a record or offset outside it, a reference to a variable,
// formset or page that does not exist, an unterminated name, or no pages or variables at all.
std::optional<SetupData> SetupDataParse(ByteView block);

// The loaded data; empty before it is loaded.
SetupData& CompiledSetupData();

// Loads the data from the firmware file of `image`, or from memory. Damaged data is
// EFI_VOLUME_CORRUPTED.
[[nodiscard]] EFI_STATUS SetupDataLoad(EFI_HANDLE image);
[[nodiscard]] EFI_STATUS SetupDataAdopt(Bytes block);
void SetupDataUnload();

// Makes the loaded tables the tables in use.
void SetupDataBindTables();

// A page of the tables in use.
[[nodiscard]] EFI_STATUS SetupDataGetPage(size_t index, PageRecord** page);
bool PageIsModal(size_t index);

// Loads the forms and the variables once, so that a new machine gets its password variable.
[[nodiscard]] EFI_STATUS SetupStartUp();
