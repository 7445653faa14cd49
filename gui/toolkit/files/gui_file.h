// The stdio-like port through which the graphics kit reads files.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "gui/toolkit/files/dev_file.h"
#include "platform/kit/stream.h"

// The one name that opens without a volume: the font inside the driver image.
inline constexpr std::string_view kEmbeddedFontName = "DroidSans.ttf";

// Closes the file when it goes out of scope.
struct GuiFileHandle {
  std::unique_ptr<DevFile> file;
  bool in_memory = false;

  explicit operator bool() const { return file != nullptr; }
  size_t Size() const { return file ? DevFileSize(*file) : 0; }
};

// Opens the embedded font or "file://" plus a path. The path is tried on the driver's own volume
// first; then as it stands when it begins with a volume ("fs2:\"), else on every other volume.
GuiFileHandle GuiFileOpen(std::string_view path, uint16_t mode);
GuiFileHandle GuiFileOpenRead(std::string_view path);

// Returns how many bytes were read: none when the buffer reaches past the end of the file.
size_t GuiFileRead(GuiFileHandle& handle, MutableByteView buffer);
// The offset is not used with SeekOrigin::kEnd.
[[nodiscard]] EFI_STATUS GuiFileSeek(GuiFileHandle& handle, int64_t offset, SeekOrigin origin);
void GuiFileClose(GuiFileHandle& handle);

class GuiFileStream final : public kit::Stream {
 public:
  explicit GuiFileStream(std::string_view path) : handle_(GuiFileOpenRead(path)) {}

  bool IsOpen() const { return static_cast<bool>(handle_); }

  size_t Length() const override { return handle_.Size(); }
  size_t Read(std::span<uint8_t> buffer) override;
  bool Rewind() override;

 private:
  GuiFileHandle handle_;
};
