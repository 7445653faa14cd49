// The rules of the fake that other tests lean on without saying so.
#include "tests/fake/machine.h"

#include <gmock/gmock.h>

#include "platform/uefi/owners.h"
#include "platform/uefi/variables.h"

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
    gBS->Stall(200'000);
  }
  EXPECT_THAT(fired, ElementsAre(100, 200, 450));
  EXPECT_EQ(hw::ReadTsc(), fake::kTscPerSecond * 45 / 100);
}

TEST_F(FakeMachine, TaskWaitsForAKeyAndEndsAtItsReset) {
  bool went_on = false;
  fake::Task task([&] {
    size_t index = 0;
    gBS->WaitForEvent(1, &gST->ConIn->WaitForKey, &index);
    gRT->ResetSystem(EfiResetWarm, EFI_SUCCESS, 0, nullptr);
    went_on = true;
  });
  EXPECT_EQ(task.RunFor(1000), fake::Outcome::kRunning);
  fake::Keyboard().Type(u"x");
  EXPECT_EQ(task.RunFor(1000), fake::Outcome::kReset);
  EXPECT_FALSE(went_on);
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

}  // namespace
