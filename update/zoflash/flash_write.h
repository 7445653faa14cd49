// Writing a verified image through the flash-update protocol of its own flasher module.
#pragma once

#include <string>

#include "platform/uefi/types.h"
#include "update/zoflash/verified_image.h"

// Who shows a write as it runs: the screen that asked for it.
class FlashProgressView {
 public:
  // "Processing..." in place of the help, and the gauge, drawn at once.
  virtual void ZoFlashShowProcessing() = 0;
  // Moves the gauge and draws it.
  virtual void ShowProgress(uint32_t done, uint32_t total) = 0;

 protected:
  FlashProgressView() = default;
  ~FlashProgressView() = default;
  FlashProgressView(const FlashProgressView&) = default;
  FlashProgressView& operator=(const FlashProgressView&) = default;
};

// The counts of one write: the protocol's counter of the work that remains, and its value when
// the write began.
class FlashProgress {
 public:
  FlashProgress(const uint32_t& remaining, FlashProgressView& view)
      : remaining_(remaining), total_(remaining), view_(view) {}

  // The protocol says that it got on. A counter that grew instead leaves the gauge as it is.
  void Advanced() const;

 private:
  const uint32_t& remaining_;
  const uint32_t total_;
  FlashProgressView& view_;
};

struct FlashWriteResult {
  EFI_STATUS status = EFI_SUCCESS;
  std::u16string message;  // Why it failed.
};

// Writes the image through its flasher, with the progress shown by `view`.
[[nodiscard]] FlashWriteResult ZoFlashWriteImage(const VerifiedImage& image,
                                                 FlashProgressView& view);

// Tells the flash that this tool is the one that writes it.
void ZoFlashAnnounceTool();
