// Boot-services pool memory, for buffers that cross a protocol. Everything else is better held in
// a container or a PoolPtr.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/uefi/services.h"

// Null when the pool is exhausted.
void* LibAllocPool(size_t size);
void* LibAllocZeroPool(size_t size);

// Moves a buffer into a zero-filled one of the new size. On failure the old buffer is kept.
void* PoolResize(void* buffer, size_t old_size, size_t new_size);

template <typename T>
void FreeAndClear(T** buffer) {
  if (!buffer || !*buffer) return;
  LibBootServices->FreePool(*buffer);
  *buffer = nullptr;
}

// Wipes a pool string that held a secret before freeing it.
void FreeAndWipeString(char16_t** text);

// Terminated pool copies, which the receiver frees.
char16_t* StrDuplicateWide(std::u16string_view text);
char* AsciiStrDuplicate(std::string_view text);
char16_t* AsciiToWideDup(std::string_view text);
char* WideToAsciiDup(std::u16string_view text);  // Keeps the low byte of each character.

// 0 when equal, else the difference of the first unequal bytes, taken as signed.
int LibCompareMem(const void* a, const void* b, size_t length);
