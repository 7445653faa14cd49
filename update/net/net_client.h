// One instance of the network client: the five protocols that it is used through, the records
// that its Init operations hand out, and the addresses that travel beside the protocols. Each
// operation finds its client from the interface that it was called through, as a UEFI driver
// finds its private data from `This`: the interfaces are members of the client.
//
// Whoever installs the interfaces keeps the client alive for as long as they are installed.
#pragma once

#include <utility>

#include "platform/vendor/pppoe_data.h"
#include "update/net/http/http_client.h"
#include "update/net/net_protocols.h"

// What the copies on USB drives may be called, without the terminator.
inline constexpr size_t kNetLongestFileName = 15;

// Frees a record of the client where its type is known.
struct NetRecordDeleter {
  void operator()(PPPOE_SERVICE* service) const;
  void operator()(DNS_DATA* data) const;
  void operator()(HTTP_DATA* data) const;
};

// Owns one record. A plain pointer inside, unlike std::unique_ptr, keeps the client's layout
// standard for every compiler, which Of() needs.
template <typename Record>
class NetRecord {
 public:
  NetRecord() = default;
  explicit NetRecord(Record* record) : record_(record) {}
  NetRecord(NetRecord&& other) : record_(std::exchange(other.record_, nullptr)) {}
  NetRecord& operator=(NetRecord&& other) {
    if (this != &other) {
      reset();
      record_ = std::exchange(other.record_, nullptr);
    }
    return *this;
  }
  ~NetRecord() { reset(); }

  Record* get() const { return record_; }
  Record* operator->() const { return record_; }
  Record& operator*() const { return *record_; }
  explicit operator bool() const { return record_ != nullptr; }
  void reset() {
    if (record_) NetRecordDeleter()(std::exchange(record_, nullptr));
  }

 private:
  Record* record_ = nullptr;
};

// A new record, value-initialised, for an Init operation to hand out.
template <typename Record>
NetRecord<Record> MakeNetRecord() {
  return NetRecord<Record>(new Record());
}

struct NetClient {
  NetClient();
  // Withdraws the PPPoE session's record from the network stack when this client published it.
  ~NetClient();
  NetClient(const NetClient&) = delete;
  NetClient& operator=(const NetClient&) = delete;

  // The client whose interface `This` is. The interface must be one of a client's.
  static NetClient& Of(VornCableProtocol* This);
  static NetClient& Of(VornPppoeProtocol* This);
  static NetClient& Of(VornDnsProtocol* This);
  static NetClient& Of(VornHttpProtocol* This);
  static NetClient& Of(VornDownloadProtocol* This);

  // The interfaces. Installing them writes their handles.
  VornCableProtocol CableInterface;
  VornPppoeProtocol PppoeInterface;
  VornDnsProtocol DnsInterface;
  VornHttpProtocol HttpInterface;
  VornDownloadProtocol DownloadInterface;

  // Set by the caller before DNSInit.
  EFI_IPv4_ADDRESS NetDnsServerAddress{};
  EFI_IPv4_ADDRESS NetStationAddress{};
  // Set by a successful look-up; HTTPConnect connects to it.
  EFI_IPv4_ADDRESS NetServerAddress{};
  // The transfer in progress, which GetRom reports; both counts are 0 when none runs.
  HttpProgress HttpTransferProgress{};
  // Asked now and then while the client waits for a server; true when the user wants to wait no
  // longer, which ends the exchange with EFI_ABORTED. Unbound, nobody can give up.
  NetWatch::GaveUp on_waiting = nullptr;

  // The records that the Init operations handed out last. Every operation refuses any other.
  NetRecord<PPPOE_SERVICE> pppoe_service;
  NetRecord<DNS_DATA> dns_data;
  NetRecord<HTTP_DATA> http_data;

  // The session's record for the network stack, when the platform offered none of its own, and
  // the handle that it was installed on.
  VornPppoeData published{};
  EFI_HANDLE published_on = nullptr;

  // What the copies on USB drives are called; DownloadInterface.FileName points here.
  char16_t file_name[kNetLongestFileName + 1] = u"\\Download.zip";
};

// The operations of each interface, for the client to fill its interfaces with.
VornCableProtocol NetCableOperations();
VornPppoeProtocol NetPppoeOperations();
VornDnsProtocol NetDnsOperations();
VornHttpProtocol NetHttpOperations();
VornDownloadProtocol NetDownloadOperations();
