// The rules of the fake that other tests lean on without saying so.
#include "tests/fake/machine.h"

#include <gmock/gmock.h>
#include <sanitizer/lsan_interface.h>
#include <unistd.h>

#include "platform/uefi/handles.h"
#include "platform/uefi/owners.h"
#include "platform/uefi/protocols/device_path.h"
#include "platform/uefi/variables.h"
#include "tests/fake/inspect.h"

namespace {

using testing::ElementsAre;

class FakeMachine : public testing::Test {
 protected:
  FakeMachine() { fake::PowerOn(); }
};

TEST_F(FakeMachine, TimersFireOnTimeButNotAboveTheirPriority) {
  std::vector<uint64_t> fired;
  ScopedEvent timer;
  ASSERT_EQ(timer.CreateTimer(TimerPeriodic, 100 * kTimerTicksPerMillisecond,
                              [&] { fired.push_back(fake::NowMs()); }),
            EFI_SUCCESS);
  fake::AdvanceMs(250);
  {
    const ScopedTpl raised(TPL_NOTIFY);
    LibBootServices->Stall(200'000);
  }
  EXPECT_THAT(fired, ElementsAre(100, 200, 450));
  EXPECT_EQ(hw::ReadTsc(), fake::kTscPerSecond * 45 / 100);
}

TEST_F(FakeMachine, TaskWaitsForAKeyAndEndsAtItsReset) {
  bool went_on = false;
  fake::Task task([&] {
    size_t index = 0;
    LibBootServices->WaitForEvent(1, &LibSystemTable->ConIn->WaitForKey, &index);
    LibRuntimeServices->ResetSystem(EfiResetWarm, EFI_SUCCESS, 0, nullptr);
    went_on = true;
  });
  EXPECT_EQ(task.RunFor(1000), fake::Outcome::kRunning);
  fake::Keyboard().Type(u"x");
  EXPECT_EQ(task.RunFor(1000), fake::Outcome::kReset);
  EXPECT_FALSE(went_on);
}

// The leak checker finds a thread's stack by the system's id for the thread, and still knows a
// thread that has been joined by its id. Had the task that returned ended its thread, a later task
// on a new thread given that id again would have its stack passed over, and what it holds would be
// reported as lost. Ids come round again by chance in a long run, so the task that follows must run
// on the thread that is kept.
TEST_F(FakeMachine, ATaskLeftAtItsResetKeepsWhatItsStackHolds) {
  pid_t returned_on = 0;
  EXPECT_EQ(fake::Run([&] { returned_on = gettid(); }), fake::Outcome::kReturned);
  pid_t reset_on = 0;
  {
    fake::Task task([&] {
      const std::vector<char> held(4096, 1);
      reset_on = gettid();
      LibRuntimeServices->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
    });
    ASSERT_EQ(task.RunFor(10), fake::Outcome::kReset);
  }
  EXPECT_EQ(reset_on, returned_on) << "the thread of the task that returned has ended";
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
}

TEST_F(FakeMachine, OnlyNonVolatileVariablesSurviveARestart) {
  ASSERT_EQ(WriteVariable(u"Kept", kGlobalVariableGuid, kNonVolatileBoot, Bytes{1}), EFI_SUCCESS);
  ASSERT_EQ(WriteVariable(u"Lost", kGlobalVariableGuid, kVolatileBoot, Bytes{2}), EFI_SUCCESS);
  fake::Reboot();
  EXPECT_EQ(ReadVariable(u"Kept", kGlobalVariableGuid), Bytes{1});
  EXPECT_EQ(ListVariables().size(), 1u);
}

TEST_F(FakeMachine, FilesAreFoundInAnyCaseAndAVolumeFillsUp) {
  fake::FileSystem& stick = fake::AddUsbStick().AddFile(u"\\Dir\\Old.txt", Bytes(6));
  stick.capacity = 10;
  EFI_FILE_PROTOCOL* root = nullptr;
  EFI_FILE_PROTOCOL* file = nullptr;
  ASSERT_EQ(stick.OpenVolume(&stick, &root), EFI_SUCCESS);
  const uint64_t create = EFI_FILE_MODE_READ | EFI_FILE_MODE_WRITE | EFI_FILE_MODE_CREATE;
  ASSERT_EQ(FilePtr(root)->Open(root, &file, u"DIR\\new.txt", create, 0), EFI_SUCCESS);
  size_t size = 3;
  EXPECT_EQ(file->Write(file, &size, "abc"), EFI_SUCCESS);
  EXPECT_EQ(FilePtr(file)->Write(file, &size, "def"), EFI_VOLUME_FULL);
  EXPECT_EQ(*stick.File(u"dir\\NEW.TXT"), (Bytes{'a', 'b', 'c'}));
  EXPECT_EQ(stick.open_files, 0u);
}

// The handle database keeps the driver model's book: who holds a protocol by driver, and for which
// child, as OpenProtocolInformation tells it.
TEST_F(FakeMachine, AProtocolHasOneDriverAndItsChildrenAreCountedOnce) {
  const EFI_HANDLE controller = fake::AddDevice(fake::PciPath(2));
  const EFI_HANDLE child = fake::AddDevice(fake::PciPath(3));
  const EFI_HANDLE driver = fake::AddDevice(fake::PciPath(4));
  const EFI_HANDLE other = fake::AddDevice(fake::PciPath(5));
  const EFI_HANDLE gone = reinterpret_cast<EFI_HANDLE>(0x1);
  const auto open = [&](EFI_HANDLE agent, EFI_HANDLE user, uint32_t attributes) {
    void* path = nullptr;
    const EFI_STATUS status = LibBootServices->OpenProtocol(
        controller, &EFI_DEVICE_PATH_PROTOCOL::kGuid, &path, agent, user, attributes);
    EXPECT_EQ(path != nullptr, !EFI_ERROR(status) || status == EFI_ALREADY_STARTED);
    return status;
  };
  constexpr uint32_t kByDriver = EFI_OPEN_PROTOCOL_BY_DRIVER;
  constexpr uint32_t kByChild = EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER;

  EXPECT_EQ(open(driver, controller, kByDriver), EFI_SUCCESS);
  EXPECT_EQ(open(driver, controller, kByDriver), EFI_ALREADY_STARTED);
  EXPECT_EQ(open(other, controller, kByDriver), EFI_ACCESS_DENIED);
  EXPECT_EQ(open(gone, controller, kByDriver), EFI_INVALID_PARAMETER);
  EXPECT_EQ(open(driver, controller, kByChild), EFI_INVALID_PARAMETER);
  EXPECT_EQ(open(driver, gone, kByChild), EFI_INVALID_PARAMETER);
  EXPECT_EQ(open(driver, child, kByChild), EFI_SUCCESS);
  EXPECT_EQ(open(driver, child, kByChild), EFI_SUCCESS);

  EFI_OPEN_PROTOCOL_INFORMATION_ENTRY* entries = nullptr;
  size_t count = 0;
  ASSERT_EQ(LibBootServices->OpenProtocolInformation(controller, &EFI_DEVICE_PATH_PROTOCOL::kGuid,
                                                     &entries, &count),
            EFI_SUCCESS);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(entries[0].ControllerHandle, controller);
  EXPECT_EQ(entries[1].ControllerHandle, child);
  EXPECT_EQ(entries[1].OpenCount, 2u);
  LibBootServices->FreePool(entries);

  EXPECT_EQ(LibBootServices->CloseProtocol(controller, &EFI_DEVICE_PATH_PROTOCOL::kGuid, driver,
                                           controller),
            EFI_SUCCESS);
  EXPECT_EQ(open(other, controller, kByDriver), EFI_SUCCESS);
}

}  // namespace
