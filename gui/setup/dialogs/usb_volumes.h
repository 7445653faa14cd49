// The removable volumes on which screenshots, profiles and capsules are kept.
#pragma once

#include <cstddef>

// Lists the volumes afresh, and returns how many there are.
size_t UsbVolumeScan();
