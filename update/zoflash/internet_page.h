// The tool's second road: the update over the internet.
#pragma once

// Opens the internet page, once the network stack is on.
void ZoFlashEnterInternetPage();
// True when the network stack is on; it may first ask to switch it on and restart.
bool ZoFlashEnsureNetworkStack();
