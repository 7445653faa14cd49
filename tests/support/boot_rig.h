// A machine with boot options whose images report to the test.
#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/uefi/load_option.h"
#include "platform/vendor/password_variables.h"
#include "tests/support/system.h"

class BootRig : public testing::Test {
 protected:
  // The machine is on, but neither the board nor the driver has started.
  BootRig();

  // The board, the driver, and optionally the option lists.
  void Start();
  void StartAndEnumerate();

  // Stores Boot#### for an image that records BootCurrent and then runs `body`. Without a body it
  // fails.
  void AddOption(uint16_t number, uint32_t attributes = LOAD_OPTION_ACTIVE,
                 std::function<EFI_STATUS()> body = {});
  // The same for an image that keeps the machine.
  void AddOperatingSystem(uint16_t number);
  static Bytes PathOf(uint16_t number);

  static void StoreOption(const std::u16string& name, const LoadOption& option);
  static void StoreOrder(const OptionOrder& order, const char16_t* name = kBootOrderName);
  static void StoreGlobal(const char16_t* name, ByteView value);
  static void StoreTimeout(uint16_t seconds);
  static void StoreSettings(const ZankuvSetupVariable& settings);

  // Installs a UI plug-in that notes the boxes in `messages_` and answers every password prompt
  // with `granted_level_`.
  void InstallPlugin();

  std::vector<uint16_t> booted_;
  static inline std::vector<std::u16string> messages_;
  static inline uint32_t granted_level_ = 0;
  static inline size_t prompts_ = 0;
};
