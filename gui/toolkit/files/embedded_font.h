#pragma once

#include "platform/base/bytes.h"

// The TrueType file inside the driver image.
ByteView EmbeddedFont();
