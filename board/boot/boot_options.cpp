#include "board/boot/boot_options.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board/boot/option_store.h"
#include "board/log.h"
#include "platform/base/text.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/owners.h"
#include "platform/uefi/protocols/file_system.h"
#include "platform/uefi/protocols/loaded_image.h"
#include "platform/uefi/protocols/usb_io.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/post_variables.h"

namespace board {
namespace {

constexpr uint32_t LOAD_OPTION_FORCE_RECONNECT = 0x2;
constexpr uint32_t LOAD_OPTION_CATEGORY_APP = 0x100;

// Starts the description of every option that the board has made for a volume.
constexpr std::u16string_view kVolumeOptionPrefix = u"UEFI: ";

bool HoldsBootFile(EFI_HANDLE volume) {
  auto* file_system = HandleProtocol<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(volume);
  EFI_FILE_PROTOCOL* root = nullptr;
  if (EFI_ERROR(file_system->OpenVolume(file_system, &root))) return false;
  EFI_FILE_PROTOCOL* file = nullptr;
  const bool found =
      // The view is of a literal, which ends in a NUL.
      // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage)
      !EFI_ERROR(root->Open(root, &file, kRemovableMediaFile.data(), EFI_FILE_MODE_READ, 0));
  if (found) file->Close(file);
  root->Close(root);
  return found;
}

std::u16string UsbProductName(ByteView path) {
  constexpr uint16_t kEnglish = 0x0409;
  const EFI_DEVICE_PATH_PROTOCOL* rest = AsDevicePath(path);
  EFI_HANDLE device = nullptr;
  LibBootServices->LocateDevicePath(&EFI_USB_IO_PROTOCOL::kGuid, &rest, &device);
  auto* usb = HandleProtocol<EFI_USB_IO_PROTOCOL>(device);
  EFI_USB_DEVICE_DESCRIPTOR descriptor;
  char16_t* name = nullptr;
  if (!usb || EFI_ERROR(usb->UsbGetDeviceDescriptor(usb, &descriptor)) ||
      EFI_ERROR(usb->UsbGetStringDescriptor(usb, kEnglish, descriptor.StrProduct, &name))) {
    return u"USB Drive";
  }
  return PoolPtr<char16_t>(name).get();
}

std::u16string DriveName(ByteView path) {
  if (DevicePathFindNode(path, NodeKind::kUsb)) return UsbProductName(path);
  if (DevicePathFindNode(path, NodeKind::kCdRom)) return u"Optical Drive";
  if (DevicePathFindNode(path, NodeKind::kNvme)) return u"NVMe Drive";
  if (DevicePathFindNode(path, NodeKind::kSata)) return u"SATA Drive";
  return u"Drive";
}

// A path that names only a file stands for that file on any volume.
std::vector<Bytes> FullPaths(ByteView path) {
  if (DevicePathNodes(path).size() != 1) return {ToBytes(path)};
  std::vector<Bytes> paths;
  for (EFI_HANDLE volume : LocateHandles(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid)) {
    paths.push_back(DevicePathJoin(DevicePathOfHandle(volume), path));
  }
  return paths;
}

// The stock firmware starts the drivers that it can find before it starts the board.
bool IsLoaded(const Bytes& path) {
  constexpr EFI_GUID kLoadedImagePathGuid = "BC62157E-3E33-4FEC-9920-2D3B36D750DF"_guid;
  for (EFI_HANDLE image : LocateHandles(kLoadedImagePathGuid)) {
    const auto* source = HandleProtocol<EFI_DEVICE_PATH_PROTOCOL>(image, kLoadedImagePathGuid);
    if (std::ranges::equal(DevicePathBytes(source), path)) return true;
  }
  return false;
}

EFI_HANDLE LoadFirst(const std::vector<Bytes>& paths) {
  for (const Bytes& path : paths) {
    EFI_HANDLE image = nullptr;
    const EFI_STATUS status = LibBootServices->LoadImage(/*boot_policy=*/false, gImageHandle,
                                                         AsDevicePath(path), nullptr, 0, &image);
    if (!EFI_ERROR(status)) return image;
  }
  return nullptr;
}

EFI_STATUS StartDriver(const LoadOption& option) {
  const std::vector<Bytes> paths = FullPaths(option.device_path);
  if (std::ranges::any_of(paths, IsLoaded)) return EFI_SUCCESS;
  const EFI_HANDLE image = LoadFirst(paths);
  if (!image) return EFI_NOT_FOUND;
  auto* loaded = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(image);
  if (loaded && !option.optional_data.empty()) {
    // The driver stays, and may look at its options at any time.
    loaded->LoadOptions = PoolCopy(option.optional_data.data(), option.optional_data.size());
    if (loaded->LoadOptions)
      loaded->LoadOptionsSize = static_cast<uint32_t>(option.optional_data.size());
  }
  return LibBootServices->StartImage(image, nullptr, nullptr);
}

EFI_STATUS PublishOrder(std::u16string_view prefix, const char16_t* name, const EFI_GUID& guid) {
  OptionOrder order;
  for (const auto& [number, option] : ReadAllOptions(prefix)) order.push_back(number);
  return order.empty() ? EFI_SUCCESS : WriteVariable(name, guid, kVolatileBoot, AsBytes(order));
}

}  // namespace

EFI_STATUS RemoveStockMenuOption() {
  return RemoveBootOptions([](const LoadOption& option) {
    return option.IsHidden() && (option.attributes & LOAD_OPTION_CATEGORY_APP) &&
           DevicePathFindNode(option.device_path, NodeKind::kFirmwareFile);
  });
}

EFI_STATUS StartDriverOptions() {
  bool reconnect = false;
  for (const uint16_t number : ReadOptionOrder(kDriverOrderName)) {
    const std::u16string name = LoadOptionName(u"Driver", number);
    const std::optional<LoadOption> option = ReadLoadOption(name);
    if (!option || !option->IsActive()) continue;
    const bool started = !EFI_ERROR(StartDriver(*option));
    Log("board: %s %s", Narrow(name).c_str(), started ? "started" : "did not start");
    reconnect |= started && (option->attributes & LOAD_OPTION_FORCE_RECONNECT);
  }
  if (reconnect) ConnectAllControllers();
  return EFI_SUCCESS;
}

EFI_STATUS KeepVolumeBootOptions() {
  std::vector<LoadOption> wanted;
  for (EFI_HANDLE volume : LocateHandles(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid)) {
    const ByteView path = DevicePathOfHandle(volume);
    if (path.empty() || !HoldsBootFile(volume)) continue;
    wanted.push_back({.attributes = LOAD_OPTION_ACTIVE,
                      .description = std::u16string(kVolumeOptionPrefix) + DriveName(path),
                      .device_path = DevicePathAppendFile(path, kRemovableMediaFile),
                      .optional_data = {}});
  }
  return KeepBootOptions(wanted, [](const LoadOption& option) {
    return option.description.starts_with(kVolumeOptionPrefix);
  });
}

EFI_STATUS PublishDefaultOrders() {
  RETURN_IF_ERROR(PublishOrder(u"Boot", kDefaultBootOrderName, kDefaultBootOrderGuid));
  return PublishOrder(u"Driver", kDefaultDriverOrderName, kDefaultDriverOrderGuid);
}

}  // namespace board
