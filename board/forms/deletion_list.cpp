#include "board/forms/deletion_list.h"

#include <string>

#include "platform/uefi/device_path.h"
#include "platform/uefi/ifr.h"
#include "platform/uefi/load_option.h"

namespace board {
namespace {

// The forms hide a slot with this text.
constexpr std::u16string_view kEmptySlot = u"-";

// Legacy options stand for whole groups of devices, and the setup program does not delete them.
bool CanBeDeleted(const LoadOption& option) {
  return !option.IsHidden() && !DevicePathFindNode(option.device_path, NodeKind::kBbs);
}

}  // namespace

void DeletionList::AssignNumbers(MutableByteView form_package) {
  numbers_ = ReadOptionOrder((std::u16string(prefix_) + u"Order").c_str());
  for (uint16_t number = 0; numbers_.size() < slot_count_; ++number) {
    if (!OrderContains(numbers_, number)) numbers_.push_back(number);
  }
  numbers_.resize(slot_count_);

  // The package is this program's own, so its opcodes can be trusted.
  size_t offset = sizeof(EFI_HII_PACKAGE_HEADER);
  while (const auto header = LoadAs<EFI_IFR_OP_HEADER>(form_package, offset)) {
    if (header->OpCode == EFI_IFR_ONE_OF_OPTION_OP) {
      const size_t slot =
          // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
          LoadAs<EFI_IFR_ONE_OF_OPTION>(form_package, offset)->Option - first_label_;
      if (slot < slot_count_) {
        std::memcpy(&form_package[offset + sizeof(EFI_IFR_ONE_OF_OPTION)], &numbers_[slot],
                    sizeof(uint16_t));
      }
    }
    offset += header->Length;
  }
}

void DeletionList::ShowStoredOptions(const Labels& labels) const {
  StringId label = first_label_;
  for (const uint16_t number : numbers_) {
    const std::u16string name = LoadOptionName(prefix_, number);
    const std::optional<LoadOption> option = ReadLoadOption(name);
    std::u16string_view text = kEmptySlot;
    if (option && CanBeDeleted(*option)) {
      const bool nameless = option->description.empty() || option->description == kEmptySlot;
      text = nameless ? name : option->description;
    }
    labels.Set(label++, text);
  }
}

void DeletionList::Hide(const Labels& labels, uint16_t number) const {
  for (size_t slot = 0; slot < numbers_.size(); ++slot) {
    if (numbers_[slot] == number) labels.Set(first_label_ + slot, kEmptySlot);
  }
}

}  // namespace board
