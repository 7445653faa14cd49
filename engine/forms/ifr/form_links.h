// The tree of a formset's pages, as its links imply it.
#pragma once

#include <map>
#include <span>

#include "engine/forms/records.h"

struct FormPage {
  const IfrOp* form;
  PageRecord* page;
};

class FormLinkMap {
 public:
  explicit FormLinkMap(std::span<const FormPage> forms);

  // The root page for a form id that the formset does not have.
  PageId FormIdToPageId(uint16_t form_id) const;

 private:
  std::map<uint16_t, PageId> pages_;
};

// Gives every page its parent: the page with the last link to it, else the first page, which itself
// has none. Following parents always ends at the first page. There must be one.
FormLinkMap FormSetBuildFormLinks(const EFI_GUID& formset, std::span<const FormPage> forms);
