// The ZO Flash tool: one object that owns the tool's state for as long as the tool runs, from
// `ZoFlashStart` until the user leaves it.
#pragma once

#include <memory>
#include <string>

#include "gui/setup/dialogs/folder_browser.h"
#include "gui/setup/tree/item_tree.h"
#include "platform/base/bytes.h"
#include "update/zoflash/flash_write.h"
#include "update/zoflash/method_popup.h"

// Where an image came from: the confirmation and the file path say so.
class InternetPage;

enum class ImageSource : uint8_t { kStorage, kDownload };

class FlashTool final : public FlashProgressView {
 public:
  FlashTool();
  ~FlashTool();
  FlashTool(const FlashTool&) = delete;
  FlashTool& operator=(const FlashTool&) = delete;

  // The tool that runs, for the routines of its screens; null while none does.
  static FlashTool* Running();

  // Builds the screen, shows it, finishes a flash update that the platform began and offers the
  // ways to update. Returns how the flash request variable was cleared.
  [[nodiscard]] EFI_STATUS Start();

  // The tool's screen again, over whatever was shown on top of it.
  void ShowScreen();
  // Redraws the internet button, whose text says whether a connection is up.
  void RefreshInternetButton();
  // Checks an image and, once the user confirms, writes it. Returns only when nothing was written;
  // the user has then been told why.
  void CheckAndWrite(Bytes image, ImageSource source);

  MethodPopup& Methods() { return methods_; }
  // Built when it is first opened, and kept while the tool runs.
  InternetPage& Internet();

  // The routines of the screen (flash_tool_screen.cpp binds them).
  void OnDriveChosen(uint32_t row);
  void OnFileChosen(uint32_t row);
  void OnInternetButton();
  // Asks whether to leave; true when the tool has ended and may be freed.
  [[nodiscard]] bool Leave();

  // What the screen's texts show.
  std::u16string RunningModelLine() const;
  const std::u16string& PathLine() const { return path_line_; }
  std::u16string ImageModelLine() const;
  std::u16string ImageVersionLine() const;
  std::u16string ImageDateLine() const;
  bool Processing() const { return processing_; }
  uint64_t GaugePercent() const;
  ListRecord FileRows() const { return browser_.Rows(); }

  // FlashProgressView.
  void ZoFlashShowProcessing() override;
  void ShowProgress(uint32_t done, uint32_t total) override;

 private:
  void BuildScreen();
  GuiItemNode* Node(NodeId id) const;
  void Show(NodeId focus = 0);
  void Refresh();
  NodeId ListToFocus() const;
  void ZoFlashShowProgressGauge(bool shown);
  void ShowPathOfFolder();
  void ZoFlashRefreshFileList();
  void ZoFlashShowImageInfo(const FlashUpdateRecord& record);
  // Back to the lists after a file was chosen, whatever became of it.
  void BackToTheLists();
  void ZoFlashUpdateOnFlashBoot();
  // The one write path, with the gauge; after a good write it resets into the new firmware, so it
  // returns only what failed.
  [[nodiscard]] FlashWriteResult Write(const VerifiedImage& image);
  [[noreturn]] void FinishUpdate();

  GuiItemNode* root_ = nullptr;
  FolderBrowser browser_{u".cap", u".CAP"};  // Holds `ZoFlashCurrentFolder`.
  bool ZoFlashListShown = false;
  bool ZoFlashHidePicture = false;
  bool ZoFlashInternetOffered = false;
  // The screen and focus that were shown before the tool, and that leaving shows again.
  GuiItemNode* saved_screen_ = nullptr;
  GuiItem* saved_item_ = nullptr;
  // The identity of the running firmware, and of the image that was checked last.
  std::u16string running_model_;
  std::u16string image_model_;
  std::u16string image_version_;
  std::u16string image_date_;
  std::u16string path_line_;
  bool processing_ = false;
  uint32_t gauge_done_ = 0;
  uint32_t gauge_total_ = 1;
  bool writing_ = false;
  MethodPopup methods_;
  std::unique_ptr<InternetPage> internet_;
};
