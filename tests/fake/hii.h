// The HII database with its strings, font and configuration routing. The font draws every visible
// character as a solid block, 8 or 16 pixels wide.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/uefi/protocols/hii.h"

namespace fake {

using StringTable = std::map<StringId, std::u16string>;

// Builders of what NewPackageList takes.
Bytes StringPackage(std::string_view language, const StringTable& strings);
Bytes FormPackage(ByteView opcodes);
Bytes PackageList(const std::vector<Bytes>& packages, const EFI_GUID& guid = {});

// Registers a whole package list, or one that holds only English strings.
EFI_HII_HANDLE AddPackageList(ByteView list, EFI_HANDLE driver = nullptr);
EFI_HII_HANDLE AddStrings(const StringTable& strings);

size_t PackageListCount();
size_t PackageNotifyCount();

// For a machine that was started without HII.
void InstallHii();

}  // namespace fake
