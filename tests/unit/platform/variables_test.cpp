/*
 * Measures what a variable read costs in firmware calls, against a fake that counts them.
 * CallsToRead takes the difference of the GetVariable counter around one ReadVariable, so calls
 * made before it do not count.
 */
#include "platform/uefi/variables.h"

#include <gtest/gtest.h>

#include "tests/fake/faults.h"
#include "tests/fake/machine.h"

namespace {

constexpr EFI_GUID kGuid = "3B8E0D27-5A14-4C69-B2F3-7D9A1E6C0F48"_guid;

size_t CallsToRead(const char16_t* name, std::optional<Bytes>& value) {
  const size_t before = fake::CallCount(fake::Call::kGetVariable);
  value = ReadVariable(name, kGuid);
  return fake::CallCount(fake::Call::kGetVariable) - before;
}

// Each call to the variable services costs the boot its time.
TEST(ReadVariable, AUsualVariableTakesOneCallAndALargeOneTwo) {
  fake::PowerOn();
  const Bytes small = {1, 2, 3}, large(5000, 7);
  ASSERT_EQ(WriteVariable(u"Small", kGuid, kNonVolatileRuntime, small), EFI_SUCCESS);
  ASSERT_EQ(WriteVariable(u"Large", kGuid, kNonVolatileRuntime, large), EFI_SUCCESS);

  std::optional<Bytes> value;
  EXPECT_EQ(CallsToRead(u"Small", value), 1u);
  EXPECT_EQ(value, small);
  // 5000 bytes need a second call, while a missing name is settled by the first.
  EXPECT_EQ(CallsToRead(u"Large", value), 2u);
  EXPECT_EQ(value, large);
  EXPECT_EQ(CallsToRead(u"Missing", value), 1u);
  EXPECT_EQ(value, std::nullopt);
}

}  // namespace
