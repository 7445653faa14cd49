#include "gui/setup/pages/engine_pages.h"

#include <algorithm>

#include "engine/core/hii/hii_strings.h"
#include "engine/core/post/post_state.h"
#include "gui/setup/screens/advanced/advanced_pages.h"

namespace {

// Its first form is only shown when a boot flow asks for it.
constexpr EFI_GUID kRecoveryFormSetGuid = "80E1202E-2697-4264-9CC9-80762C3E5863"_guid;
constexpr uint16_t kRecoveryFormId = 1;

// The page and its ancestors, from the page upwards. Forms may link in circles.
std::vector<const PageRecord*> Ancestry(const PageRecord& page) {
  std::vector<const PageRecord*> pages;
  for (const PageRecord* each = &page; each; each = GuiParentPage(*each)) {
    if (std::find(pages.begin(), pages.end(), each) != pages.end()) break;
    pages.push_back(each);
  }
  return pages;
}

}  // namespace

PageRecord* GuiFindEnginePage(uint16_t form_id) {
  return GuiFindEnginePageInFormSet(form_id, kMainFormSetGuid);
}

PageRecord* GuiFindEnginePageInFormSet(uint16_t form_id, const EFI_GUID& formset) {
  return PageFindByFormSetFormId(formset, form_id);
}

bool GuiPageIsShowable(const PageRecord& page) {
  if (!page.IsLive() || page.page_id == kRootPageId) return false;
  if (page.form_id == kMenuFormId || page.form_id == kHiddenFormId) return false;
  const bool recovery =
      page.form_id == kRecoveryFormId && PageFormSetGuid(page) == kRecoveryFormSetGuid;
  return !recovery || EnginePost().RequestedStartPage != 0;
}

std::vector<PageRecord*> GuiTabPages() {
  std::vector<PageRecord*> tabs;
  PageId group = kRootPageId;
  for (PageRecord& page : EngineForms().PageTable) {
    if (page.IsLive() && page.form_id == kMenuFormId) group = page.page_id;
    const bool top_level = page.parent_page_id == group || page.parent_page_id == kRootPageId;
    if (top_level && !page.Has(kPageNotTopLevel) && GuiPageIsShowable(page)) tabs.push_back(&page);
  }
  return tabs;
}

PageRecord* GuiParentPage(const PageRecord& page) {
  PageRecord* parent = PageFind(page.parent_page_id);
  return parent && parent != &page && GuiPageIsShowable(*parent) ? parent : nullptr;
}

PageRecord* AdvancedFindTabPage(PageId page_id) {
  const PageRecord* page = PageFind(page_id);
  return page ? PageFind(Ancestry(*page).back()->page_id) : nullptr;
}

ControlRecord* GuiFindControl(const PageRecord& page, ControlAddress address) {
  for (ControlRecord* control : page.controls) {
    if (control->key == address.key && control->list_index == address.list_index) return control;
  }
  return nullptr;
}

std::u16string GuiPageTitle(const PageRecord& page) {
  return page.IsLive() ? HiiText(page.handle, page.title) : std::u16string();
}

std::u16string GuiPageTitlePath(PageId page_id) {
  const PageRecord* page = PageFind(page_id);
  if (!page || page_id == kRootPageId) return {};
  std::vector<const PageRecord*> pages = Ancestry(*page);

  // From the My Favorites tab, the path is the way that the user came.
  const PageRecord* favorites = GuiFindEnginePage(kMyFavoritesFormId);
  if (GuiAdvanced().AdvancedFavTabMode && favorites) {
    pages.resize(std::min<size_t>(pages.size() - 1, GuiAdvanced().AdvancedFavTabDepth));
    pages.push_back(favorites);
  }

  std::u16string path;
  for (auto each = pages.rbegin(); each != pages.rend(); ++each) {
    if (!path.empty()) path += u'\\';
    path += GuiPageTitle(**each);
  }
  return path;
}
