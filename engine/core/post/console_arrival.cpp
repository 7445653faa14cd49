// Waits for the platform's consoles, and starts the POST screen when they are all there.

#include "engine/core/boot/hot_keys.h"
#include "engine/core/lib/events.h"
#include "engine/core/logo/graphics.h"
#include "engine/core/logo/logo_state.h"
#include "engine/core/post/post_screen.h"
#include "engine/core/post/post_state.h"
#include "platform/base/scope_exit.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/owners.h"
#include "platform/uefi/protocols/console.h"
#include "platform/uefi/protocols/device_path.h"
#include "platform/vendor/pointer_device.h"

namespace {

constexpr uint32_t kRequiredConsoles =
    kGraphicsOutputBit | kConsoleControlBit | kTextInputBit | kTextOutputBit;

EFI_HANDLE NextArrival(const PostConsoleEntry& entry) {
  size_t count = 0;
  EFI_HANDLE* raw = nullptr;
  while (!EFI_ERROR(LibBootServices->LocateHandleBuffer(ByRegisterNotify, nullptr,
                                                        entry.registration, &count, &raw))) {
    const PoolPtr<EFI_HANDLE> handles(raw);
    if (!entry.needs_device_path || HandleHasProtocol(*handles, EFI_DEVICE_PATH_PROTOCOL::kGuid)) {
      return *handles;
    }
  }
  return nullptr;
}

// Where one device serves both directions, its handle is the one that carries the key protocols.
void AdoptOutputHandleForInput() {
  if (!HandleHasProtocol(LibSystemTable->ConsoleOutHandle, EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid))
    return;
  LibSystemTable->ConsoleInHandle = LibSystemTable->ConsoleOutHandle;
  RenewTableCrc(LibSystemTable->Hdr);
}

void PostConsoleArrived(EFI_EVENT, void* context) {
  const auto& entry = *static_cast<const PostConsoleEntry*>(context);
  if (EnginePost().PostState >= POST_STATE_ENTER_SETUP) return;
  const EFI_HANDLE handle = NextArrival(entry);
  if (!handle) return;

  if (entry.bit == kGraphicsOutputBit) {
    EngineLogo().EngineGop = HandleProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>(handle);
  } else if (entry.bit == kConsoleControlBit) {
    EngineLogo().EngineConsoleControl = HandleProtocol<ConsoleControlProtocol>(handle);
  }

  if (EnginePost().consoles.PostConsoleMask & entry.bit) return;
  if (entry.bit == kTextInputBit) {
    if (!LibSystemTable->ConIn) return;
    AdoptOutputHandleForInput();
  }
  EnginePost().consoles.PostConsoleMask |= entry.bit;

  const bool complete =
      (EnginePost().consoles.PostConsoleMask & kRequiredConsoles) == kRequiredConsoles;
  if (complete && LibSystemTable->ConIn && !EnginePost().PostScreenStarted) {
    PostStartScreen();
    PostScreenLoadHotKeys();
  }
}

EFI_STATUS Watch(PostConsoleEntry& entry, EFI_EVENT_NOTIFY notify) {
  RETURN_IF_ERROR(
      LibBootServices->CreateEvent(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, notify, &entry, &entry.event));
  return LibBootServices->RegisterProtocolNotify(&entry.protocol, entry.event, &entry.registration);
}

void StopWatching() {
  for (PostConsoleEntry& entry : EnginePost().consoles.PostConsoleTable)
    EventCloseAndClear(&entry.event);
  EventCloseAndClear(&EnginePost().consoles.display_watch.event);
}

}  // namespace

EFI_STATUS PostRegisterConsoleNotifies() {
  // A driver whose entry fails is unloaded, and must leave no event behind.
  ScopeExit undo(StopWatching);
  for (PostConsoleEntry& entry : EnginePost().consoles.PostConsoleTable)
    RETURN_IF_ERROR(Watch(entry, PostConsoleArrived));
  RETURN_IF_ERROR(
      Watch(EnginePost().consoles.display_watch, [](EFI_EVENT, void*) { PostLocateGop(); }));
  undo.Dismiss();

  // Some consoles may have come before this driver.
  for (const PostConsoleEntry& entry : EnginePost().consoles.PostConsoleTable)
    LibBootServices->SignalEvent(entry.event);
  LibBootServices->SignalEvent(EnginePost().consoles.display_watch.event);
  return EFI_SUCCESS;
}

void PostScreenLoadHotKeys() {
  BootHotKeysLoad();
  if (EnginePost().consoles.PostConsoleMask & kGraphicsOutputBit) PostLocateGop();
}
