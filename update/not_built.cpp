// The internet update of the ZO Flash tool is not in this tree yet: its button and its choice on
// the method popup do nothing.
#include "update/zoflash/internet_page.h"

void ZoFlashEnterInternetPage() {}
bool ZoFlashEnsureNetworkStack() { return false; }
