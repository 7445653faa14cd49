// Fetches a firmware archive, unpacks it, and leaves a copy on every USB drive.

#include "platform/uefi/device_path.h"
#include "platform/uefi/files.h"
#include "platform/vendor/image_signature.h"
#include "update/net/download/zip_archive.h"
#include "update/net/http/http_client.h"

namespace {

constexpr char16_t kArchiveName[] = u"\\Download.zip";
constexpr size_t kLongestFileName = 15;

char16_t file_name[kLongestFileName + 1] = u"\\Download.zip";

void SetFileName(std::u16string_view name) {
  file_name[name.copy(file_name, kLongestFileName)] = u'\0';
}

bool IsUsbDrive(EFI_HANDLE volume) {
  const std::vector<DevicePathNode> nodes = DevicePathNodes(DevicePathOfHandle(volume));
  return nodes.size() >= 3 && nodes[0].kind == NodeKind::kAcpi && nodes[1].kind == NodeKind::kPci &&
         nodes[2].kind == NodeKind::kUsb;
}

EFI_STATUS UnzipRom(HTTP_DATA& data) {
  ZipMember member;
  RETURN_IF_ERROR(UnzipFirstMember(data.ZipData, member));
  const std::u16string name = ZipSafeFileName(member.name, kLongestFileName);
  if (name.empty()) return EFI_CRC_ERROR;
  SetFileName(name);
  data.Rom = std::move(member.contents);
  data.outFileName = std::move(member.name);
  return EFI_SUCCESS;
}

bool HoldsSignedImage(ByteView archive) {
  ZipMember member;
  return !EFI_ERROR(UnzipFirstMember(archive, member)) && ImageSignatureIsValid(member.contents);
}

// The update goes on without the copies, so their failures are only traced.
void CopyFileToUSB(const HTTP_DATA& data, bool unzipped) {
  // Plain HTTP vouches for nothing.
  if (unzipped ? !ImageSignatureIsValid(data.Rom) : !HoldsSignedImage(data.ZipData)) {
    NetTrace("The image is not signed; no copy is made");
    return;
  }
  for (EFI_HANDLE volume : LocateHandles(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid)) {
    const FilePtr root = IsUsbDrive(volume) ? OpenVolumeRoot(volume) : nullptr;
    if (root)
      NetCheck(
          WriteWholeFile(*root, file_name, unzipped ? ByteView(data.Rom) : data.ZipData.View()),
          "Copy to USB fail, Status = %r");
  }
}

EFI_STATUS Download_File(VornDownloadProtocol* self, const char* host, const char* path, bool unzip,
                         bool copy_to_usb, const uint8_t** rom, uint64_t* rom_size) {
  NetTrace("Download_File");
  if (!path || (unzip && (!rom || !rom_size))) return EFI_INVALID_PARAMETER;
  if (EFI_ERROR(HTTP_GET(self->HTTPptr, host, path))) {
    NetTrace("HTTP_GET File cmd Fail");
    return kNetRequestFailed;
  }
  HttpBody archive;
  RETURN_IF_ERROR(NetCheck(HTTP_RecieveFile(self->HTTPptr, archive), "HTTP_RecieveFile Fail"));
  HTTP_DATA& data = *self->HTTPptr;
  data.ZipData = std::move(archive);

  if (unzip) {
    const EFI_STATUS status = UnzipRom(data);
    *rom = data.Rom.data();
    *rom_size = data.Rom.size();
    RETURN_IF_ERROR(NetCheck(status, "File Unzip fail, Status = %r"));
  } else {
    SetFileName(kArchiveName);
  }
  if (copy_to_usb) CopyFileToUSB(data, unzip);
  return EFI_SUCCESS;
}

EFI_STATUS GetRom(VornDownloadProtocol*, uint64_t* expected_size, uint64_t* received_size) {
  *expected_size = HttpTransferProgress.ExpectedSize;
  *received_size = HttpTransferProgress.ReceivedSize;
  return EFI_SUCCESS;
}

}  // namespace

VornDownloadProtocol DownloadInterface = {
    .Download_File = Download_File, .GetRom = GetRom, .FileName = file_name};
