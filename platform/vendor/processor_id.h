// How the processors that fit the board's socket identify themselves.
#pragma once

#include <cstdint>

// EAX holds the signature, the top four bits of EBX the package type.
inline constexpr uint32_t kExtendedSignatureLeaf = 0x80000001;
inline constexpr uint32_t kPackageTypeShift = 28;
inline constexpr uint32_t kDesktopPackage = 2;

// Leaves the family and the extended model.
inline constexpr uint32_t kGenerationMask = 0x0FFF0F00;
// Of generations 1 to 5.
inline constexpr uint32_t kGenerationSignatures[] = {0x00660F00, 0x00800F00, 0x00810F00, 0x00820F00,
                                                     0x00870F00};
inline constexpr uint8_t kUnknownGeneration = 0xFF;
