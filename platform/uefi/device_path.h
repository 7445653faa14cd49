// Device paths as checked runs of bytes. A path always includes its end node.
#pragma once

#include <string_view>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/uefi/protocols/device_path.h"

struct DevicePathNode {
  NodeKind kind;
  ByteView bytes;  // The whole node.

  NodeType Type() const { return static_cast<NodeType>(bytes[0]); }
  ByteView Data() const { return bytes.subspan(sizeof(EFI_DEVICE_PATH_PROTOCOL)); }
};

// The size of the path that `bytes` starts with; 0 when a node is too short, runs past the bytes,
// or no end node comes.
size_t DevicePathSize(ByteView bytes);

inline bool DevicePathIsWellFormed(ByteView bytes) { return DevicePathSize(bytes) != 0; }

// The nodes before the end node; none for a malformed path.
std::vector<DevicePathNode> DevicePathNodes(ByteView path);

std::optional<DevicePathNode> DevicePathFindNode(ByteView path, NodeKind kind);

// Whether `path` begins with all the nodes of `prefix`.
bool DevicePathStartsWith(ByteView path, ByteView prefix);

// The bytes of a path that the firmware vouches for; empty for null.
ByteView DevicePathBytes(const EFI_DEVICE_PATH_PROTOCOL* path);

// Empty when the handle has no path.
ByteView DevicePathOfHandle(EFI_HANDLE handle);

// For handing a well-formed path to the firmware.
inline const EFI_DEVICE_PATH_PROTOCOL* AsDevicePath(ByteView path) {
  return reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(path.data());
}

// `path`, which may be empty, with one more node.
Bytes DevicePathAppendNode(ByteView path, NodeKind kind, ByteView data);
Bytes DevicePathAppendFile(ByteView path, std::u16string_view file);
Bytes DevicePathJoin(ByteView first, ByteView second);
