// The internet page of the ZO Flash tool: the connection type, a PPPoE account or typed addresses,
// then the newest firmware that the server offers, or a status message. One group is shown at a
// time, over the tool's screen.

#include "update/zoflash/internet_page.h"

#include "engine/core/hii/hii_strings.h"
#include "engine/core/lib/print.h"
#include "gui/setup/dialogs/message_box.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/theme.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/toolkit/input/input_manager.h"
#include "platform/base/text.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/board_variables.h"
#include "platform/vendor/firmware_identity.h"
#include "platform/vendor/post_variables.h"
#include "platform/vendor/setup_variable.h"
#include "strings/common.h"
#include "strings/zo_flash.h"
#include "update/net/net_support.h"
#include "update/zoflash/flash_tool.h"
#include "update/zoflash/internet_link.h"
#include "update_servers.h"

namespace {

enum : NodeId {
  kRoot = 700466,
  kTypeGroup = 702517,
  kDhcpButton = 702523,
  kPppoeButton = 702524,
  kFixedButton = 702525,
  kPppoeGroup = 702527,
  kAccountField = 702532,
  kPasswordField = 702534,
  kFixedGroup = 702537,
  kFirstOctetField = 702542,  // Then every second id, row by row.
  kLatestGroup = 702577,
  kLatestName = 702581,
  kDownloadingNote = 702583,
  kLatestOk = 702584,
  kStatusGroup = 702586,
  kStatusTitle = 702587,
  kStatusText = 702588,
  kStatusOk = 702589,
};

// Bytes of `Setup` that belong to the platform's network settings.
constexpr size_t kSetupCsmState = 437;
constexpr size_t kSetupNetworkRom = 443;
constexpr uint8_t kCsmOn = 1;
constexpr uint8_t kNetworkRomForUpdate = 6;
constexpr uint8_t kStackOn = 1;
constexpr size_t kLongestRomPath = 100;

// The routines of the page's buttons find it through the running tool.
template <void (InternetPage::*routine)()>
void OnPage() {
  if (FlashTool* tool = FlashTool::Running()) (tool->Internet().*routine)();
}

size_t CountIp4ConfigCards() {
  size_t count = 0;
  EFI_HANDLE* handles = nullptr;
  const EFI_STATUS status = LibBootServices->LocateHandleBuffer(ByProtocol, &kIp4ConfigProtocolGuid,
                                                                nullptr, &count, &handles);
  if (handles) LibBootServices->FreePool(handles);
  if (EFI_ERROR(status)) {
    NetTrace("Locate Handle Buffer support Ip4 Config = %r", status);
    return 0;
  }
  return count;
}

// The page's layout: a band over the tool's screen, whose groups take turns.
constexpr int32_t kBandTop = 200;
constexpr int32_t kBandHeight = 380;
constexpr int32_t kLeft = 256;
constexpr int32_t kWidth = 512;
constexpr int32_t kButtonsY = 324;
constexpr int32_t kRightButtonX = 638;
constexpr int32_t kLeftButtonX = 498;
constexpr int32_t kFieldLabelWidth = 190;
constexpr int32_t kFieldX = kLeft + kFieldLabelWidth;
constexpr int32_t kFieldHeight = 32;
constexpr int32_t kOctetWidth = 64;
constexpr int32_t kOctetPitch = 84;
constexpr int32_t kRowPitch = 46;

constexpr GuiItemTableRow Group(NodeId key) {
  return {
      .key = key, .parent = kRoot, .type = Widget::kPage, .box = {0, kBandTop, 1024, kBandHeight}};
}
constexpr GuiItemTableRow Title(NodeId group, StringId text, NodeId key = 0) {
  return {.key = key,
          .parent = group,
          .type = Widget::kText,
          .box = {kLeft, 14, kWidth},
          .style = theme::kTitle,
          .text = text};
}
constexpr GuiItemTableRow Body(NodeId group, int32_t y, StringId text, NodeId key = 0,
                               int32_t x = kLeft, int32_t width = kWidth) {
  return {.key = key,
          .parent = group,
          .type = Widget::kText,
          .box = {x, y, width},
          .style = theme::kBody,
          .text = text};
}
constexpr GuiItemTableRow Rule(NodeId group) {
  return {.parent = group,
          .type = Widget::kSeparator,
          .box = {kLeft, 78, kWidth, 10},
          .style = theme::kSeparator};
}
constexpr GuiItemTableRow TypeButton(NodeId key, int32_t y, StringId text, ItemHandler handler) {
  return {.key = key,
          .parent = kTypeGroup,
          .type = Widget::kButton,
          .box = {kLeft, y, kWidth, 40},
          .style = theme::kBarButton,
          .text = text,
          .handler = handler};
}
constexpr GuiItemTableRow Credential(NodeId key, int32_t y, TextField* field) {
  return {.key = key,
          .parent = kPppoeGroup,
          .type = Widget::kEditBox,
          .box = {kFieldX, y, kWidth - kFieldLabelWidth, kFieldHeight},
          .style = theme::kEditBox,
          .bind = field};
}
constexpr NodeId OctetKey(size_t address, size_t octet) {
  return kFirstOctetField + static_cast<NodeId>(2 * (address * kZoFlashOctets + octet));
}
constexpr int32_t RowY(size_t address) { return 104 + static_cast<int32_t>(address) * kRowPitch; }
constexpr GuiItemTableRow Octet(TypedOctets& typed, size_t address, size_t octet) {
  // The first octet of a unicast address ends at 223.
  const bool unicast = octet == 0 && address != kTypedMask;
  return {.key = OctetKey(address, octet),
          .parent = kFixedGroup,
          .type = Widget::kEditBox,
          .box = {kFieldX + static_cast<int32_t>(octet) * kOctetPitch, RowY(address) - 6,
                  kOctetWidth, kFieldHeight},
          .style = theme::kEditBox,
          .kind = unicast ? ItemKind::kFirstOctet : ItemKind::kOctet,
          .bind = &typed[address][octet]};
}
constexpr GuiItemTableRow Dot(size_t address, size_t octet) {
  return Body(kFixedGroup, RowY(address), Str::kZoFlashOctetDot, 0,
              kFieldX + static_cast<int32_t>(octet) * kOctetPitch + kOctetWidth + 8, 12);
}

#define ZO_FLASH_ADDRESS_ROW(address, label)                           \
  Body(kFixedGroup, RowY(address), label, 0, kLeft, kFieldLabelWidth), \
      Octet(entries.ZoFlashTypedOctets, address, 0), Dot(address, 0),  \
      Octet(entries.ZoFlashTypedOctets, address, 1), Dot(address, 1),  \
      Octet(entries.ZoFlashTypedOctets, address, 2), Dot(address, 2),  \
      Octet(entries.ZoFlashTypedOctets, address, 3)

}  // namespace

InternetPage::InternetPage(FlashTool& tool) : tool_(tool), ZoFlashShownGroup(kTypeGroup) {}

InternetPage::~InternetPage() { GuiItemTreeFree(page_); }

GuiItemNode* InternetPage::Node(NodeId id) const { return GuiItemFindById(page_, id); }

void InternetPage::ZoFlashHideGroup(NodeId group) {
  GuiItemSetState(Node(group), ItemState::kHidden);
}

void InternetPage::ZoFlashShowGroup(NodeId group, NodeId focus) {
  if (ZoFlashShownGroup != group) ZoFlashHideGroup(ZoFlashShownGroup);
  GuiItemSetState(Node(group), ItemState::kNormal);
  ZoFlashShownGroup = group;
  GuiItemNode* focused = Node(focus);
  GuiItemTreeShow(page_, focused ? &focused->item : nullptr);
}

void InternetPage::ZoFlashSetNodeString(NodeId node, std::u16string_view text) {
  GuiItemSetText(Node(node), text);
}

void InternetPage::ZoFlashSetStatusString(NodeId node, StringId text) {
  ZoFlashSetNodeString(node, EngineText(text));
}

// The page as it opens: the connection types, with the other groups put away.
void InternetPage::ShowPageAfresh() {
  tool_.ShowScreen();
  ZoFlashPendingType = ZoFlashLinkType::kNone;
  for (const NodeId group : {kPppoeGroup, kFixedGroup, kLatestGroup, kStatusGroup})
    ZoFlashHideGroup(group);
  ZoFlashShownGroup = kTypeGroup;
  ZoFlashShowGroup(kTypeGroup, kDhcpButton);
}

LinkRequest InternetPage::Request() const {
  return {
      .type = ZoFlashConnectionType, .entries = ZoFlashLink().Entries(), .host = ZoFlashServerHost};
}

InternetPage::AttemptEnd InternetPage::Attempt() {
  LinkAttempt attempt;
  bool cancelled = false;
  {
    const GuiWaitInput wait;
    attempt = ZoFlashLink().ZoFlashConnect(Request());
    cancelled = EFI_ERROR(attempt.status) && wait.GaveUp();
  }
  if (cancelled) {
    ZoFlashDisconnect(ZoFlashOutcome::kCancelled);
  } else if (attempt.outcome) {
    ZoFlashDisconnect(*attempt.outcome);
  }
  return {attempt.status, cancelled};
}

void InternetPage::ConnectAndCheck() {
  if (EFI_ERROR(ZoFlashLink().ZoFlashInstallNetProtocols()))
    return ZoFlashDisconnect(ZoFlashOutcome::kNoLink);
  if (!EFI_ERROR(Attempt().status)) ZoFlashCheckOnlineVersion();
}

void InternetPage::Confirm(ZoFlashLinkType type) {
  ZoFlashPendingType = ZoFlashLinkType::kNone;
  ZoFlashConnectionType = type;
  switch (type) {
    case ZoFlashLinkType::kPppoe:
      return ZoFlashShowGroup(kPppoeGroup, kAccountField);
    case ZoFlashLinkType::kFixed:
      return ZoFlashShowGroup(kFixedGroup, kFirstOctetField);
    default:
      return ConnectAndCheck();
  }
}

// A type button chooses; the same one again, or Next, confirms.
void InternetPage::Choose(ZoFlashLinkType type) {
  if (ZoFlashPendingType == type) return Confirm(type);
  ZoFlashPendingType = type;
}

void InternetPage::ZoFlashTypeNext() {
  if (ZoFlashPendingType != ZoFlashLinkType::kNone) Confirm(ZoFlashPendingType);
}
void InternetPage::ZoFlashBackToTypes() {
  ZoFlashPendingType = ZoFlashLinkType::kNone;
  ZoFlashShowGroup(kTypeGroup, kDhcpButton);
}

void InternetPage::ZoFlashLoginOk() {
  if (ZoFlashConnectionType == ZoFlashLinkType::kPppoe) return ConnectAndCheck();
  InternetLink& link = ZoFlashLink();
  if (EFI_ERROR(link.ZoFlashInstallNetProtocols()))
    return ZoFlashDisconnect(ZoFlashOutcome::kNoLink);
  const size_t cards = CountIp4ConfigCards();
  // Typed addresses need a card that takes them.
  if (cards == 0) return ZoFlashDisconnect(ZoFlashOutcome::kNoLink);
  link.UseSecondDevice(false);
  AttemptEnd end = Attempt();
  if (EFI_ERROR(end.status) && !end.cancelled && cards == 2) {
    link.UseSecondDevice(true);
    end = Attempt();
  }
  if (end.cancelled) return;  // Its message is on show.
  if (EFI_ERROR(end.status)) return ZoFlashDisconnect(ZoFlashOutcome::kNoLink);
  ZoFlashCheckOnlineVersion();
}

void InternetPage::ZoFlashStatusOk() {
  ZoFlashShownGroup = kTypeGroup;
  tool_.ShowScreen();
}

void InternetPage::ZoFlashPageCancel() { tool_.ShowScreen(); }

std::vector<GuiItemTableRow> InternetPage::Rows() {
  // The fields edit what the link keeps.
  LinkEntries& entries = ZoFlashLink().Entries();
  return {
      {.key = kRoot, .type = Widget::kDialog, .box = theme::kFullScreen, .kind = ItemKind::kPopup},
      theme::Shade(),
      theme::Band(kBandTop, kBandHeight),

      Group(kTypeGroup),
      Title(kTypeGroup, Str::kZoFlashNetworkConnection),
      Body(kTypeGroup, 50, Str::kZoFlashSelectConnection),
      Rule(kTypeGroup),
      TypeButton(kDhcpButton, 104, Str::kZoFlashDhcp, OnPage<&InternetPage::ZoFlashTypeDhcp>),
      TypeButton(kPppoeButton, 152, Str::kZoFlashPppoe, OnPage<&InternetPage::ZoFlashTypePppoe>),
      TypeButton(kFixedButton, 200, Str::kZoFlashFixedIp,
                 OnPage<&InternetPage::ZoFlashTypeFixedIp>),
      theme::DialogButton(kLeftButtonX, kButtonsY, Str::kZoFlashNext,
                          OnPage<&InternetPage::ZoFlashTypeNext>, 0, kTypeGroup),
      theme::DialogButton(kRightButtonX, kButtonsY, Str::kZoFlashCancel,
                          OnPage<&InternetPage::ZoFlashPageCancel>, 0, kTypeGroup),

      Group(kPppoeGroup),
      Title(kPppoeGroup, Str::kZoFlashPppoeTitle),
      Body(kPppoeGroup, 50, Str::kZoFlashPppoePrompt),
      Rule(kPppoeGroup),
      Body(kPppoeGroup, 110, Str::kZoFlashAccount, 0, kLeft, kFieldLabelWidth),
      Credential(kAccountField, 104, &entries.ZoFlashAccount),
      Body(kPppoeGroup, 162, Str::kZoFlashPassword, 0, kLeft, kFieldLabelWidth),
      Credential(kPasswordField, 156, &entries.ZoFlashPassword),
      theme::DialogButton(kLeftButtonX, kButtonsY, Str::kZoFlashBack,
                          OnPage<&InternetPage::ZoFlashBackToTypes>, 0, kPppoeGroup),
      theme::DialogButton(kRightButtonX, kButtonsY, Str::kZoFlashOk,
                          OnPage<&InternetPage::ZoFlashLoginOk>, 0, kPppoeGroup),

      Group(kFixedGroup),
      Title(kFixedGroup, Str::kZoFlashFixedIpTitle),
      Body(kFixedGroup, 50, Str::kZoFlashFixedIpPrompt),
      Rule(kFixedGroup),
      ZO_FLASH_ADDRESS_ROW(kTypedIp, Str::kZoFlashIpAddress),
      ZO_FLASH_ADDRESS_ROW(kTypedMask, Str::kZoFlashSubnetMask),
      ZO_FLASH_ADDRESS_ROW(kTypedGateway, Str::kZoFlashGateway),
      ZO_FLASH_ADDRESS_ROW(kTypedDns, Str::kZoFlashPrimaryDns),
      theme::DialogButton(kLeftButtonX, kButtonsY, Str::kZoFlashBack,
                          OnPage<&InternetPage::ZoFlashBackToTypes>, 0, kFixedGroup),
      theme::DialogButton(kRightButtonX, kButtonsY, Str::kZoFlashOk,
                          OnPage<&InternetPage::ZoFlashLoginOk>, 0, kFixedGroup),

      Group(kLatestGroup),
      {.parent = kLatestGroup,
       .type = Widget::kPicture,
       .box = {kLeft, 20, 64, 64},
       .picture = Pic::kZoFlashDownload},
      {.parent = kLatestGroup,
       .type = Widget::kText,
       .box = {kLeft + 96, 14, kWidth - 96},
       .style = theme::kTitle,
       .text = Str::kZoFlashNote},
      Body(kLatestGroup, 58, Str::kZoFlashLatestFile, 0, kLeft + 96, kWidth - 96),
      {.key = kLatestName,
       .parent = kLatestGroup,
       .type = Widget::kText,
       .box = {kLeft + 96, 88, kWidth - 96},
       .style = theme::kHeading},
      Body(kLatestGroup, 136, Str::kZoFlashDownloadQuestion, 0, kLeft + 96, kWidth - 96),
      {.key = kDownloadingNote,
       .parent = kLatestGroup,
       .type = Widget::kText,
       .box = {kLeft + 96, 220, kWidth - 96},
       .style = theme::kNote,
       .text = Str::kZoFlashDownloading},
      theme::DialogButton(kLeftButtonX, kButtonsY, Str::kZoFlashDownloadOk,
                          OnPage<&InternetPage::ZoFlashDownloadOk>, kLatestOk, kLatestGroup),
      theme::DialogButton(kRightButtonX, kButtonsY, Str::kZoFlashCancel,
                          OnPage<&InternetPage::ZoFlashPageCancel>, 0, kLatestGroup),

      Group(kStatusGroup),
      {.key = kStatusTitle,
       .parent = kStatusGroup,
       .type = Widget::kText,
       .box = {kLeft, 14, kWidth},
       .style = theme::kTitle},
      Rule(kStatusGroup),
      {.key = kStatusText,
       .parent = kStatusGroup,
       .type = Widget::kText,
       .box = {kLeft, 104, kWidth},
       .style = theme::kBody},
      theme::DialogButton(kRightButtonX, kButtonsY, Str::kZoFlashOk,
                          OnPage<&InternetPage::ZoFlashStatusOk>, kStatusOk, kStatusGroup),
  };
}

#undef ZO_FLASH_ADDRESS_ROW

namespace {

// A path of the index that could name anything but a file on the server is not requested.
bool IsPlainPath(std::u16string_view path) {
  if (path.empty() || path.size() >= kLongestRomPath) return false;
  for (const char16_t c : path) {
    if (c <= u' ' || c >= 0x7F) return false;
  }
  return true;
}

uint64_t RunningVersion() {
  uint64_t version = 0;
  const auto identity = ReadFirmwareIdentity();
  for (const char digit : identity.Version()) {
    if (digit < '0' || digit > '9') break;
    version = version * 10 + static_cast<uint64_t>(digit - '0');
  }
  return version;
}

}  // namespace

StringId ZoFlashInternetButtonString() {
  return ZoFlashLink().Connected() ? Str::kZoFlashInternetOnline : Str::kZoFlashInternetOffline;
}

bool ZoFlashEnsureNetworkStack() {
  using Stack = NetworkStackVariable;
  uint32_t stack_attributes = Stack::kAttributes;
  uint32_t setup_attributes = SetupVariable::kAttributes;
  Bytes stack =
      ReadVariable(Stack::kName, Stack::kGuid, &stack_attributes).value_or(Bytes(sizeof(Stack), 0));
  std::optional<Bytes> setup =
      ReadVariable(SetupVariable::kName, SetupVariable::kGuid, &setup_attributes);
  if (stack.size() < sizeof(Stack)) stack.resize(sizeof(Stack), 0);
  const bool setup_asks = setup && setup->size() > kSetupNetworkRom &&
                          (*setup)[kSetupNetworkRom] != kNetworkRomForUpdate &&
                          (*setup)[kSetupCsmState] == kCsmOn;
  if (stack[0] == kStackOn && !setup_asks) return true;

  if (GuiMessageBoxIds(Str::kZoFlashNetworkTitle, Str::kZoFlashNetworkQuestion,
                       MessageBoxType::kYesNo) != BoxAnswer::kFirstButton) {
    GuiShowCurrentScreen();
    return false;
  }
  stack[0] = kStackOn;
  (void)WriteVariable(Stack::kName, Stack::kGuid, stack_attributes, stack);
  if (setup && setup->size() > kSetupNetworkRom) {
    (*setup)[kSetupNetworkRom] = kNetworkRomForUpdate;
    (void)WriteVariable(SetupVariable::kName, SetupVariable::kGuid, setup_attributes, *setup);
  }
  constexpr uint8_t kRequested = 1;
  (void)WriteVariable(EnterZoUpdateVariable::kName, EnterZoUpdateVariable::kGuid,
                      EFI_VARIABLE_NON_VOLATILE | EFI_VARIABLE_BOOTSERVICE_ACCESS,
                      AsBytes(kRequested));
  LibRuntimeServices->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
  return true;
}

void InternetPage::Open() {
  if (!ZoFlashEnsureNetworkStack()) return;
  using Flag = FactoryTestVariable;
  const std::optional<Flag> flag = ReadVariableAs<Flag>(Flag::kName, Flag::kGuid);
  ZoFlashServerHost = !flag || flag->active == 1 ? kUploadHost : kDownloadHost;
  if (!page_) GuiScreenBuild(page_, Rows());
  ShowPageAfresh();
  if (ZoFlashLink().Connected()) ZoFlashCheckOnlineVersion();
}

void InternetPage::ZoFlashDisconnect(ZoFlashOutcome outcome) {
  StringId title = Str::kZoFlashConnectionFailed;
  StringId text = Str::kZoFlashCheckConnection;
  if (outcome == ZoFlashOutcome::kIndexFailed || outcome == ZoFlashOutcome::kDownloadFailed) {
    title = Str::kZoFlashFileNotFound;
    text = Str::kZoFlashServerFailed;
  } else if (outcome == ZoFlashOutcome::kUpToDate) {
    title = Str::kZoFlashSmile;
    text = Str::kZoFlashUpToDate;
  } else if (outcome == ZoFlashOutcome::kCancelled) {
    title = Str::kZoFlashCancelled;
    text = Str::kZoFlashConnectionClosed;
  }
  ZoFlashSetStatusString(kStatusTitle, title);
  ZoFlashSetStatusString(kStatusText, text);
  if (outcome != ZoFlashOutcome::kNoLink && outcome != ZoFlashOutcome::kUpToDate) {
    ZoFlashLink().ZoFlashTearDown();
    tool_.RefreshInternetButton();
  }
  ShowPageAfresh();
  ZoFlashShowGroup(kStatusGroup, kStatusOk);
}

void InternetPage::ZoFlashCheckOnlineVersion() {
  IDX_DATA newest;
  bool cancelled = false;
  EFI_STATUS status = EFI_SUCCESS;
  {
    const GuiWaitInput wait;
    status = ZoFlashLink().ZoFlashFetchNewest(ZoFlashServerHost, newest);
    cancelled = wait.GaveUp();
  }
  if (EFI_ERROR(status)) {
    return ZoFlashDisconnect(cancelled ? ZoFlashOutcome::kCancelled : ZoFlashOutcome::kIndexFailed);
  }
  // The server answered: the tool's button says so.
  tool_.RefreshInternetButton();
  if (newest.Version <= RunningVersion()) return ZoFlashDisconnect(ZoFlashOutcome::kUpToDate);

  const std::u16string path = newest.ROMPath + u"/" + newest.Name;
  if (newest.Name.empty() || !IsPlainPath(path)) {
    NetTrace("The index names no file that can be fetched");
    return ZoFlashDisconnect(ZoFlashOutcome::kIndexFailed);
  }
  ZoFlashRomPath = path;
  ZoFlashSetNodeString(kLatestName, newest.Name);
  ShowPageAfresh();
  ZoFlashShowGroup(kLatestGroup, kLatestOk);
  ZoFlashHideGroup(kDownloadingNote);
}

void InternetPage::ZoFlashShowDownloading() {
  GuiItemSetState(Node(kDownloadingNote), ItemState::kNormal);
  GuiRedraw();
}

std::string InternetPage::ZoFlashRomRequestPath() const {
  std::string path;
  for (const char16_t c : ZoFlashRomPath) path.push_back(c == u'\\' ? '/' : static_cast<char>(c));
  return path;
}
