// Reading and writing the variables that drivers keep, through HII configuration strings.
#pragma once

#include <string>

#include "engine/forms/records.h"

[[nodiscard]] EFI_STATUS VarReadViaConfig(const VariableRecord& variable, size_t offset,
                                          size_t width, Bytes* value);
// Writes the whole variable.
[[nodiscard]] EFI_STATUS VarWriteViaConfig(const VariableRecord& variable, ByteView data);

// "GUID=...&NAME=...&PATH=..." for a variable and the driver behind its formset.
[[nodiscard]] EFI_STATUS VarBuildConfigHeader(const VariableRecord& variable,
                                              std::u16string* header);

// The whole of `block` as a configuration response that starts with `header`.
[[nodiscard]] EFI_STATUS ConfigRespFromBlock(const VariableRecord& variable, ByteView block,
                                             std::u16string_view header, std::u16string* response);

// Applies the OFFSET, WIDTH and VALUE triples of a configuration to `block`, up to the header of
// another store. What would lie beyond the block is dropped. EFI_NOT_FOUND without any triple.
[[nodiscard]] EFI_STATUS ConfigRespToBlock(std::u16string_view configuration,
                                           MutableByteView block);

// Hands a configuration string to the HII Config Routing protocol.
[[nodiscard]] EFI_STATUS ConfigRoute(const std::u16string& configuration);
