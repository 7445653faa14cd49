#include "engine/core/boot/shell_watch.h"

#include "engine/core/boot/boot_manager.h"
#include "engine/core/lib/events.h"
#include "engine/core/post/post_screen.h"
#include "platform/uefi/protocols/console.h"

namespace {

constexpr size_t kShellTextMode = 3;

void BootShellStartedCallback(EFI_EVENT, void*) {
  BootShellStopNotify();
  PostClearLogo();
  if (EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console = LibSystemTable->ConOut) {
    console->ClearScreen(console);
    console->EnableCursor(console, true);
    console->SetMode(console, kShellTextMode);
  }
}

}  // namespace

void BootShellStartNotify() {
  BootShellStopNotify();
  for (ShellWatch& watch : EngineBootManager().shell_watches) {
    void* registration = nullptr;
    if (!EFI_ERROR(LibBootServices->CreateEvent(EVT_NOTIFY_SIGNAL, TPL_CALLBACK,
                                                BootShellStartedCallback, nullptr, &watch.event))) {
      LibBootServices->RegisterProtocolNotify(&watch.protocol, watch.event, &registration);
    }
  }
}

void BootShellStopNotify() {
  for (ShellWatch& watch : EngineBootManager().shell_watches) EventCloseAndClear(&watch.event);
}
