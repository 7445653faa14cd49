#include "platform/uefi/device_path.h"

#include <algorithm>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/uefi/handles.h"

namespace {

constexpr size_t kHeaderSize = sizeof(EFI_DEVICE_PATH_PROTOCOL);

std::optional<DevicePathNode> ReadNode(ByteReader& in) {
  const size_t start = in.Offset();
  const auto kind = static_cast<NodeKind>(in.U16Be());
  const size_t length = in.U16();
  in.Seek(start);
  const ByteView bytes = in.Bytes(length);
  if (!in.Ok() || length < kHeaderSize) return std::nullopt;
  return DevicePathNode{kind, bytes};
}

void WriteNode(ByteWriter& out, NodeKind kind, ByteView data = {}) {
  out.U16Be(static_cast<uint16_t>(kind))
      .U16(static_cast<uint16_t>(kHeaderSize + data.size()))
      .Append(data);
}

ByteView WithoutEnd(ByteView path) {
  size_t size = 0;
  for (const DevicePathNode& node : DevicePathNodes(path)) size += node.bytes.size();
  return path.first(size);
}

}  // namespace

size_t DevicePathSize(ByteView bytes) {
  ByteReader in(bytes);
  while (const auto node = ReadNode(in)) {
    if (node->kind == NodeKind::kEnd) return in.Offset();
  }
  return 0;
}

std::vector<DevicePathNode> DevicePathNodes(ByteView path) {
  std::vector<DevicePathNode> nodes;
  ByteReader in(path);
  while (const auto node = ReadNode(in)) {
    if (node->kind == NodeKind::kEnd) return nodes;
    nodes.push_back(*node);
  }
  return {};
}

std::optional<DevicePathNode> DevicePathFindNode(ByteView path, NodeKind kind) {
  for (const DevicePathNode& node : DevicePathNodes(path)) {
    if (node.kind == kind) return node;
  }
  return std::nullopt;
}

bool DevicePathStartsWith(ByteView path, ByteView prefix) {
  if (!DevicePathIsWellFormed(prefix)) return false;
  const ByteView nodes = WithoutEnd(prefix);
  return nodes.size() <= path.size() && std::equal(nodes.begin(), nodes.end(), path.begin());
}

ByteView DevicePathBytes(const EFI_DEVICE_PATH_PROTOCOL* path) {
  if (!path) return {};
  // A load option holds a path's size in 16 bits, so no real one is longer.
  const ByteView at_most(reinterpret_cast<const uint8_t*>(path), UINT16_MAX);
  return at_most.first(DevicePathSize(at_most));
}

ByteView DevicePathOfHandle(EFI_HANDLE handle) {
  return DevicePathBytes(HandleProtocol<EFI_DEVICE_PATH_PROTOCOL>(handle));
}

Bytes DevicePathAppendNode(ByteView path, NodeKind kind, ByteView data) {
  ByteWriter out;
  out.Append(WithoutEnd(path));
  WriteNode(out, kind, data);
  WriteNode(out, NodeKind::kEnd);
  return out.Take();
}

Bytes DevicePathAppendFile(ByteView path, std::u16string_view file) {
  return DevicePathAppendNode(path, NodeKind::kFilePath, ByteWriter().Utf16z(file).View());
}

Bytes DevicePathJoin(ByteView first, ByteView second) {
  ByteWriter out;
  out.Append(WithoutEnd(first)).Append(WithoutEnd(second));
  WriteNode(out, NodeKind::kEnd);
  return out.Take();
}
