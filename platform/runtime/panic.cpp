#include "platform/runtime/panic.h"

#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/hardware/hardware.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/console.h"
#include "platform/uefi/protocols/status_code.h"

namespace {

constexpr uint32_t kUnrecoveredError = 0x90000000 | EFI_ERROR_CODE;
constexpr uint32_t kIllegalSoftwareState = 0x03050007;

// Allocates nothing: memory may be what has run out.
void Print(const char* text) {
  for (; LibSystemTable->ConOut && *text; ++text) {
    const char16_t character[] = {static_cast<char16_t>(*text), 0};
    LibSystemTable->ConOut->OutputString(LibSystemTable->ConOut, character);
  }
}

}  // namespace

void Panic(const char* reason) {
  if (const auto* status_code = LocateProtocol<EFI_STATUS_CODE_PROTOCOL>()) {
    constexpr uint16_t kHeaderSize = sizeof(EFI_STATUS_CODE_DATA);
    const EFI_STATUS_CODE_STRING_DATA data{
        {kHeaderSize, sizeof data - kHeaderSize, EFI_STATUS_CODE_STRING_DATA::kGuid},
        EfiStringAscii,
        reason};
    status_code->ReportStatusCode(kUnrecoveredError, kIllegalSoftwareState, 0, nullptr,
                                  &data.DataHeader);
  }
  Print("\r\nSystem halted: ");
  Print(reason);
  hw::Halt();
}

extern "C" void abort() { Panic("abort"); }
extern "C" void exit(int) { Panic("exit"); }
extern "C" void __cxa_pure_virtual() { Panic("pure virtual call"); }

// What the standard library calls where it would throw. With these defined, the linker leaves its
// exception machinery out.
namespace std {
void __throw_bad_alloc() { Panic("out of memory"); }
void __throw_bad_array_new_length() { Panic("array too long"); }
void __throw_bad_function_call() { Panic("empty function called"); }
void __throw_length_error(const char* what) { Panic(what); }
void __throw_logic_error(const char* what) { Panic(what); }
void __throw_out_of_range(const char* what) { Panic(what); }
void __throw_out_of_range_fmt(const char* what, ...) { Panic(what); }

// The library's version of this compares type_info objects, and so brings all that machinery in.
// make_shared has already recognised its own tag by address when it asks.
bool _Sp_make_shared_tag::_S_eq(const type_info&) noexcept { return false; }
}  // namespace std

// Tells shared_ptr to count atomically, as it must when a timer can interrupt it.
extern "C" {
int _CRT_MT = 1;
}
