// Fetches a firmware archive, unpacks it, and leaves a copy on every USB drive.

#include "platform/uefi/device_path.h"
#include "platform/uefi/files.h"
#include "platform/vendor/image_signature.h"
#include "update/net/download/zip_archive.h"
#include "update/net/http/http_client.h"
#include "update/net/net_client.h"

namespace {

constexpr char16_t kArchiveName[] = u"\\Download.zip";

void SetFileName(NetClient& client, std::u16string_view name) {
  client.file_name[name.copy(client.file_name, kNetLongestFileName)] = u'\0';
}

bool IsUsbDrive(EFI_HANDLE volume) {
  const std::vector<DevicePathNode> nodes = DevicePathNodes(DevicePathOfHandle(volume));
  return nodes.size() >= 3 && nodes[0].kind == NodeKind::kAcpi && nodes[1].kind == NodeKind::kPci &&
         nodes[2].kind == NodeKind::kUsb;
}

EFI_STATUS UnzipRom(NetClient& client, HTTP_DATA& data) {
  ZipMember member;
  RETURN_IF_ERROR(UnzipFirstMember(data.ZipData, member));
  const std::u16string name = ZipSafeFileName(member.name, kNetLongestFileName);
  if (name.empty()) return EFI_CRC_ERROR;
  SetFileName(client, name);
  data.Rom = std::move(member.contents);
  data.outFileName = std::move(member.name);
  return EFI_SUCCESS;
}

bool HoldsSignedImage(ByteView archive) {
  ZipMember member;
  return !EFI_ERROR(UnzipFirstMember(archive, member)) && ImageSignatureIsValid(member.contents);
}

// The update goes on without the copies, so their failures are only traced.
void CopyFileToUSB(const NetClient& client, const HTTP_DATA& data, bool unzipped) {
  // Plain HTTP vouches for nothing.
  if (unzipped ? !ImageSignatureIsValid(data.Rom) : !HoldsSignedImage(data.ZipData)) {
    NetTrace("The image is not signed; no copy is made");
    return;
  }
  for (EFI_HANDLE volume : LocateHandles(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid)) {
    const FilePtr root = IsUsbDrive(volume) ? OpenVolumeRoot(volume) : nullptr;
    if (root)
      NetCheck(WriteWholeFile(*root, client.file_name,
                              unzipped ? ByteView(data.Rom) : data.ZipData.View()),
               "Copy to USB fail, Status = %r");
  }
}

EFI_STATUS Download_File(VornDownloadProtocol* self, const char* host, const char* path, bool unzip,
                         bool copy_to_usb, const uint8_t** rom, uint64_t* rom_size) {
  NetTrace("Download_File");
  if (!self || !path || (unzip && (!rom || !rom_size))) return EFI_INVALID_PARAMETER;
  NetClient& client = NetClient::Of(self);
  if (const EFI_STATUS sent = HTTP_GET(client, self->HTTPptr, host, path); EFI_ERROR(sent)) {
    NetTrace("HTTP_GET File cmd Fail");
    return sent == EFI_ABORTED ? sent : kNetRequestFailed;
  }
  HttpBody archive;
  RETURN_IF_ERROR(NetCheck(HTTP_RecieveFile(client, self->HTTPptr, archive, kHttpFileLimits),
                           "HTTP_RecieveFile Fail"));
  HTTP_DATA& data = *self->HTTPptr;
  data.ZipData = std::move(archive);

  if (unzip) {
    const EFI_STATUS status = UnzipRom(client, data);
    *rom = data.Rom.data();
    *rom_size = data.Rom.size();
    RETURN_IF_ERROR(NetCheck(status, "File Unzip fail, Status = %r"));
  } else {
    SetFileName(client, kArchiveName);
  }
  if (copy_to_usb) CopyFileToUSB(client, data, unzip);
  return EFI_SUCCESS;
}

EFI_STATUS GetRom(VornDownloadProtocol* self, uint64_t* expected_size, uint64_t* received_size) {
  if (!self || !expected_size || !received_size) return EFI_INVALID_PARAMETER;
  const HttpProgress& progress = NetClient::Of(self).HttpTransferProgress;
  *expected_size = progress.ExpectedSize;
  *received_size = progress.ReceivedSize;
  return EFI_SUCCESS;
}

}  // namespace

// The client points FileName at its own buffer.
VornDownloadProtocol NetDownloadOperations() {
  return {.Download_File = Download_File, .GetRom = GetRom};
}
