#include "board/post/boot_mode.h"

#include <cstring>

#include "board/log.h"
#include "board/settings.h"
#include "platform/base/text.h"
#include "platform/hardware/hardware.h"
#include "platform/uefi/dxe_services.h"
#include "platform/uefi/files.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/hob.h"
#include "platform/uefi/protocols/file_system.h"

namespace board {
namespace {

// A flash update is a request for the next start only, as a platform that hands a capsule over
// on reset makes it. A byte of the real-time clock's memory, which a reset keeps and a new
// machine starts without, says that this machine's request was served already.
constexpr uint16_t kCmosIndexPort = 0x70;
constexpr uint16_t kCmosDataPort = 0x71;
constexpr uint8_t kFlashUpdateServedRegister = 0x4E;  // Unused by the platform.
constexpr uint8_t kFlashUpdateServed = 0xA5;

bool TakeFlashUpdateRequest() {
  hw::Out8(kCmosIndexPort, kFlashUpdateServedRegister);
  if (hw::In8(kCmosDataPort) == kFlashUpdateServed) return false;
  hw::Out8(kCmosIndexPort, kFlashUpdateServedRegister);
  hw::Out8(kCmosDataPort, kFlashUpdateServed);
  return true;
}

// The capsule that the settings name, from the root of the first volume that has it.
std::optional<Bytes> ReadCapsule(const std::string& name) {
  const std::u16string path = u"\\" + Widen(name);
  for (const EFI_HANDLE handle : LocateHandles(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid)) {
    const FilePtr root = OpenVolumeRoot(handle);
    EFI_FILE_PROTOCOL* file = nullptr;
    if (!root || EFI_ERROR(root->Open(root.get(), &file, path.c_str(), EFI_FILE_MODE_READ, 0)))
      continue;
    const FilePtr open(file);
    const auto info = GetFileInfo<EFI_FILE_INFO>(*open);
    Bytes contents;
    if (!info || !TryResize(contents, info->FileSize)) return std::nullopt;
    size_t size = contents.size();
    if (EFI_ERROR(open->Read(open.get(), &size, contents.data())) || size != contents.size())
      return std::nullopt;
    return contents;
  }
  return std::nullopt;
}

// The blocks from the hand-off table up to the end block, without it.
size_t LengthOfBlocks(const uint8_t* first) {
  size_t length = 0;
  for (;;) {
    EFI_HOB_GENERIC_HEADER block;
    std::memcpy(&block, first + length, sizeof block);
    if (block.HobType == EFI_HOB_TYPE_END_OF_HOB_LIST || block.HobLength < sizeof block)
      return length;
    length += block.HobLength;
  }
}

}  // namespace

EFI_STATUS ApplyBootMode() {
  if (settings.boot_mode == BOOT_WITH_FULL_CONFIGURATION) return EFI_SUCCESS;
  if (settings.boot_mode == BOOT_ON_FLASH_UPDATE && !TakeFlashUpdateRequest()) {
    Log("board: the flash update was served; a full start");
    return EFI_SUCCESS;
  }
  const auto* first = FindConfigurationTable<uint8_t>(kHobListGuid);
  if (!first) return EFI_NOT_FOUND;

  std::optional<Bytes> capsule;
  if (!settings.flash_capsule.empty()) {
    capsule = ReadCapsule(settings.flash_capsule);
    if (!capsule) Log("board: no capsule %s", settings.flash_capsule.c_str());
  }

  const size_t length = LengthOfBlocks(first);
  const size_t capsule_block = capsule ? sizeof(EFI_HOB_UEFI_CAPSULE) : 0;
  const size_t total = length + capsule_block + sizeof(EFI_HOB_GENERIC_HEADER);
  const size_t pages =
      (total + (capsule ? capsule->size() : 0) + EFI_PAGE_SIZE - 1) / EFI_PAGE_SIZE;
  EFI_PHYSICAL_ADDRESS address = 0;
  RETURN_IF_ERROR(
      LibBootServices->AllocatePages(AllocateAnyPages, EfiBootServicesData, pages, &address));
  auto* copy = reinterpret_cast<uint8_t*>(address);
  std::memcpy(copy, first, length);

  if (capsule) {
    uint8_t* image = copy + total;
    std::memcpy(image, capsule->data(), capsule->size());
    const EFI_HOB_UEFI_CAPSULE block = {
        .Header = {EFI_HOB_TYPE_UEFI_CAPSULE, sizeof(EFI_HOB_UEFI_CAPSULE), 0},
        .BaseAddress = reinterpret_cast<EFI_PHYSICAL_ADDRESS>(image),
        .Length = capsule->size()};
    std::memcpy(copy + length, &block, sizeof block);
  }
  const EFI_HOB_GENERIC_HEADER end = {EFI_HOB_TYPE_END_OF_HOB_LIST, sizeof end, 0};
  std::memcpy(copy + length + capsule_block, &end, sizeof end);

  auto* hand_off = reinterpret_cast<EFI_HOB_HANDOFF_INFO_TABLE*>(copy);
  hand_off->BootMode = static_cast<EFI_BOOT_MODE>(settings.boot_mode);
  hand_off->EfiEndOfHobList = reinterpret_cast<EFI_PHYSICAL_ADDRESS>(copy + length + capsule_block);
  Log("board: boot mode %u", static_cast<unsigned>(settings.boot_mode));
  return LibBootServices->InstallConfigurationTable(&kHobListGuid, copy);
}

}  // namespace board
