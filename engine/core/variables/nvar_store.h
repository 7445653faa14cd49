// A read-only view of an image of the firmware's variable store: a sequence of "NVAR" records, and
// a table of GUIDs that grows down from the image's end. Damaged records are passed over.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/bytes.h"
#include "platform/uefi/types.h"

struct NvarStore {
  ByteView image;
  size_t first = 0;  // The offset of the first record.
  size_t end = 0;    // Where the records end; `first` in an empty store.
};

// A record that has been checked. A variable is a head, which has its name and GUID, and the chain
// of newer versions that the head leads to.
struct NvarRecord {
  size_t offset = 0;
  size_t size = 0;
  std::optional<size_t> next;  // The offset of the next version.
  bool is_head = false;
  EFI_GUID guid = {};
  std::u16string name;
  ByteView data;
};

NvarStore NvarStoreInit(ByteView image, size_t first_record = 0);

bool NvarIsValid(size_t offset, const NvarStore& store);

// Walk the heads.
std::optional<NvarRecord> NvarFirstRecord(const NvarStore& store);
std::optional<NvarRecord> NvarNextRecord(const NvarRecord& record, const NvarStore& store);

bool NvarMatchName(const NvarRecord& record, std::u16string_view name, const EFI_GUID& guid);
std::optional<NvarRecord> NvarFind(std::u16string_view name, const EFI_GUID& guid,
                                   const NvarStore& store);

// The data of the newest valid version.
ByteView NvarGetData(const NvarRecord& head, const NvarStore& store);

// Looks a variable up with the conventions of GetVariable.
[[nodiscard]] EFI_STATUS NvarGetVariable(const char16_t* name, const EFI_GUID* guid, size_t* size,
                                         void* data, const NvarStore& store);
