/*
 * Feeds hand-built bytes and text to the parsers and builders of the update's network code: DNS
 * messages, HTTP requests and responses, dotted addresses, the update index and a ZIP archive.
 * Several tests take one input that is accepted, then cut it short or change a byte and expect a
 * refusal. The messages are made in memory, so no network is set up; the fake machine is powered
 * on just for the random numbers and for the trace of the ZIP checks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/byte_writer.h"
#include "platform/base/text.h"
#include "tests/fake/inspect.h"
#include "tests/fake/machine.h"
#include "update/net/dns/dns_message.h"
#include "update/net/download/zip_archive.h"
#include "update/net/http/http_client.h"
#include "update/net/http/http_message.h"
#include "update/net/http/update_index.h"
#include "update/net/net_client.h"
#include "update/net/net_support.h"

namespace {

using namespace std::string_view_literals;
using State = HttpResponse::State;

TEST(Dns, FindsTheAddressBehindAnAliasAndNothingInAPartOfIt) {
  const Bytes query = *DnsBuildQuery(0x1234, "a.bc.def");
  // Id, flags with recursion desired, one question and three zero counts make 12 bytes; the name
  // follows as length-prefixed labels ending in a zero, then type A and class IN.
  ASSERT_EQ(query, ToBytes(AsBytes("\x12\x34\1\0\0\1\0\0\0\0\0\0\1a\2bc\3def\0\0\1\0\1"sv)));

  ByteWriter out;
  out.U16Be(0x1234).U16Be(0x8180).U16Be(1).U16Be(2).U32(0).Append(ByteView(query).subspan(12));
  // The alias record's 200 data bytes are zeros and name no target, so the address is found by
  // stepping over the stated length. The pointer 0xC00C refers to offset 12, the name in the
  // question.
  out.U16Be(0xC00C).U16Be(5).U16Be(1).U32(0).U16Be(200).Fill(200);
  out.Append(AsBytes("\1x\xC0\x0C"sv)).U16Be(1).U16Be(1).U32(0).U16Be(4).U32Be(0x0A000202);
  const Bytes response = out.Take();
  EXPECT_EQ(DnsReadResponse(query, response).address, (EFI_IPv4_ADDRESS{{10, 0, 2, 2}}));

  for (size_t size = 0; size < response.size(); ++size)
    EXPECT_FALSE(DnsReadResponse(query, ByteView(response).first(size)).address) << size;
  for (const size_t at : {0, 1, 5, 13}) {  // Both bytes of the id, the question count, the name.
    Bytes other = response;
    // The flip makes the question count 3 instead of 1, and the name c.bc.def.
    other[at] ^= 2;
    EXPECT_FALSE(DnsReadResponse(query, other).address) << at;
  }
}

TEST(Dns, RefusesNamesThatDoNotFit) {
  // A label of 31 characters is taken, and so are three of them with their dots, 95 characters; a
  // label of 32 or a name of 127 is not.
  const std::string label(31, 'x');
  EXPECT_TRUE(DnsBuildQuery(1, label + '.' + label + '.' + label));
  for (const std::string& name : {std::string(), std::string("a..b"), label + 'x',
                                  label + '.' + label + '.' + label + '.' + label})
    EXPECT_FALSE(DnsBuildQuery(1, name)) << name;
}

TEST(Net, RandomNumbersDifferWithinASecond) {
  fake::PowerOn();
  EXPECT_NE(Net_Random32(), Net_Random32());
}

TEST(Http, APathCannotAddToTheRequest) {
  EXPECT_EQ(HttpBuildRequest("h", "/p"),
            "GET /p HTTP/1.1\r\nAccept: */*\r\nAccept-Encoding: gzip, deflate\r\nHost: "
            "h\r\nConnection: Keep-Alive\r\n\r\n");
  // The space would end the path early and the line break would start a header X:1; 128 slashes
  // are refused for their length.
  for (const std::string& path :
       {std::string("/a b"), std::string("/a\r\nX:1"), std::string(128, '/')})
    EXPECT_FALSE(HttpBuildRequest("h", path));
}

TEST(Http, AResponseMayBeCutAnywhere) {
  // X-Content-Length must not be taken for the length, or the body would end after one byte, and
  // the real header counts although it is in lower case.
  const ByteView text =
      AsBytes("HTTP/1.1 200 OK\r\nX-Content-Length: 1\r\ncontent-length: 5\r\n\r\nhello"sv);
  for (size_t cut = 0; cut < text.size(); ++cut) {
    HttpResponse response;
    EXPECT_NE(response.Add(text.first(cut)), State::kComplete);
    EXPECT_EQ(response.Add(text.subspan(cut)), State::kComplete);
    EXPECT_EQ(ToBytes(response.TakeBody()), ToBytes(AsBytes("hello"sv)));
  }
}

// The receiver writes the body where it stays; the last piece may bring more than was announced.
TEST(Http, TheBodyIsReceivedInPlaceAndKeepsAnOverlongLastPiece) {
  HttpResponse response;
  EXPECT_EQ(response.Add(AsBytes("HTTP/1.1 200 OK\r\nContent-Length: 6000\r\n\r\nab"sv)),
            State::kBody);
  const auto fill = [&](size_t count, uint8_t value) {
    const MutableByteView room = response.Room(4096);
    EXPECT_GE(room.size(), count);
    std::fill_n(room.begin(), count, value);
    return response.Filled(count);
  };
  // The room starts behind the two body bytes that came with the header, so the body itself starts
  // two earlier.
  const uint8_t* start = response.Room(1).data() - 2;
  EXPECT_EQ(fill(4000, 1), State::kBody);
  // 2 + 4000 + 4096 makes 8098, which is 2098 beyond the announced 6000, and all of it is kept.
  EXPECT_EQ(fill(4096, 2), State::kComplete);
  EXPECT_EQ(fill(10, 3), State::kComplete);  // Nothing more is taken.
  EXPECT_EQ(response.ReceivedSize(), 8098u);

  const HttpBody body = response.TakeBody();
  EXPECT_EQ(body.data(), start);  // It never moved.
  const ByteView bytes = body;
  EXPECT_EQ(ToBytes(bytes.first(2)), ToBytes(AsBytes("ab"sv)));
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 1), 4000);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 2), 4096);
}

TEST(Http, OnlyStatus200WithALengthIsAccepted) {
  // A length behind the blank line is body, not header. The 20-digit length is 2^64 - 1, which
  // still fits 64 bits, so it is refused for its size. 20'000 bytes without a line end are refused
  // instead of waiting for more.
  const std::string cases[] = {
      "HTTP/1.1 404 Not Found\r\nContent-Length: 1\r\n\r\nx",
      "HTTP/1.1 200 OK\r\n\r\nContent-Length: 1",
      "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n",
      "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n",
      "HTTP/1.1 200 OK\r\nContent-Length: 18446744073709551615\r\n\r\n",
      "200 OK\r\nContent-Length: 1\r\n\r\nx",
      std::string(20'000, 'x'),
  };
  for (const std::string& text : cases)
    EXPECT_EQ(HttpResponse().Add(AsBytes(text)), State::kRefused) << text.substr(0, 60);
}

TEST(Http, ReadsDottedAddresses) {
  EXPECT_EQ(ParseIpv4Address(" 10.0.0.255 "), (EFI_IPv4_ADDRESS{{10, 0, 0, 255}}));
  for (const char* text : {"", "10.0.0", "10.0.0.256", "10..0.1", "10.0.0.1x", "10.0.0.-1"})
    EXPECT_FALSE(ParseIpv4Address(text)) << text;
}

// Through the HTTP interface, as the internet page converts what was typed.
TEST(Http, StrToIpWritesOnlyAValidAddressAndRefusesTheRest) {
  constexpr EFI_IPv4_ADDRESS kUntouched = {{1, 2, 3, 4}};
  const NetClient client;
  const auto StrToIp = client.HttpInterface.StrToIp;
  // White space ends an address and what follows it is ignored; an x or a dot directly behind the
  // fourth number refuses the text.
  const std::pair<const char16_t*, std::optional<EFI_IPv4_ADDRESS>> cases[] = {
      {u"255.255.255.255", EFI_IPv4_ADDRESS{{255, 255, 255, 255}}},
      {u" \t10.0.0.1\r\n", EFI_IPv4_ADDRESS{{10, 0, 0, 1}}},
      {u"10.0.0.1 and more", EFI_IPv4_ADDRESS{{10, 0, 0, 1}}},
      {u"0.0.0.0", EFI_IPv4_ADDRESS{}},
      {u"", std::nullopt},
      {u"   ", std::nullopt},
      {u"10.0.0", std::nullopt},
      {u"10.0.0.1.5", std::nullopt},
      {u"10.0.0.256", std::nullopt},
      {u"300.0.0.1", std::nullopt},
      {u"ten.0.0.1", std::nullopt},
      {u"10.0.0.1x", std::nullopt},
      {u"10.0.0.1.", std::nullopt},
      {u".10.0.0.1", std::nullopt},
      {u"10..0.1", std::nullopt},
      {u"10.0.0.\u0661", std::nullopt},  // A digit, but not an ASCII one.
  };
  for (const auto& [text, expected] : cases) {
    EFI_IPv4_ADDRESS address = kUntouched;
    const EFI_STATUS status = StrToIp(text, &address);
    EXPECT_EQ(status, expected ? EFI_SUCCESS : EFI_INVALID_PARAMETER) << Narrow(text);
    EXPECT_EQ(address, expected.value_or(kUntouched)) << Narrow(text);
  }
  // Only so much of a text is read.
  const std::u16string padded = std::u16string(127, u' ') + u"10.0.0.1";
  // Leading spaces are skipped, so it is the bound that refuses: the address begins after 127
  // characters.
  EFI_IPv4_ADDRESS address = kUntouched;
  EXPECT_EQ(StrToIp(padded.c_str(), &address), EFI_INVALID_PARAMETER);
  EXPECT_EQ(StrToIp(nullptr, &address), EFI_INVALID_PARAMETER);
  EXPECT_EQ(StrToIp(u"10.0.0.1", nullptr), EFI_INVALID_PARAMETER);
}

std::string Entry(int version, std::string_view path) {
  return "<version> " + std::to_string(version) + "\r\n<release-date>\t05/11/2019\r\n<path>" +
         std::string(path) + "\n";
}

TEST(UpdateIndex, VersionAndFileComeFromTheHighestEntry) {
  const UpdateIndex index =
      AnalyzeIdx(Entry(300, "\\a\\old.zip\r") + Entry(320, " /BIOS/X1/new.zip") +
                 Entry(310, "\\a\\mid.zip\r"));
  ASSERT_EQ(index.entries.size(), 3u);
  const IDX_DATA& newest = index.entries[0];
  EXPECT_EQ(std::tie(newest.Version, newest.ROMPath, newest.Name),
            std::tuple(320u, u"/BIOS/X1", u"new.zip"));
  // 05/11/2019 is read day first, and the year keeps its last two digits.
  EXPECT_EQ(std::tie(newest.Day, newest.Month, newest.Year), std::tuple(5, 11, 19));
  // Only the newest is moved to the front; 300 and 310 stay in the order of the text.
  EXPECT_EQ(index.entries[2].Name, u"mid.zip");
  EXPECT_FALSE(index.damaged);
}

// A list that was read only in part would prove nothing: the newest may come last.
TEST(UpdateIndex, ReadsEveryEntryAndFindsTheNewestAnywhere) {
  constexpr int kEntries = 10'000;
  std::string text;
  for (int i = 1; i <= kEntries; ++i) {
    // The others run from 1000 to 1799, so 1900 at the very end is the sole highest. An entry is
    // 64 bytes, the whole text 640'000.
    const int version = i == kEntries ? 1900 : 1000 + i % 800;
    text += Entry(version, i == kEntries ? "\\BIOS\\new.zip\r" : "\\BIOS\\old.zip\r");
  }
  ASSERT_LE(text.size(), kLongestIndex);
  const UpdateIndex index = AnalyzeIdx(text);
  ASSERT_EQ(index.entries.size(), static_cast<size_t>(kEntries));
  EXPECT_FALSE(index.damaged);
  EXPECT_EQ(index.entries.front().Version, 1900u);
  EXPECT_EQ(index.entries.front().Name, u"new.zip");
  // The others keep their order; of two equal versions the later is taken.
  EXPECT_EQ(index.entries[1].Version, 1001u);
  const UpdateIndex tie = AnalyzeIdx(Entry(5, "/a/first.zip") + Entry(5, "/a/second.zip"));
  EXPECT_EQ(tie.entries.front().Name, u"second.zip");
}

// A version that is no number of this board's size, or a value with a control character in it,
// is damage, not an older release; the entries before it stay, but the list proves nothing.
TEST(UpdateIndex, AVersionOrValueThatIsNoTextOfItsKindDamagesTheList) {
  const std::string forty_digits(40, '9');
  // Up to four digits pass as a version, and blanks behind them are dropped. 2^64 would wrap to 0
  // in 64 bits and look like a very old release.
  const std::pair<std::string, bool> versions[] = {
      {"1900", true},
      {"0315", true},
      {"7", true},
      {"1900 \t", true},
      {forty_digits, false},
      {"18446744073709551616", false},  // One more than the widest number.
      {"19000", false},
      {std::string("19\0", 3) + "00", false},
      {"", false},
      {"-1900", false},
      {"1900a", false},
      {"19 00", false},
      {"\x1b[2J1900", false},
  };
  for (const auto& [version, valid] : versions) {
    SCOPED_TRACE(version);
    // Version 1 is below each valid case, the 7 included, so a valid entry comes to the front and
    // a damaged one leaves old.zip there.
    const UpdateIndex index = AnalyzeIdx(Entry(1, "/a/old.zip") + "<version> " + version +
                                         "\r\n<release-date> 1/1/2020\r\n<path> /a/new.zip\r\n");
    EXPECT_EQ(index.damaged, !valid);
    ASSERT_EQ(index.entries.size(), valid ? 2u : 1u);
    EXPECT_EQ(index.entries.front().Name, valid ? u"new.zip" : u"old.zip");
  }
  // A NUL in the date or the path damages its entry as well.
  const std::string nul(1, '\0');
  const std::string damaged[] = {
      "<version> 1900\r\n<release-date> 1/1/2020\r\n<path> /a/n" + nul + "ew.zip\r\n",
      "<version> 1900\r\n<release-date> 1/" + nul + "1/2020\r\n<path> /a/new.zip\r\n",
  };
  for (const std::string& entry : damaged) {
    const UpdateIndex index = AnalyzeIdx(Entry(300, "/a/old.zip") + entry);
    EXPECT_TRUE(index.damaged);
    EXPECT_EQ(index.entries.size(), 1u);
  }
}

TEST(UpdateIndex, AnIncompleteEntryBorrowsNothing) {
  const UpdateIndex index =
      AnalyzeIdx(Entry(300, "/a.zip") + "<version>999\r\n" + Entry(200, "/b.zip"));
  // 999 has neither date nor path and may not take those of 200; the entry after the damage is not
  // kept either.
  ASSERT_EQ(index.entries.size(), 1u);
  EXPECT_EQ(index.entries[0].Version, 300u);
  EXPECT_TRUE(index.damaged);
  EXPECT_TRUE(AnalyzeIdx("<html>").entries.empty());
  // A path without a slash has no file name, and the slash on the next line does not lend it one.
  EXPECT_EQ(AnalyzeIdx(Entry(1, "none") + "/next/line\n").entries[0].Name, u"");
}

TEST(Zip, EveryDamageIsACrcError) {
  fake::PowerOn();
  constexpr std::string_view kPacked = "\xcb\x48\xcd\xc9\xc9\x07\x00"sv;  // "hello"
  ByteWriter out;
  out.Fill(14).U32(0x3610A686).U32(kPacked.size()).U32(5).U16(5).U16(2);
  // The CRC is at offset 14, the packed size at 18, the full size at 22, the name length at 26 and
  // the extra length at 28; the name starts at 30, the two extra bytes at 35 and the data at 37.
  const Bytes archive = out.Append(AsBytes("A.CAP"sv)).Fill(2).Append(AsBytes(kPacked)).Take();
  ZipMember member;
  ASSERT_EQ(UnzipFirstMember(archive, member), EFI_SUCCESS);
  EXPECT_EQ(member.name, u"A.CAP");
  EXPECT_EQ(member.contents, ToBytes(AsBytes("hello"sv)));

  for (size_t size = 0; size < archive.size(); ++size)
    EXPECT_EQ(UnzipFirstMember(ByteView(archive).first(size), member), EFI_CRC_ERROR);
  // The sizes are little-endian, so a flip in their last byte makes them huge: the name length
  // goes from 5 to 0x8005. At 14 the recorded CRC's low byte 0x86 becomes 0x06, and at 39 the data
  // unpacks to something else.
  for (const size_t at : {14, 21, 25, 27, 29, 39}) {  // The CRC, the four sizes, the data.
    Bytes damaged = archive;
    damaged[at] ^= 0x80;
    EXPECT_EQ(UnzipFirstMember(damaged, member), EFI_CRC_ERROR) << at;
  }
  // The trace names the CRC of what came out, then the recorded one.
  EXPECT_THAT(fake::DebugLog(), testing::HasSubstr("Check CRC32 error: 3610a686 != 3610a606\n"));
  EXPECT_THAT(fake::DebugLog(), testing::ContainsRegex("Check CRC32 error: [0-9a-f]+ != 3610a686"));
}

TEST(Zip, AMemberNameChoosesNoPath) {
  // What follows the last slash or backslash is the name, and two dots or nothing there give an
  // empty one. To fit 15 characters the stem is cut to 11, so that the extension .CAP stays.
  const std::pair<std::u16string_view, std::u16string_view> cases[] = {
      {u"EFI/BOOT/BOOTX64.EFI", u"BOOTX64.EFI"},
      {u"..\\..\\x.cap", u"x.cap"},
      {u"a/..", u""},
      {u"a/", u""},
      {u"KAL-Z990M-ACE-1900.CAP", u"KAL-Z990M-A.CAP"},
      {u"a b?\n.cap", u"a_b__.cap"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(ZipSafeFileName(name, 15), expected);
}

}  // namespace
