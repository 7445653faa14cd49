// The tool's second road: the update over the internet, on a page shown over the tool's screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gui/setup/tree/item_table.h"
#include "update/zoflash/internet_link.h"

class FlashTool;

// The page's state, which lives while the tool runs. What the user typed into its fields is the
// link's (`LinkEntries`), and stays with the connection for the next visit.
class InternetPage {
 public:
  explicit InternetPage(FlashTool& tool);
  ~InternetPage();
  InternetPage(const InternetPage&) = delete;
  InternetPage& operator=(const InternetPage&) = delete;

  // Opens the page, once the network stack is on (`ZoFlashEnterInternetPage`).
  void Open();

  // The routines of its buttons.
  void ZoFlashTypeDhcp() { Choose(ZoFlashLinkType::kDhcp); }
  void ZoFlashTypePppoe() { Choose(ZoFlashLinkType::kPppoe); }
  void ZoFlashTypeFixedIp() { Choose(ZoFlashLinkType::kFixed); }
  void ZoFlashTypeNext();
  void ZoFlashBackToTypes();
  void ZoFlashLoginOk();
  void ZoFlashStatusOk();
  void ZoFlashPageCancel();
  void ZoFlashDownloadOk() { ZoFlashDownloadAndUpdate(); }

 private:
  std::vector<GuiItemTableRow> Rows();
  GuiItemNode* Node(NodeId id) const;
  void ZoFlashHideGroup(NodeId group);
  void ZoFlashShowGroup(NodeId group, NodeId focus);
  // Gives a node of the page its text and redraws it at once.
  void ZoFlashSetNodeString(NodeId node, std::u16string_view text);
  void ZoFlashSetStatusString(NodeId node, StringId text);
  void ShowPageAfresh();
  LinkRequest Request() const;
  // How an attempt to connect ended: the link's status, and whether the user gave it up.
  struct AttemptEnd {
    EFI_STATUS status = EFI_SUCCESS;
    bool cancelled = false;
  };
  // One attempt; a failure that the link reports, or the user's Esc, is shown at once.
  AttemptEnd Attempt();
  void ConnectAndCheck();
  void Confirm(ZoFlashLinkType type);
  void Choose(ZoFlashLinkType type);

  // Shows the status group with the outcome's message, after tearing the connection down where the
  // outcome asks for it.
  void ZoFlashDisconnect(ZoFlashOutcome outcome);
  // Fetches the server's index, and offers its newest firmware when that is newer than the running
  // one.
  void ZoFlashCheckOnlineVersion();
  // Downloads the firmware that the page offers, checks it, and writes it once the user agrees.
  void ZoFlashDownloadAndUpdate();
  // Shows the page's latest-firmware group with "Downloading, please wait..." and draws it.
  void ZoFlashShowDownloading();
  // The archive of the firmware that the page offers, as the server's path with forward slashes.
  std::string ZoFlashRomRequestPath() const;

  FlashTool& tool_;
  GuiItemNode* page_ = nullptr;
  ZoFlashLinkType ZoFlashConnectionType = ZoFlashLinkType::kDhcp;
  ZoFlashLinkType ZoFlashPendingType = ZoFlashLinkType::kNone;
  NodeId ZoFlashShownGroup;
  std::u16string ZoFlashRomPath;
  // Chosen each time the page opens.
  const char* ZoFlashServerHost = nullptr;
};

// True when the network stack is on; it may first ask to switch it on and restart.
bool ZoFlashEnsureNetworkStack();
// What the tool's internet button says: whether a connection is up.
StringId ZoFlashInternetButtonString();
