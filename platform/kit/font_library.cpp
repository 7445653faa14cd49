/*
 * Creates the FreeType instance on first use; after a failure, the next call tries again.
 */
#include "platform/kit/font_library.h"

namespace kit {

FT_Library FontLibrary() {
  static FT_Library library = nullptr;
  if (!library && FT_Init_FreeType(&library) != FT_Err_Ok) library = nullptr;
  return library;
}

}  // namespace kit
