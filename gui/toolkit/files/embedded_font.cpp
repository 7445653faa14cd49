#include "gui/toolkit/files/embedded_font.h"

ByteView EmbeddedFont() {
  static constexpr uint8_t kFont[] = {
#include "fonts/embedded.inc"
  };
  return kFont;
}
