/*
 * Runs the graphical setup from its entry to the reset that may follow it. GuiSetupEntry marks
 * setup as active and calls GuiSetupRun, which owns the session and hands the screen to
 * RunOnScreen; that prepares display, images, fonts and desktop around GuiSetupMain, where the
 * screens are built and the main loop runs. The wish for a reset travels back as a SetupExit, and
 * it is acted on only after everything on the screen has been torn down.
 */
#include "gui/setup/setup_main.h"

#include <utility>

#include "engine/core/driver_entry.h"
#include "engine/core/engine_state.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/hooks/hook_table.h"
#include "engine/core/lib/events.h"
#include "engine/core/lib/firmware.h"
#include "engine/core/lib/status_code.h"
#include "engine/core/post/post_keys.h"
#include "engine/core/screen/screen_style.h"
#include "engine/core/variables/damaged_variables.h"
#include "engine/front_end.h"
#include "gui/setup/board/change_log.h"
#include "gui/setup/board/fan_profiles.h"
#include "gui/setup/board/settings_text.h"
#include "gui/setup/dialogs/message_box.h"
#include "gui/setup/dialogs/password_popup.h"
#include "gui/setup/dialogs/progress_box.h"
#include "gui/setup/dialogs/selection_box.h"
#include "gui/setup/flash_tool.h"
#include "gui/setup/hot_keys.h"
#include "gui/setup/overlay.h"
#include "gui/setup/pointer_device.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/favorites/favorite_list.h"
#include "gui/setup/screens/front_page.h"
#include "gui/setup/screens/zo_mode.h"
#include "gui/setup/setup_session.h"
#include "gui/setup/theme.h"
#include "gui/toolkit/front_end_calls.h"
#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/runtime/image_cache.h"
#include "gui/toolkit/runtime/reaper.h"
#include "gui/toolkit/runtime/screen_scale.h"
#include "gui/toolkit/runtime/screen_surface.h"
#include "gui/toolkit/text/font_table.h"
#include "gui/toolkit/views/desktop.h"
#include "platform/base/scope_exit.h"
#include "platform/hardware/hardware.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/owners.h"
#include "platform/uefi/protocols/status_code.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/image_resource.h"
#include "platform/vendor/post_variables.h"
#include "strings/common.h"

namespace {

constexpr EFI_GUID kSetupEnterEventGuid = "71202EEE-5F53-40D9-AB3D-9E0C26D96657"_guid;
constexpr uint32_t kUserSetupProgressCode = 0x03050007;

constexpr ItemStyle kBlackSurface = theme::Surface(theme::kBlack);

constexpr GuiItemTableRow kBackground[] = {
    {.type = Widget::kPage, .box = theme::kFullScreen, .style = kBlackSurface, .opaque = true},
};

// Puts the graphical dialogs into the POST services for as long as it lives.
class GraphicalDialogs {
 public:
  // Where the POST services are missing, neither the constructor nor the destructor does anything.
  GraphicalDialogs() : services_(LocateProtocol<PostServicesProtocol>()) {
    if (services_) Exchange();
  }
  ~GraphicalDialogs() {
    if (services_) Exchange();
  }
  GraphicalDialogs(const GraphicalDialogs&) = delete;
  GraphicalDialogs& operator=(const GraphicalDialogs&) = delete;

 private:
  // Swaps the service pointers with the members. After the first call the members hold the
  // previous functions, and the second call, from the destructor, puts those back. The calls must
  // therefore stay paired, and a new service needs a line here and a member below.
  void Exchange() {
    std::swap(services_->PostShowMessageBox, message_box_);
    std::swap(services_->PostProgressBarInit, bar_init_);
    std::swap(services_->PostProgressBarAdvance, bar_advance_);
    std::swap(services_->PostShowSelectionBox, selection_box_);
    std::swap(services_->PostProgressBox, progress_box_);
  }

  using Services = PostServicesProtocol;
  Services* services_;
  decltype(Services::PostShowMessageBox) message_box_ = GuiMessageBoxStrings;
  // The plain progress bar is silenced while the graphical dialogs are in place: both of its calls
  // report success and draw nothing.
  decltype(Services::PostProgressBarInit) bar_init_ = [](size_t, size_t, size_t, size_t, size_t) {
    return EFI_SUCCESS;
  };
  decltype(Services::PostProgressBarAdvance) bar_advance_ = [] { return EFI_SUCCESS; };
  decltype(Services::PostShowSelectionBox) selection_box_ = GuiSelectionBox;
  decltype(Services::PostProgressBox) progress_box_ = GuiProgressBoxService;
};

}  // namespace

void GuiBuildStaticScreens() {
  // The flag is set before the building starts, so the several paths that call this build the
  // screens once for the session.
  if (std::exchange(GuiSession().StaticScreensBuilt, true)) return;
  GuiFrontPage().FrontPageBuild();
  GuiMessageBoxBuild();
  BootOrderPageBuild();
  PasswordPopupBuild();
  BbsMenuPageBuild();
  GuiDialogBuild();
  GuiProgressBoxBuild();
}

namespace {

bool BootedToFlash() {
  // Without a hand-off table the boot counts as an ordinary one.
  const EFI_HOB_HANDOFF_INFO_TABLE* hand_off = GetHobList();
  return hand_off && (hand_off->BootMode == BOOT_ON_FLASH_UPDATE ||
                      hand_off->BootMode == BOOT_IN_RECOVERY_MODE);
}

bool FlashToolRequested() {
  return ReadVariableExact<uint8_t>(EnterZoUpdateVariable::kName, EnterZoUpdateVariable::kGuid) ==
         1;
}

// Setup's entry is announced once in a boot.
bool setup_enter_notified = false;

// The code of the main loop's end that asks for a reset.
constexpr int32_t kQuitWithReset = 1;

EFI_STATUS RunOnScreen(EFI_GRAPHICS_OUTPUT_PROTOCOL& graphics, PointerDeviceProtocol& device,
                       SetupExit& exit) {
  // The mode comes first, because the resolution read next, and with it the scale of all screens,
  // belongs to the mode then in use.
  GuiSelectGraphicsMode(graphics);
  const auto width = static_cast<int32_t>(graphics.Mode->Info->HorizontalResolution);
  const auto height = static_cast<int32_t>(graphics.Mode->Info->VerticalResolution);
  GuiSetScreenSize(width, height);
  CScreenSurface::Instance().Initialize(&graphics, width, height);

  ImageResourceProtocol* images = LocateProtocol<ImageResourceProtocol>();
  if (images) images->OpenPackage(&kGuiImagePackageGuid);
  const ScopeExit close_package([images] {
    if (images) images->ClosePackage(&kGuiImagePackageGuid);
  });
  GuiLoadFonts();
  // Scope guards run in reverse order, so the teardown frees screens and fonts while the image
  // package is still open. It is set up before the desktop is opened, so that a failure there
  // releases the fonts too.
  const ScopeExit teardown(GuiTeardown);
  RETURN_IF_ERROR(CDesktop::Instance().Open(width, height));

  CPointerDevice pointer(device, width, height);
  CInputManager& input = CInputManager::Instance();
  input.SetPointerDevice(&pointer);
  exit = GuiSetupMain();
  // The pointer object is local to this function, so the input manager must let go of it before it
  // is destroyed.
  input.SetPointerDevice(nullptr);

  // All components are zero, which is black; the fill wipes the last picture before control leaves
  // setup.
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL black{};
  graphics.Blt(&graphics, &black, EfiBltVideoFill, 0, 0, 0, 0, width, height, 0);
  return EFI_SUCCESS;
}

// A driver that needs the power cycled has said so in the chipset's reset control.
void ResetMachine() {
  constexpr uint16_t kResetControlPort = 0xCF9;
  constexpr uint8_t kFullReset = 0x08;
  constexpr uint8_t kStartFullReset = 0x0E;
  // Runs before either kind of reset, as nothing after them can be relied on to run.
  HookRun(HOOK_BEFORE_SETUP_RESET);
  // If bit 0x08 is already set, the reset is started through the port with a value that keeps that
  // bit. Otherwise the firmware does an ordinary cold reset.
  if (hw::In8(kResetControlPort) & kFullReset) {
    hw::Out8(kResetControlPort, kStartFullReset);
  } else {
    LibRuntimeServices->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
  }
}

}  // namespace

EFI_STATUS GuiSetupEntry() {
  PostKeyCheckTimerClose();
  // Holds the flag for the whole run and puts its former value back on every way out, errors
  // included.
  const ScopedValue active(EnginePost().SetupActiveFlag, true);
  return GuiSetupRun();
}

void GuiSetupEnterNotify() {
  // Marked before the event and the hooks, so that a nested call from one of them returns at once.
  if (std::exchange(setup_enter_notified, true)) return;
  SignalEventByGuid(kSetupEnterEventGuid);
  HookRun(HOOK_ENTER_SETUP);
  if (EnginePost().PostState == POST_STATE_ENTER_SETUP ||
      EnginePost().PostState == POST_STATE_SETUP) {
    auto* graphics = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
    if (graphics) GuiSelectGraphicsMode(*graphics);
  }
  SignalEventByGuid(kSetupEnterEventGuid);
  LibReportStatusCode(EFI_PROGRESS_CODE, kUserSetupProgressCode);
}

// Takes the first mode as wide as the layout; the height is not compared. If none fits, or a query
// fails first, the current mode stays and the caller works with its resolution.
void GuiSelectGraphicsMode(EFI_GRAPHICS_OUTPUT_PROTOCOL& graphics) {
  for (uint32_t mode = 0; mode < graphics.Mode->MaxMode; ++mode) {
    size_t size = 0;
    EFI_GRAPHICS_OUTPUT_MODE_INFORMATION* queried = nullptr;
    if (EFI_ERROR(graphics.QueryMode(&graphics, mode, &size, &queried))) return;
    // The firmware allocates this for each query and leaves it to the caller to free, which the
    // owner does at the end of each round.
    const PoolPtr<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION> information(queried);
    if (information->HorizontalResolution != kGuiLayoutWidth) continue;
    // Setting a mode clears the screen, so a mode already in use is not set again.
    if (mode != graphics.Mode->Mode) graphics.SetMode(&graphics, mode);
    return;
  }
}

EFI_STATUS GuiSetupRun() {
  auto* graphics = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  auto* pointer = LocateProtocol<PointerDeviceProtocol>();
  if (!graphics || !pointer) return EFI_NOT_FOUND;
  SetupExit exit;
  // Declared outside RunOnScreen so that it still exists while GuiTeardown, which runs as that
  // function returns, uses session data.
  SetupSession session;
  RETURN_IF_ERROR(RunOnScreen(*graphics, *pointer, exit));

  // Data is released before a possible reset. When the screen could not be opened, neither step is
  // reached.
  if (session.EngineDataLoadedFlag) EngineReleaseData(EFI_SUCCESS);
  if (exit.ResetRequiredFlag) ResetMachine();
  return EFI_SUCCESS;
}

// Puts state that outlives a single run back to its starting values. With the announcement flag
// cleared, the next GuiSetupEnterNotify announces setup again.
void GuiStartFresh() {
  GuiFrontEnd = {};
  setup_enter_notified = false;
  OverlayStartFresh();
  GuiSetScreenSize(kGuiLayoutWidth, kGuiLayoutHeight);
  CImageCache::Instance().Forget();
  CScreenSurface::Instance() = CScreenSurface();
  FanStartFresh();
  Reaper::StartFresh();
}

SetupExit GuiSetupMain() {
  CInputManager::Instance().SetHotKeyHandler(GuiHotKeyPressed);
  GuiFrontEnd.GuiEditBoxServices = {.show_invalid_input = GuiShowInvalidRange};
  // The texts are looked up when a picker asks for them, so they follow a change of language.
  GuiFrontEnd.GuiPickerTexts = {.set = [] { return EngineText(Str::kPickerSet); },
                                .cancel = [] { return EngineText(Str::kCancel); }};
  GuiScreenBuild(GuiScreens().GuiBootMenuBackground, kBackground);
  // Before the graphical dialogs take over the POST services, which ask a password on their own.
  GuiSetupEnterNotify();
  // Lives until this function returns, so the previous POST dialogs come back only after the main
  // loop has ended.
  const GraphicalDialogs dialogs;

  if (EnginePost().PostState == POST_STATE_BOOT_MENU) {
    // The boot menu comes before setup's start, so the static screens and the title strings have
    // to be made ready here. When the menu returns, the run goes on into setup.
    GuiBuildStaticScreens();
    PatchTitleAndVersionStrings();
    EnginePost().EnterSetupFlag = false;
    GuiBootMenuRun();
    EnginePost().EnterSetupFlag = true;
  }
  EnginePost().PostState = POST_STATE_SETUP;

  if (BootedToFlash()) {
    GuiBuildStaticScreens();
    PatchTitleAndVersionStrings();
    BbsMenuPageAddEntries();
    ZoFlashStart();
  } else {
    GuiSetupStart();
  }
  // Setup's start does these after its first picture, or not at all when it fails.
  GuiBuildStaticScreens();
  PatchTitleAndVersionStrings();
  if (FlashToolRequested()) ZoFlashStart();

  CInputManager& input = CInputManager::Instance();
  input.SetPageRefreshHandler(GuiShowMainPage);
  // Only the code 1 from the main loop becomes a wish for a reset; any other end leaves setup
  // without one.
  return {.ResetRequiredFlag = input.RunMainLoop() == kQuitWithReset};
}

void GuiQuitSetup(SetupExit exit) {
  // Turns the wish into the code that GuiSetupMain compares when the main loop ends: true becomes
  // 1, false 0.
  CInputManager::Instance().Quit(exit.ResetRequiredFlag ? kQuitWithReset : 0);
}

// Undoes the start from the outside in: key input is cut off first, then screens and items go, and
// the desktop and fonts they use come after them. It also runs when the desktop failed to open, so
// a step added here must not count on a finished start.
void GuiTeardown() {
  CInputManager::Instance().SetHotKeyHandler(nullptr);
  OverlayDetach();
  ZoModeEnd();
  GuiItemTreeFreeAll();
  MyFavReset();
  CDesktop::Instance().Close();
  GuiReleaseFonts();
  GuiSession().VarCacheAtGuiStart.clear();
  GuiSession().ChangeLogBuffer.clear();
}
