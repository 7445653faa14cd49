#include "board/network/network.h"

#include <gtest/gtest.h>

#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/network.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/board_variables.h"
#include "tests/fake/inspect.h"
#include "tests/fake/machine.h"

namespace board {
namespace {

using Flag = FactoryTestVariable;

// Two cards that the stock network stack has bound, and a handle that is no card.
void AddCards() {
  for (const uint8_t device : {3, 4}) {
    EFI_HANDLE card = fake::AddDevice(fake::PciPath(device));
    ASSERT_EQ(InstallProtocol<void>(card, nullptr, EFI_IP4_PROTOCOL::kServiceBinding), EFI_SUCCESS);
  }
  fake::AddDevice(fake::PciPath(5));
}

TEST(Network, MarksEveryCardAndChoosesThePublicServerOnce) {
  fake::PowerOn();
  AddCards();
  ASSERT_EQ(InstallNetwork(), EFI_SUCCESS);
  EXPECT_EQ(fake::ProtocolCount(kIp4ConfigProtocolGuid), 2u);
  EXPECT_EQ(ReadVariable(Flag::kName, Flag::kGuid), ToBytes(AsBytes(Flag{.active = 0})));
}

TEST(Network, KeepsTheFactorysChoice) {
  fake::PowerOn();
  ASSERT_EQ(WriteVariable(Flag::kName, Flag::kGuid, Flag::kAttributes, AsBytes(Flag{.active = 1})),
            EFI_SUCCESS);
  ASSERT_EQ(InstallNetwork(), EFI_SUCCESS);
  EXPECT_EQ(ReadVariable(Flag::kName, Flag::kGuid), ToBytes(AsBytes(Flag{.active = 1})));
}

}  // namespace
}  // namespace board
