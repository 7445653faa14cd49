// Loading ten times the questions must take about ten times as long, and at most fifteen.

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "board/forms/board.forms.h"
#include "engine/core/hii/hii_protocols.h"
#include "engine/core/setup_data/setup_data.h"
#include "engine/forms/loader/loader.h"
#include "engine/forms/tables.h"
#include "platform/base/byte_writer.h"
#include "tests/fake/machine.h"

namespace {

constexpr uint16_t kQuestionsPerForm = 25;
constexpr uint16_t kFewForms = 20;
constexpr uint16_t kManyForms = 200;
constexpr double kAllowedRatio = 15;
constexpr int kRuns = 25;

constexpr EFI_GUID kFormSetGuid = "BE7C4000-0000-4000-8000-000000000001"_guid;
constexpr uint16_t kStoreId = 1;
constexpr StringId kText = 1;

class IfrWriter {
 public:
  void Op(uint8_t code, ByteView fields = {}, bool scope = false) {
    const auto length = static_cast<uint8_t>(sizeof(EFI_IFR_OP_HEADER) + fields.size());
    out_.Append(AsBytes(EFI_IFR_OP_HEADER{code, length, scope})).Append(fields);
  }
  void Open(uint8_t code, ByteView fields = {}) { Op(code, fields, true); }
  void Close() { Op(EFI_IFR_END_OP); }
  ByteView View() const { return out_.View(); }

 private:
  ByteWriter out_;
};

ByteWriter QuestionHeader(uint16_t id) {
  ByteWriter header;
  header.U16(kText).U16(kText).U16(id).U16(kStoreId).U16(id).U8(0);
  return header;
}

// A one-of with four options, grayed out by the first question of all.
void AddQuestion(IfrWriter& ifr, uint16_t id) {
  ifr.Open(EFI_IFR_GRAY_OUT_IF_OP);
  ifr.Op(EFI_IFR_EQ_ID_VAL_OP, ByteWriter().U16(1).U16(1).View());
  ifr.Open(EFI_IFR_ONE_OF_OP, QuestionHeader(id).Fill(4).View());
  for (uint8_t value = 0; value < 4; ++value) {
    const uint8_t flags = value == 0 ? EFI_IFR_OPTION_DEFAULT : 0;
    ifr.Op(EFI_IFR_ONE_OF_OPTION_OP,
           ByteWriter().U16(kText).U8(flags).U8(EFI_IFR_TYPE_NUM_SIZE_8).U8(value).View());
  }
  ifr.Close();
  ifr.Close();
}

// Each form links to the next, which makes the deepest tree that there can be.
Bytes BuildPackageList(uint16_t forms) {
  IfrWriter ifr;
  ifr.Open(EFI_IFR_FORM_SET_OP, ByteWriter()
                                    .Guid(kFormSetGuid)
                                    .U16(kText)
                                    .U16(kText)
                                    .U8(1)
                                    .Guid(EFI_HII_PLATFORM_SETUP_FORMSET_GUID)
                                    .View());
  const uint16_t store_size = forms * kQuestionsPerForm + 1;
  ifr.Op(EFI_IFR_VARSTORE_OP,
         ByteWriter().Guid(kFormSetGuid).U16(kStoreId).U16(store_size).Asciiz("Values").View());
  uint16_t question = 0;
  for (uint16_t form = 1; form <= forms; ++form) {
    ifr.Open(EFI_IFR_FORM_OP, ByteWriter().U16(form).U16(kText).View());
    ifr.Op(EFI_IFR_REF_OP, QuestionHeader(0).U16(form + 1).View());
    for (uint16_t i = 0; i < kQuestionsPerForm; ++i) AddQuestion(ifr, ++question);
    ifr.Close();
  }
  ifr.Close();
  return fake::PackageList({fake::FormPackage(ifr.View())});
}

// The best of several runs, in milliseconds; negative when the formset does not load.
double TimeLoading(uint16_t forms) {
  const EFI_HII_HANDLE handle = fake::AddPackageList(BuildPackageList(forms));
  std::chrono::duration<double, std::milli> best = std::chrono::hours(1);
  for (int run = 0; run < kRuns; ++run) {
    SetupTablesReset();
    const auto start = std::chrono::steady_clock::now();
    if (EFI_ERROR(HiiLoadAllFormSets()) || !PageFindByFormSetFormId(kFormSetGuid, forms)) return -1;
    best = std::min<decltype(best)>(best, std::chrono::steady_clock::now() - start);
  }
  EngineHii().EngineHiiDatabase->RemovePackageList(EngineHii().EngineHiiDatabase, handle);
  std::printf("%5d questions in %3d forms: %7.2f ms\n", forms * kQuestionsPerForm, forms,
              best.count());
  return best.count();
}

}  // namespace

int main() {
  fake::PowerOn();
  if (EFI_ERROR(SetupDataAdopt(ToBytes(board_forms::SetupData())))) return 1;
  // The board's own pages would add the same time to both runs, and so flatter the ratio.
  CompiledSetupData().pages.resize(1);

  const double few = TimeLoading(kFewForms);
  const double many = TimeLoading(kManyForms);
  std::printf("ratio %.1f, allowed %.0f\n", many / few, kAllowedRatio);
  return few > 0 && many > 0 && many / few <= kAllowedRatio ? 0 : 1;
}
