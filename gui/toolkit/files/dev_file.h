// Files on the firmware's devices, opened by short names:
//
//   fs0:\dir\name     a file of a file system, which its volume label also names
//   fv0:name[:type]   a firmware file, by GUID or user-interface name, or one section of it
//   a:start[:length]  a range of memory
//   b0:start[:end]    a range of a block device
//   l0:               what a load-file device offers
//
// Device numbers count the handles of each kind; addresses and types are hexadecimal.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/base/bytes.h"
#include "platform/uefi/types.h"

enum class SeekOrigin : uint32_t { kStart = 0, kCurrent = 1, kEnd = 2 };

// The section type that stands for all of a firmware file.
inline constexpr uint8_t kWholeFirmwareFile = 0;

// An open file. Each kind of device derives its own.
class DevFile {
 public:
  explicit DevFile(uint64_t size) : size_(size) {}
  DevFile(const DevFile&) = delete;
  DevFile& operator=(const DevFile&) = delete;
  virtual ~DevFile() = default;

  uint64_t Position() const { return position_; }

 private:
  friend uint64_t DevFileSize(const DevFile&);
  friend EFI_STATUS DevFileSeek(DevFile&, int64_t, SeekOrigin);
  friend EFI_STATUS DevFileRead(DevFile&, MutableByteView, size_t&);

  // The range lies inside the file. `count` comes as the buffer's size and may be lowered.
  virtual EFI_STATUS ReadAt(uint64_t position, MutableByteView buffer, size_t& count) = 0;
  virtual bool CanSeek() const { return true; }

  uint64_t size_;
  uint64_t position_ = 0;
};

// Null when there is no such device or file. `section_type` serves names that give none.
std::unique_ptr<DevFile> DevFileOpen(std::string_view name, uint64_t mode, uint8_t section_type);

uint64_t DevFileSize(const DevFile& file);

// EFI_NOT_FOUND, without moving, for a position outside the file.
[[nodiscard]] EFI_STATUS DevFileSeek(DevFile& file, int64_t offset, SeekOrigin origin);

// EFI_END_OF_FILE when the buffer reaches past the end. `count` is what the device delivered.
[[nodiscard]] EFI_STATUS DevFileRead(DevFile& file, MutableByteView buffer, size_t& count);

inline void DevFileClose(std::unique_ptr<DevFile> file) { file.reset(); }
