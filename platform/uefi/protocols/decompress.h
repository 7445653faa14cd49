// Unpacking the sections of firmware files: the platform's standard decompressor, and the
// extractors of GUID-defined sections, each published under the GUID that its sections carry.
#pragma once

#include "platform/uefi/types.h"

struct EFI_DECOMPRESS_PROTOCOL {
  static constexpr EFI_GUID kGuid = "D8117CFE-94A6-11D4-9A3A-0090273FC14D"_guid;
  using Self = EFI_DECOMPRESS_PROTOCOL;

  EFI_STATUS (*GetInfo)(Self*, const void* source, uint32_t source_size, uint32_t* destination_size,
                        uint32_t* scratch_size);
  EFI_STATUS (*Decompress)(Self*, const void* source, uint32_t source_size, void* destination,
                           uint32_t destination_size, void* scratch, uint32_t scratch_size);
};
static_assert(sizeof(EFI_DECOMPRESS_PROTOCOL) == 16);

struct EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL {
  using Self = EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL;

  // The output comes from the pool, unless it lies inside the input section.
  EFI_STATUS (*ExtractSection)(Self*, const void* input_section, void** output_buffer,
                               size_t* output_size, uint32_t* authentication_status);
  EFI_STATUS (*GetInfo)(Self*, const void* input_section, uint32_t* output_size,
                        uint32_t* scratch_size, uint16_t* section_attributes);
};
static_assert(sizeof(EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL) == 16);
