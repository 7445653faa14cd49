#include "engine/core/boot/shell_watch.h"

#include "engine/core/lib/events.h"
#include "engine/core/post/post_screen.h"
#include "platform/uefi/protocols/console.h"

namespace {

constexpr size_t kShellTextMode = 3;

struct ShellWatch {
  EFI_GUID protocol;
  EFI_EVENT event = nullptr;
};

ShellWatch watches[] = {
    {"47C7B223-C42A-11D2-8E57-00A0C969723B"_guid},  // The shell interface of EFI 1.1.
    {"6302D008-7F9B-4F30-87AC-60C9FEF5DA4E"_guid},  // The UEFI Shell protocol.
};

void BootShellStartedCallback(EFI_EVENT, void*) {
  BootShellStopNotify();
  PostClearLogo();
  if (EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console = gST->ConOut) {
    console->ClearScreen(console);
    console->EnableCursor(console, true);
    console->SetMode(console, kShellTextMode);
  }
}

}  // namespace

void BootShellStartNotify() {
  BootShellStopNotify();
  for (ShellWatch& watch : watches) {
    void* registration = nullptr;
    if (!EFI_ERROR(gBS->CreateEvent(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, BootShellStartedCallback,
                                    nullptr, &watch.event))) {
      gBS->RegisterProtocolNotify(&watch.protocol, watch.event, &registration);
    }
  }
}

void BootShellStopNotify() {
  for (ShellWatch& watch : watches) EventCloseAndClear(&watch.event);
}
