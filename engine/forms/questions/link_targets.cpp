#include "engine/forms/questions/link_targets.h"

#include <set>

#include "engine/core/hii/hii_strings.h"
#include "engine/forms/storage/driver_calls.h"
#include "engine/forms/tables.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/owners.h"
#include "platform/uefi/protocols/device_path_to_text.h"

namespace {

PageRecord* FindForm(const EFI_GUID& formset, uint16_t form_id) {
  return formset == EFI_GUID{} ? nullptr : PageFindByFormSetFormId(formset, form_id);
}

PageRecord* FindDevice(const ControlRecord& link, StringId device_path) {
  const std::u16string text = device_path == 0 ? u"" : HiiText(link.handle, device_path);
  if (text.empty()) return nullptr;
  const std::vector<PageId> pages = PagesFindByDevicePath(text);
  return pages.empty() ? nullptr : PageFind(pages.front());
}

// Whether going back from `page` ever comes to `ancestor`.
bool DescendsFrom(const PageRecord& page, PageId ancestor) {
  PageId id = page.page_id;
  for (size_t steps = 0;
       id != kRootPageId && id != ancestor && steps < EngineForms().PageTable.size(); ++steps) {
    id = EngineForms().PageTable[id].parent_page_id;
  }
  return id == ancestor;
}

void ResolveFromOpcode(const PageRecord& page, ControlRecord& link) {
  const auto ref = link.opcode->As<EFI_IFR_REF4>();
  PageRecord* target = FindForm(ref.FormSetId, ref.FormId);
  // Going back from the target returns here, unless this link is itself a way back.
  if (target && !DescendsFrom(page, target->page_id)) target->parent_page_id = page.page_id;

  if (link.opcode->Length() >= kIfrRef4Length) {
    target = FindDevice(link, ref.DevicePath);
  } else if (!target) {
    target = FindForm(PageFormSetGuid(page), ref.FormId);
  }
  link.target_page_id = target ? target->page_id : page.page_id;
}

void ResolveFromValue(const PageRecord& page, ControlRecord& link) {
  link.target_page_id = page.page_id;
  link.target_question_id = 0;
  const std::optional<EFI_HII_REF> ref = LoadAs<EFI_HII_REF>(link.defaults.standard);
  if (!ref) return;

  const PageRecord* target = ref->DevicePath == 0 ? FindForm(ref->FormSetGuid, ref->FormId)
                                                  : FindDevice(link, ref->DevicePath);
  if (!target || !PageFindControlByQuestionId(target->page_id, ref->QuestionId)) return;
  link.target_page_id = target->page_id;
  link.target_question_id = ref->QuestionId;
}

}  // namespace

void RefResolveTarget(const PageRecord& page, ControlRecord& link) {
  if (!link.handle || !link.opcode || link.opcode->Code() != EFI_IFR_REF_OP) return;
  const size_t length = link.opcode->Length();
  if (length >= kIfrRef2Length)
    link.target_question_id = link.opcode->As<EFI_IFR_REF4>().QuestionId;
  if (length >= kIfrRef3Length) ResolveFromOpcode(page, link);
  if (length < kIfrRefLength) ResolveFromValue(page, link);
}

std::vector<PageId> PagesFindByDevicePath(std::u16string_view text) {
  std::vector<PageId> pages;
  std::set<EFI_HII_HANDLE> seen;
  for (const PageRecord& page : EngineForms().PageTable) {
    if (page.page_id == kRootPageId || !page.IsLive() || !seen.insert(page.handle).second) continue;
    if (DevicePathToTextString(HiiHandleGetDevicePath(page.handle)) == text) {
      pages.push_back(page.page_id);
    }
  }
  return pages;
}

std::optional<std::u16string> DevicePathToTextString(ByteView path) {
  const auto* to_text = LocateProtocol<EFI_DEVICE_PATH_TO_TEXT_PROTOCOL>();
  if (!to_text || path.empty()) return std::nullopt;
  const PoolPtr<char16_t> text(to_text->ConvertDevicePathToText(AsDevicePath(path), false, false));
  if (!text) return std::nullopt;
  return text.get();
}
