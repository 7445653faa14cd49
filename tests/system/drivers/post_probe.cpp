// Started as a Driver#### option, this logs what another driver can see of the power-on flow.

#include <algorithm>
#include <cstring>
#include <numeric>

#include "board/log.h"
#include "platform/base/bytes.h"
#include "platform/runtime/image_main.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/owners.h"
#include "platform/uefi/protocols/graphics_output.h"
#include "platform/vendor/post_services.h"

namespace {

// Marks the ACPI root pointer of revision 2.0 or later, the one that has a 64-bit XSDT address.
constexpr EFI_GUID kAcpiTableGuid = "8868E871-E4F1-11D3-BC22-0080C73C8881"_guid;
constexpr EFI_GUID kWaitBegins = "1CBFC9B6-7F1E-4E9E-801F-FBCE4D92A76D"_guid;
constexpr EFI_GUID kWaitEnded = "CAD40D6E-C871-4398-910D-2D74EE94711A"_guid;
constexpr EFI_GUID kImageStarts = "3677770F-EFB2-43B2-B8AE-B302E9604882"_guid;
constexpr uint64_t kTickMs = 20;

// Copies instead of dereferencing, because the fields read here need not be aligned: the XSDT's
// 8-byte entries start at offset 36.
template <typename T>
T At(uint64_t address) {
  T value;
  std::memcpy(&value, reinterpret_cast<const void*>(address), sizeof value);
  return value;
}

// The way an operating system goes: root pointer, extended root table, signature.
uint64_t FindBgrt() {
  constexpr size_t kXsdtField = 24, kLengthField = 4, kHeaderSize = 36;
  const std::span tables(LibSystemTable->ConfigurationTable, LibSystemTable->NumberOfTableEntries);
  const auto root = std::ranges::find(tables, kAcpiTableGuid, &EFI_CONFIGURATION_TABLE::VendorGuid);
  const auto xsdt = At<uint64_t>(reinterpret_cast<uint64_t>(root->VendorTable) + kXsdtField);
  // The length includes the header, so a length of 60 means three entries, at 36, 44 and 52.
  for (size_t offset = kHeaderSize; offset < At<uint32_t>(xsdt + kLengthField); offset += 8) {
    const auto table = At<uint64_t>(xsdt + offset);
    if (std::memcmp(reinterpret_cast<const void*>(table), "BGRT", 4) == 0) return table;
  }
  return 0;
}

// Expects an uncompressed BMP of 24 bits a pixel with its rows bottom up, and compares it with the
// screen at that place.
bool ScreenShows(uint64_t bmp, size_t left, size_t top) {
  const size_t width = At<uint32_t>(bmp + 18), height = At<uint32_t>(bmp + 22);
  std::vector<EFI_GRAPHICS_OUTPUT_BLT_PIXEL> screen(width * height);
  auto* gop = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  gop->Blt(gop, screen.data(), EfiBltVideoToBltBuffer, left, top, 0, 0, width, height, 0);

  const auto* rows = reinterpret_cast<const uint8_t*>(bmp + At<uint32_t>(bmp + 10));
  for (size_t i = 0; i < screen.size(); ++i) {
    // Rows are padded to 4 bytes and the last comes first. For a picture 5 wide and 4 high, pixel
    // 7 is row 1, column 2: file row 2 of 16 bytes each, so byte 2 * 16 + 2 * 3 = 38.
    const uint8_t* pixel = rows + (height - 1 - i / width) * AlignUp(width * 3, 4) + i % width * 3;
    // Both sides hold blue, green, red; the screen's fourth byte is reserved and left out.
    if (std::memcmp(pixel, &screen[i], 3) != 0) return false;
  }
  return true;
}

void LogBgrt() {
  const uint64_t table = FindBgrt();
  if (!table) return board::Log("post: no BGRT");
  const ByteView bytes(reinterpret_cast<const uint8_t*>(table), At<uint32_t>(table + 4));
  const auto bmp = At<uint64_t>(table + 40);
  const auto left = At<uint32_t>(table + 48), top = At<uint32_t>(table + 52);
  // The bytes of a valid ACPI table add up to a multiple of 256, so a good sum is logged as 0.
  // Byte 38 is the table's status, logged whole.
  board::Log("post: BGRT sum=%d displayed=%d on_screen=%d at %u,%u size %ux%u",
             std::accumulate(bytes.begin(), bytes.end(), 0) % 256, bytes[38],
             ScreenShows(bmp, left, top), left, top, At<uint32_t>(bmp + 18),
             At<uint32_t>(bmp + 22));
}

// At namespace scope, since the notifications and the timer go on after `ImageMain` has returned.
ScopedEvent wait_begins, wait_ended, image_starts, tick;
unsigned waited_ms = 0;
uint32_t last_state = POST_STATE_START;

void OnTick() {
  // Time is counted in ticks, so the logged wait is only accurate to about 20 ms.
  waited_ms += kTickMs;
  const auto* post = LocateProtocol<PostServicesProtocol>();
  // The state is polled, so one that comes and goes between two ticks is not logged. Until the
  // service is published there is nothing to ask.
  if (!post || post->PostGetState() == last_state) return;
  last_state = post->PostGetState();
  board::Log("post: state %u", last_state);
}

}  // namespace

EFI_STATUS ImageMain() {
  RETURN_IF_ERROR(wait_begins.CreateProtocolNotify(kWaitBegins, [] {
    LogBgrt();
    board::Log("post: wait begins");
    // The count runs from the start of the driver, so it is cleared here, after the logging, to
    // measure the wait alone.
    waited_ms = 0;
  }));
  RETURN_IF_ERROR(wait_ended.CreateProtocolNotify(
      kWaitEnded, [] { board::Log("post: waited %u ms", waited_ms); }));
  // The same report again when an image starts, which shows whether the picture is still on the
  // screen by then.
  RETURN_IF_ERROR(image_starts.CreateProtocolNotify(kImageStarts, LogBgrt));
  // UEFI timers count in units of 100 ns, so 20 ms is a period of 200,000.
  return tick.CreateTimer(TimerPeriodic, kTickMs * kTimerTicksPerMillisecond, OnTick);
}
