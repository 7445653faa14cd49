// Takes the block of compiled setup data apart, trusting nothing in it.
#include "engine/core/setup_data/setup_data.h"
#include "platform/base/byte_reader.h"

namespace {

// Offsets count from the start of the header unless a table says otherwise.
struct SetupDataHeader {
  uint8_t unused[20];
  EFI_GUID formset_guid;
  uint32_t unused2;
  uint32_t screen_record;
  uint32_t page_table;
  uint32_t control_data;
  uint32_t variable_table;
  uint32_t package_lengths;
  uint32_t special_guid_list;
  uint32_t formset_table;
};
static_assert(offsetof(SetupDataHeader, screen_record) == 40 && sizeof(SetupDataHeader) == 68);

// Of the records, only the fields that give a size or refer to another record are of interest
// here; the forms loader decodes the rest.
constexpr size_t kScreenStringsOffset = 8;

constexpr size_t kPageHeaderSize = 32;
constexpr size_t kPageFormSetOffset = 8;
constexpr size_t kPageIdOffset = 16;
constexpr size_t kPageParentOffset = 18;
constexpr size_t kPageControlCountOffset = 28;

constexpr size_t kControlHeaderSize = 64;
constexpr size_t kControlVariableOffset = 8;
constexpr size_t kControlExtraDefaultsOffset = 16;
constexpr size_t kControlPageOffset = 22;
constexpr size_t kControlTargetOffset = 24;
constexpr size_t kControlDefaultWidthOffset = 56;
constexpr uint16_t kNoTarget = 0xFFFF;

constexpr size_t kVariableSize = 128;
constexpr size_t kVariableNameSize = 80;
constexpr size_t kFormSetSize = 20;
constexpr size_t kSpecialGuidSize = 104;

constexpr size_t kPackageLengthSize = 8;

// Any failed check spoils the whole result; until then a bad read just gives zero or nothing.
class Parser {
 public:
  explicit Parser(ByteView block) : block_(block) {}

  std::optional<SetupData> Run() {
    header_ = Field<SetupDataHeader>(block_, 0);
    data_.formset_guid = header_.formset_guid;
    data_.screen = Field<SetupScreenRecord>(block_, header_.screen_record + kScreenStringsOffset);
    ReadVariables();
    ReadFormSets();
    data_.special_guids = Records(header_.special_guid_list, 0, kSpecialGuidSize);
    ReadPages();
    Require(!data_.pages.empty() && !data_.variables.empty());
    return ok_ ? std::optional(std::move(data_)) : std::nullopt;
  }

 private:
  bool Require(bool condition) { return ok_ = ok_ && condition; }

  template <typename T>
  T Field(ByteView record, size_t offset) {
    const std::optional<T> value = LoadAs<T>(record, offset);
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
    return Require(value.has_value()) ? *value : T{};
  }

  // No table or record may overlap the header.
  ByteView Slice(size_t offset, size_t size) {
    const bool fits = offset >= sizeof header_ && RangeFits(offset, size, block_.size());
    return Require(fits) ? block_.subspan(offset, size) : ByteView();
  }

  std::vector<size_t> Offsets(size_t start, size_t count) {
    std::vector<size_t> offsets;
    const ByteView table = Slice(start, count * sizeof(uint32_t));
    // Every block that the pool hands out costs the start of the machine its time.
    offsets.reserve(table.size() / sizeof(uint32_t));
    for (ByteReader in(table); !in.AtEnd();) {
      offsets.push_back(in.U32());
    }
    return offsets;
  }

  // A count, `gap` bytes, then the offsets.
  std::vector<size_t> TableOffsets(size_t table, size_t gap) {
    const auto count = Field<uint32_t>(Slice(table, sizeof(uint32_t)), 0);
    return Offsets(table + sizeof count + gap, count);
  }

  // The records of a table whose offsets count from its own start.
  std::vector<ByteView> Records(size_t table, size_t gap, size_t record_size) {
    std::vector<ByteView> records;
    const std::vector<size_t> offsets = TableOffsets(table, gap);
    records.reserve(offsets.size());
    for (const size_t offset : offsets) {
      records.push_back(Slice(table + offset, record_size));
    }
    return records;
  }

  void ReadVariables() {
    data_.variables = Records(header_.variable_table, 0, kVariableSize);
    for (const ByteView record : data_.variables) {
      ByteReader in(record);
      in.Skip(sizeof(EFI_GUID));
      ByteReader name(in.Bytes(kVariableNameSize));
      name.Utf16z();
      Require(name.Ok());
    }
  }

  void ReadFormSets() {
    size_t length_entry = header_.package_lengths;
    for (const ByteView record : Records(header_.formset_table, sizeof(uint32_t), kFormSetSize)) {
      data_.formsets.push_back({record, ByteReader(Slice(length_entry, kPackageLengthSize)).U24()});
      length_entry += kPackageLengthSize;
    }
  }

  void ReadPages() {
    const std::vector<size_t> offsets = TableOffsets(header_.page_table, 0);
    page_count_ = offsets.size();
    Require(page_count_ < kNoTarget);
    if (ok_) data_.pages.reserve(page_count_);
    for (size_t id = 0; ok_ && id < page_count_; ++id) {
      data_.pages.push_back(ReadPage(offsets[id], id));
    }
  }

  SetupData::Page ReadPage(size_t offset, size_t id) {
    const ByteView head = Slice(offset, kPageHeaderSize);
    Require(Field<uint16_t>(head, kPageFormSetOffset) < data_.formsets.size());
    Require(Field<uint16_t>(head, kPageIdOffset) == id);
    Require(Field<uint16_t>(head, kPageParentOffset) < page_count_);

    const size_t count = Field<uint32_t>(head, kPageControlCountOffset);
    SetupData::Page page = {Slice(offset, kPageHeaderSize + count * sizeof(uint32_t)), {}};
    const std::vector<size_t> controls = Offsets(offset + kPageHeaderSize, count);
    page.controls.reserve(controls.size());
    for (const size_t control : controls) {
      page.controls.push_back(ReadControl(header_.control_data + control));
    }
    return page;
  }

  // The two usual defaults follow the header, then an id and a value for each further store.
  ByteView ReadControl(size_t offset) {
    const ByteView head = Slice(offset, kControlHeaderSize);
    const auto target = Field<uint16_t>(head, kControlTargetOffset);
    Require(Field<uint32_t>(head, kControlVariableOffset) < data_.variables.size());
    Require(Field<uint16_t>(head, kControlPageOffset) < page_count_);
    Require(target == kNoTarget || target < page_count_);

    const size_t width = Field<uint16_t>(head, kControlDefaultWidthOffset);
    const size_t extra = Field<uint8_t>(head, kControlExtraDefaultsOffset);
    return Slice(offset, kControlHeaderSize + 2 * width + extra * (sizeof(uint16_t) + width));
  }

  ByteView block_;
  SetupDataHeader header_ = {};
  SetupData data_;
  size_t page_count_ = 0;
  bool ok_ = true;
};

}  // namespace

std::optional<SetupData> SetupDataParse(ByteView block) { return Parser(block).Run(); }
