// The tool's second road: the update over the internet.
#pragma once

#include <cstdint>
#include <string>

#include "platform/uefi/types.h"

// What the status group of the page says; the first leaves the connection as it is, the next three
// tear it down, and the last keeps it for a later look.
enum class ZoFlashOutcome : uint8_t {
  kNoLink = 0,
  kLinkFailed = 1,
  kIndexFailed = 2,
  kDownloadFailed = 3,
  kUpToDate = 4,
};

// Opens the internet page, once the network stack is on.
void ZoFlashEnterInternetPage();
// True when the network stack is on; it may first ask to switch it on and restart.
bool ZoFlashEnsureNetworkStack();
// What the tool's internet button says: whether a connection is up.
StringId ZoFlashInternetButtonString();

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
std::string ZoFlashRomRequestPath();
