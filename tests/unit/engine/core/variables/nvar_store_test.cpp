#include "engine/core/variables/nvar_store.h"

#include <gtest/gtest.h>

#include <numeric>

#include "platform/base/byte_writer.h"

namespace {

constexpr EFI_GUID kGuid = "11111111-2222-3333-4444-555555555555"_guid;
constexpr uint8_t kAscii = 0x02, kInlineGuid = 0x04, kDataOnly = 0x08, kTrailer = 0x10,
                  kInUse = 0x80;

// `linked`: the next version follows at once.
Bytes Record(uint8_t flags, ByteView body, bool linked = false) {
  const size_t size = 10 + body.size();
  ByteWriter out;
  out.Append(AsBytes(std::string_view("NVAR"))).U16(size).U24(linked ? size : 0xFFFFFF).U8(flags);
  return out.Append(body).Take();
}

Bytes Head(uint8_t value, bool linked = false, uint8_t flags = kInUse) {
  return Record(flags | kInlineGuid, ByteWriter().Guid(kGuid).Utf16z(u"V").U8(value).View(),
                linked);
}

Bytes Version(uint8_t value, bool linked, uint8_t checksum_error = 0) {
  Bytes record = Record(kInUse | kDataOnly | kTrailer, Bytes{value, 1, 0, 4, 0}, linked);
  record[12] = checksum_error - std::accumulate(record.begin() + 9, record.end(), record[4]);
  return record;
}

Bytes Indexed(uint8_t index) { return Record(kInUse | kAscii, Bytes{index, 'V', 0, 7}); }

std::optional<Bytes> Lookup(const std::vector<Bytes>& pieces) {
  ByteWriter writer;
  for (const Bytes& piece : pieces) writer.Append(piece);
  const Bytes image = ToBytes(writer.View());
  const NvarStore store = NvarStoreInit(image);
  const std::optional<NvarRecord> head = NvarFind(u"V", kGuid, store);
  return head ? std::optional(ToBytes(NvarGetData(*head, store))) : std::nullopt;
}

TEST(NvarStore, FindsTheNewestSoundVersion) {
  const Bytes guid_table = ByteWriter().Fill(10, 0xFF).Guid(kGuid).Fill(32).Take();
  EXPECT_EQ(Lookup({Head(1, true), Version(2, true), Version(3, false)}), Bytes{3});
  EXPECT_EQ(Lookup({Head(1, true), Version(2, true, 1), Version(3, false)}), Bytes{1});
  EXPECT_EQ(Lookup({Head(1, true), Head(2, true, 0)}), Bytes{2});
  EXPECT_EQ(Lookup({Head(1, false, 0), Version(2, false, 1), Head(3)}), Bytes{3});
  EXPECT_EQ(Lookup({Indexed(2), guid_table}), Bytes{7});
  EXPECT_EQ(Lookup({Indexed(1), guid_table}), std::nullopt);
}

TEST(NvarStore, ARecordThatDoesNotHoldItsOwnFieldsIsInvalid) {
  const Bytes name = ByteWriter().Guid(kGuid).Utf16z(u"V").Take();
  const auto with_trailer = [&](uint16_t size) {
    return Record(kInUse | kInlineGuid | kTrailer,
                  ByteWriter().Append(name).U8(0).U16(size).View());
  };
  const Bytes kRecords[] = {
      Bytes(64, 0xFF),
      Indexed(200),
      Record(kInUse | kInlineGuid, ByteView(name).first(8)),
      Record(kInUse | kInlineGuid, ByteView(name).first(18)),
      with_trailer(0),
      with_trailer(5),
      with_trailer(500),
      ToBytes(ByteView(Head(1)).first(20)),
  };
  for (const Bytes& record : kRecords) {
    EXPECT_FALSE(NvarIsValid(0, {record, 0, record.size()})) << &record - kRecords;
  }
  EXPECT_EQ(Lookup({with_trailer(3)}), Bytes());
  EXPECT_EQ(Lookup({Indexed(200), Head(1)}), std::nullopt);  // A bad first record empties it.
}

TEST(NvarStore, AnswersLikeGetVariable) {
  const Bytes image = Head(9);
  const NvarStore store = NvarStoreInit(image);
  uint8_t value = 0;
  size_t size = 0;
  EXPECT_EQ(NvarGetVariable(u"V", &kGuid, &size, nullptr, store), EFI_BUFFER_TOO_SMALL);
  EXPECT_EQ(NvarGetVariable(u"V", &kGuid, &size, nullptr, store), EFI_INVALID_PARAMETER);
  EXPECT_EQ(NvarGetVariable(u"VV", &kGuid, &size, &value, store), EFI_NOT_FOUND);
  EXPECT_EQ(NvarGetVariable(u"V", &kGuid, &size, &value, store), EFI_SUCCESS);
  EXPECT_EQ(value, 9);
}

}  // namespace
