#pragma once

#include <array>

#include "platform/base/bytes.h"

using Md5Digest = std::array<uint8_t, 16>;

// MD5 (RFC 1321). It is here because CHAP demands it, and fit for nothing else.
Md5Digest CHAP_MD5_Digest(ByteView input);
