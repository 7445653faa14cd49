#include "platform/uefi/files.h"

#include <algorithm>

#include "platform/uefi/handles.h"

namespace {

constexpr uint64_t kReadWrite = EFI_FILE_MODE_READ | EFI_FILE_MODE_WRITE;

}  // namespace

FilePtr OpenVolumeRoot(EFI_HANDLE volume) {
  auto* file_system = HandleProtocol<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(volume);
  EFI_FILE_PROTOCOL* root = nullptr;
  if (!file_system || EFI_ERROR(file_system->OpenVolume(file_system, &root))) return nullptr;
  return FilePtr(root);
}

Bytes ReadFileRecord(const std::function<EFI_STATUS(size_t* size, void* buffer)>& read) {
  constexpr size_t kUsualSize = 288;
  Bytes record(kUsualSize);
  size_t size = record.size();
  EFI_STATUS status = read(&size, record.data());
  if (status == EFI_BUFFER_TOO_SMALL && TryResize(record, size))
    status = read(&size, record.data());
  record.resize(EFI_ERROR(status) ? 0 : std::min(size, record.size()));
  return record;
}

EFI_STATUS WriteWholeFile(EFI_FILE_PROTOCOL& folder, const char16_t* name, ByteView contents) {
  EFI_FILE_PROTOCOL* file = nullptr;
  if (!EFI_ERROR(folder.Open(&folder, &file, name, kReadWrite, 0))) {
    // Even an empty write tells a directory, or a file that cannot be replaced.
    size_t nothing = 0;
    if (const EFI_STATUS status = file->Write(file, &nothing, ""); EFI_ERROR(status)) {
      file->Close(file);
      return status;
    }
    if (file->Delete(file) != EFI_SUCCESS) return EFI_ACCESS_DENIED;
  }
  RETURN_IF_ERROR(folder.Open(&folder, &file, name, kReadWrite | EFI_FILE_MODE_CREATE, 0));
  size_t written = contents.size();
  EFI_STATUS status = file->Write(file, &written, contents.data());
  if (!EFI_ERROR(status)) status = written == contents.size() ? file->Flush(file) : EFI_VOLUME_FULL;
  if (!EFI_ERROR(status)) return file->Close(file);
  file->Delete(file);
  return status;
}
