#include "engine/core/lib/device_paths.h"

#include <algorithm>

#include "platform/base/byte_writer.h"
#include "platform/uefi/device_path.h"

namespace {

using Node = EFI_DEVICE_PATH_PROTOCOL;

constexpr Node kEndNode = {0x7F, 0xFF, {sizeof(Node), 0}};

ByteView NodeBytes(const Node* node) {
  if (!node) return {};
  const size_t length = node->Length[0] | node->Length[1] << 8;
  return {reinterpret_cast<const uint8_t*>(node), length};
}

struct Body {
  ByteView nodes;  // Those before the end node, or before the first malformed one.
  bool terminated = false;
};

Body BodyOf(const Node* path) {
  if (!path) return {};
  const auto* start = reinterpret_cast<const uint8_t*>(path);
  for (size_t size = 0;;) {
    const auto* node = reinterpret_cast<const Node*>(start + size);
    const bool is_end = node->Type == kEndNode.Type && node->SubType == kEndNode.SubType;
    const size_t length = NodeBytes(node).size();
    if (is_end || node->Type == 0 || length < sizeof(Node)) return {{start, size}, is_end};
    size += length;
  }
}

Bytes Terminated(ByteView first, ByteView second = {}) {
  return ByteWriter().Append(first).Append(second).Append(AsBytes(kEndNode)).Take();
}

}  // namespace

size_t LibDevicePathSize(const Node* path) {
  const Body body = BodyOf(path);
  return body.nodes.size() + (body.terminated ? sizeof kEndNode : 0);
}

Bytes LibDevicePathDup(const Node* path) { return path ? Terminated(BodyOf(path).nodes) : Bytes(); }

Bytes LibDevicePathAppendNode(const Node* path, const Node* node) {
  return Terminated(BodyOf(path).nodes, NodeBytes(node));
}

Bytes DevicePathConcat(const Node* first, const Node* second) {
  return Terminated(BodyOf(first).nodes, BodyOf(second).nodes);
}

Bytes DevicePathForFile(EFI_HANDLE device, std::u16string_view file_name) {
  return DevicePathAppendFile(DevicePathOfHandle(device), file_name);
}

bool DevicePathIsUsb(EFI_HANDLE device) {
  const std::vector<DevicePathNode> nodes = DevicePathNodes(DevicePathOfHandle(device));
  return std::any_of(nodes.begin(), nodes.end(), [](const DevicePathNode& node) {
    return node.kind == NodeKind::kUsb || node.kind == NodeKind::kUsbClass ||
           node.kind == NodeKind::kUsbWwid;
  });
}
