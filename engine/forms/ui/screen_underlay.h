#pragma once

#include <memory>
#include <optional>

#include "engine/core/image/blt_image.h"
#include "engine/core/screen/screen_buffer.h"

// What a popup covers: the cells of the text screen, and the pixels that the text screen knows
// nothing of, such as the logo.
class ScreenUnderlay {
 public:
  ScreenUnderlay();

  // For a popup that stays up while others draw: notes how the screen looks with it. Restore then
  // leaves alone whatever has changed since.
  void NoteCovered() { covered_ = Snapshot::Take(); }

  // Counts what others have drawn since NoteCovered as lying beneath the popup.
  void KeepLaterDrawing();

  void Restore();

 private:
  struct Snapshot {
    static Snapshot Take();

    std::unique_ptr<ScreenSaveRecord> cells;
    std::optional<BltImage> pixels;
  };

  Snapshot beneath_;
  std::optional<Snapshot> covered_;
};

// Puts the console's cursor back the way it was, shown or hidden.
class ScopedCursor {
 public:
  ScopedCursor();
  ScopedCursor(const ScopedCursor&) = delete;
  ScopedCursor& operator=(const ScopedCursor&) = delete;
  ~ScopedCursor();

  void ShowAt(size_t column, size_t row, uint8_t attribute);
  void Hide();

 private:
  bool was_visible_;
};
