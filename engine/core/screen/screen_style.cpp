#include "engine/core/screen/screen_style.h"

#include <utility>

#include "engine/core/hii/hii_strings.h"
#include "engine/core/lib/print.h"
#include "engine/core/post/language_list.h"
#include "engine/core/post/post_state.h"
#include "engine/core/post/version_line.h"
#include "engine/core/screen/screen_buffer.h"
#include "engine/core/setup_data/setup_data.h"
#include "platform/uefi/protocols/console.h"

namespace {

constexpr ScreenStyle kWideStyle = {
    .wide = true,
    .margins = {2, 37, 2, 27},
    .attributes = {EFI_TEXT_ATTR(EFI_GREEN, EFI_RED), EFI_TEXT_ATTR(EFI_WHITE, EFI_BLACK)}};

}  // namespace

EFI_STATUS ScreenStyleSelect() {
  // Matching comes first, because the screen shrinks when the console has no mode of its size.
  const EFI_STATUS status = ScreenMatchConsoleMode();
  EngineTextScreen().CurrentScreenStyle =
      EngineTextScreen().ScreenColumns == kMaxScreenColumns ? kWideStyle : ScreenStyle();
  return status;
}

void PatchTitleAndVersionStrings() {
  if (std::exchange(EnginePost().title_and_version_filled_in, true)) return;
  PatchVersionStringsAllLangs();
  for (const LanguageRecord& language : EnginePost().LanguageList) {
    const auto title = HiiGetStringById(kEnginePackage, kTitleLineStringId, language.code);
    if (!title) continue;
    HiiSetStringForLanguage(kEnginePackage, kTitleLineStringId, language.code,
                            LibFormat(*title, kBuiltInVersionYear));
  }
}
