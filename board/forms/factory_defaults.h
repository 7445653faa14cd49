#pragma once

#include "platform/uefi/types.h"

namespace board {

// Creates every missing variable of the forms with its defaults, and publishes the images from
// which setup loads defaults. Goes on after a failure, and returns the last one.
EFI_STATUS CreateFactoryDefaults();

}  // namespace board
