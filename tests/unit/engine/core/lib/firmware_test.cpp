#include "engine/core/lib/firmware.h"

#include <gtest/gtest.h>

#include "engine/core/lib/device_paths.h"
#include "engine/core/lib/events.h"
#include "engine/core/lib/key_shift.h"
#include "engine/core/lib/pool.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/owners.h"
#include "platform/uefi/protocols/component_name.h"
#include "tests/fake/machine.h"

namespace {

constexpr EFI_GUID kGuid = "11111111-2222-3333-4444-555555555555"_guid;

class Helpers : public testing::Test {
 protected:
  Helpers() { fake::PowerOn(); }
};

TEST_F(Helpers, DevicePathsAlwaysComeOutTerminated) {
  const Bytes end = {0x7F, 0xFF, 4, 0};
  const Bytes pci = {1, 1, 6, 0, 0, 3, 0x7F, 0xFF, 4, 0};
  const Bytes broken = {1, 1, 6, 0, 0, 3, 1, 1, 0, 0};
  EXPECT_EQ(DevicePathConcat(nullptr, nullptr), end);
  EXPECT_EQ(DevicePathConcat(AsDevicePath(pci), AsDevicePath(pci)), DevicePathJoin(pci, pci));
  EXPECT_EQ(LibDevicePathAppendNode(nullptr, AsDevicePath(pci)), pci);
  EXPECT_EQ(LibDevicePathSize(AsDevicePath(pci)), 10u);
  EXPECT_EQ(LibDevicePathSize(AsDevicePath(broken)), 6u);
  EXPECT_EQ(LibDevicePathDup(AsDevicePath(broken)), pci);
  EXPECT_EQ(DevicePathForFile(fake::AddDevice(pci), u"A"),
            (Bytes{1, 1, 6, 0, 0, 3, 4, 4, 8, 0, 'A', 0, 0, 0, 0x7F, 0xFF, 4, 0}));
  EXPECT_TRUE(DevicePathIsUsb(fake::AddUsbStick().handle));
  EXPECT_FALSE(DevicePathIsUsb(fake::AddDevice(pci)));
}

TEST_F(Helpers, SignalWakesTheWaitersAndLeavesNoHandle) {
  int woken = 0;
  ScopedEvent waiter;
  ASSERT_EQ(waiter.CreateProtocolNotify(kGuid, [&] { ++woken; }), EFI_SUCCESS);
  const size_t handles = LocateAllHandles().size();
  SignalEventByGuid(kGuid);
  EXPECT_EQ(woken, 1);
  EXPECT_EQ(LocateAllHandles().size(), handles);
}

TEST_F(Helpers, TimerThatCannotBeArmedIsClosed) {
  const size_t events = fake::OpenEventCount();
  bool expired = false;
  EFI_EVENT timer = nullptr;
  fake::FailOnce(fake::Call::kSetTimer, EFI_DEVICE_ERROR);
  EXPECT_EQ(TimerEventStart(&timer, PostTimeoutNotify, &expired, TimerRelative, 1),
            EFI_DEVICE_ERROR);
  EXPECT_EQ(timer, nullptr);
  EXPECT_EQ(fake::OpenEventCount(), events);

  EXPECT_EQ(TimerEventStart(&timer, PostTimeoutNotify, &expired, TimerRelative, 1), EFI_SUCCESS);
  fake::AdvanceMs(1);
  EXPECT_TRUE(expired);
}

TEST_F(Helpers, PoolResizeKeepsTheOldBufferWhenItFails) {
  char* text = AsciiStrDuplicate("ab");
  fake::FailOnce(fake::Call::kAllocatePool, EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(PoolResize(text, 3, 8), nullptr);
  text = static_cast<char*>(PoolResize(text, 2, 4));
  EXPECT_EQ(LibCompareMem(text, "ab\0", 4), 0);
  FreeAndClear(&text);
  FreeAndClear(&text);
  EXPECT_EQ(fake::PoolBlockCount(), 0u);
}

TEST_F(Helpers, RawSectionComesFromTheFirstVolumeThatHasIt) {
  Bytes data;
  fake::AddFirmwareVolume().AddSection(kGuid, EFI_SECTION_PE32, Bytes{0});
  EXPECT_EQ(FvReadFileRawSection(kGuid, data), EFI_NOT_FOUND);
  fake::AddFirmwareVolume().AddSection(kGuid, EFI_SECTION_RAW, Bytes{1});
  fake::AddFirmwareVolume().AddSection(kGuid, EFI_SECTION_RAW, Bytes{2});
  EXPECT_EQ(FvReadFileRawSection(kGuid, data), EFI_SUCCESS);
  EXPECT_EQ(data, Bytes{1});
}

TEST_F(Helpers, CapsuleSearchGoesOnBehindTheLastFind) {
  const struct {
    EFI_HOB_GENERIC_HEADER first = {EFI_HOB_TYPE_HANDOFF, sizeof first, 0};
    EFI_HOB_UEFI_CAPSULE capsule = {{EFI_HOB_TYPE_UEFI_CAPSULE, sizeof capsule, 0}, 0, 0};
    EFI_HOB_GENERIC_HEADER end = {EFI_HOB_TYPE_END_OF_HOB_LIST, sizeof end, 0};
  } list;
  const EFI_HOB_GENERIC_HEADER* hob = &list.first;
  EXPECT_EQ(LibFindNextCapsuleHob(&hob), EFI_SUCCESS);
  EXPECT_EQ(hob, &list.capsule.Header);
  EXPECT_EQ(LibFindNextCapsuleHob(&hob), EFI_NOT_FOUND);
  EXPECT_EQ(GetHobList()->BootMode, BOOT_WITH_FULL_CONFIGURATION);
}

TEST_F(Helpers, ControllerNameComesFromTheManagingDriverInWhateverEnglishItSpeaks) {
  EFI_COMPONENT_NAME2_PROTOCOL names = {};
  names.GetControllerName = [](auto*, EFI_HANDLE, EFI_HANDLE child, const char* language,
                               const char16_t** name) {
    *name = child ? u"Disk" : u"Controller";
    return std::string_view(language) == "en" ? EFI_SUCCESS : EFI_UNSUPPORTED;
  };
  EFI_HANDLE driver = nullptr;
  ASSERT_EQ(InstallProtocol(driver, &names), EFI_SUCCESS);
  const EFI_HANDLE controller = fake::AddDevice(fake::PciPath(2));
  const EFI_HANDLE child = fake::AddDevice(fake::PciPath(3));
  const auto open = [&](EFI_HANDLE user, uint32_t attributes) {
    void* path = nullptr;
    LibBootServices->OpenProtocol(controller, &EFI_DEVICE_PATH_PROTOCOL::kGuid, &path, driver, user,
                                  attributes);
  };

  open(child, EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER);
  EXPECT_FALSE(LibGetControllerName(controller));
  EXPECT_TRUE(LibGetControllerName(controller, child).value().through_child);
  open(controller, EFI_OPEN_PROTOCOL_BY_DRIVER);
  EXPECT_EQ(LibGetControllerName(controller).value().text, u"Controller");
  EXPECT_EQ(fake::PoolBlockCount(), 0u);
}

TEST(KeyShiftState, APairInThePatternAcceptsEitherSide) {
  constexpr uint32_t kLeft = EFI_LEFT_SHIFT_PRESSED;
  constexpr uint32_t kRight = EFI_RIGHT_SHIFT_PRESSED;
  EXPECT_TRUE(KeyShiftStateMatches(EFI_SHIFT_STATE_VALID, 0));
  EXPECT_TRUE(KeyShiftStateMatches(kLeft, kLeft | kRight));
  EXPECT_FALSE(KeyShiftStateMatches(0, kLeft | kRight));
  EXPECT_FALSE(KeyShiftStateMatches(kRight, kLeft));
  EXPECT_FALSE(KeyShiftStateMatches(kLeft | EFI_LEFT_ALT_PRESSED, kLeft | kRight));
}

}  // namespace
