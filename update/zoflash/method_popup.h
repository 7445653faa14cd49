// The popup that asks how to update: from a storage device or over the internet.
#pragma once

#include <cstdint>

#include "gui/setup/tree/item_tree.h"

class FlashTool;

class MethodPopup {
 public:
  explicit MethodPopup(FlashTool& tool) : tool_(tool) {}
  ~MethodPopup();
  MethodPopup(const MethodPopup&) = delete;
  MethodPopup& operator=(const MethodPopup&) = delete;

  // Built anew for each start of the tool, and shown over it; confirming the storage devices goes
  // back to the tool's screen.
  void Open();
  // Forgets a choice that was not confirmed.
  void Forget() { ZoFlashPendingMethod = Method::kNone; }

  // The routines of its buttons: a method button chooses; the same button again, or Next,
  // confirms.
  void ZoFlashMethodStorage();
  void ZoFlashMethodInternet();
  void ZoFlashMethodNext();

 private:
  enum class Method : uint8_t { kNone = 0, kStorage = 1, kInternet = 2 };

  // Builds the popup's tree from its table, anew.
  void ZoFlashBuildPageTree();

  void ConfirmStorage();
  void ConfirmInternet();

  FlashTool& tool_;
  GuiItemNode* popup_ = nullptr;
  Method ZoFlashPendingMethod = Method::kNone;
};
