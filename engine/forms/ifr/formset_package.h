#pragma once

#include <map>
#include <optional>

#include "engine/forms/records.h"

// The engine's copy of the form package of one HII handle.
struct FormSetPackage {
  struct TemporarySlot {
    uint16_t offset = 0;
    size_t width = 0;
  };

  EFI_HII_HANDLE handle = nullptr;
  std::shared_ptr<const Bytes> ifr;  // Checked; null while the formset is withdrawn or malformed.
  FormSetRecord identity;
  bool parsed = false;   // Its pages are in the tables.
  bool dynamic = false;  // It counts in DynamicPageCount.

  // Where the questions without storage keep their values, by question id. These outlast an update
  // of the package, as the values in real variables do.
  std::optional<uint32_t> temporary_variable;
  std::map<uint16_t, TemporarySlot> temporary_slots;

  // Takes over a package, if IfrCheckPackage() accepts it.
  EFI_STATUS Adopt(Bytes package);

  const IfrOp& FormSet() const { return *IfrOp::At(ifr->data() + sizeof(EFI_HII_PACKAGE_HEADER)); }
};

// A formset's GUID, with the class and subclass that its extension opcodes give.
FormSetRecord FormSetGetClass(const IfrOp& formset);

// The forms of a formset, in order, those inside conditions included.
std::vector<const IfrOp*> FormSetListForms(const IfrOp& formset);

inline uint16_t IfrGetFormId(const IfrOp& form) { return form.As<EFI_IFR_FORM>().FormId; }
