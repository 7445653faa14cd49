// The HII database and the protocols around it. The opcodes of forms are in platform/uefi/ifr.h.
#pragma once

#include "platform/uefi/protocols/device_path.h"
#include "platform/uefi/protocols/graphics_output.h"

using EFI_HII_HANDLE = void*;

inline constexpr EFI_GUID kPlatformSetupFormsetGuid = "93039971-8545-4B04-B45E-32EB8326040E"_guid;

inline constexpr uint8_t EFI_HII_PACKAGE_TYPE_ALL = 0x00;
inline constexpr uint8_t EFI_HII_PACKAGE_FORMS = 0x02;
inline constexpr uint8_t EFI_HII_PACKAGE_STRINGS = 0x04;
inline constexpr uint8_t EFI_HII_PACKAGE_FONTS = 0x05;
inline constexpr uint8_t EFI_HII_PACKAGE_IMAGES = 0x06;
inline constexpr uint8_t EFI_HII_PACKAGE_SIMPLE_FONTS = 0x07;
inline constexpr uint8_t EFI_HII_PACKAGE_DEVICE_PATH = 0x08;
inline constexpr uint8_t EFI_HII_PACKAGE_END = 0xDF;

struct EFI_HII_PACKAGE_HEADER {
  uint32_t Length : 24;
  uint32_t Type : 8;
};
static_assert(sizeof(EFI_HII_PACKAGE_HEADER) == 4);

// The packages follow.
struct EFI_HII_PACKAGE_LIST_HEADER {
  EFI_GUID PackageListGuid;
  uint32_t PackageLength;
};
static_assert(sizeof(EFI_HII_PACKAGE_LIST_HEADER) == 20);

// An image's own package list, as a protocol on its image handle: the interface is the list.
struct EFI_HII_PACKAGE_LIST_PROTOCOL : EFI_HII_PACKAGE_LIST_HEADER {
  static constexpr EFI_GUID kGuid = "6A1EE763-D47A-43B4-AABE-EF1DE2AB56FC"_guid;
};
static_assert(sizeof(EFI_HII_PACKAGE_LIST_PROTOCOL) == sizeof(EFI_HII_PACKAGE_LIST_HEADER));

inline constexpr size_t EFI_HII_DATABASE_NOTIFY_NEW_PACK = 1;
inline constexpr size_t EFI_HII_DATABASE_NOTIFY_REMOVE_PACK = 2;
inline constexpr size_t EFI_HII_DATABASE_NOTIFY_EXPORT_PACK = 4;
inline constexpr size_t EFI_HII_DATABASE_NOTIFY_ADD_PACK = 8;

using EFI_HII_DATABASE_NOTIFY = EFI_STATUS (*)(uint8_t package_type, const EFI_GUID* package_guid,
                                               const EFI_HII_PACKAGE_HEADER*, EFI_HII_HANDLE,
                                               size_t notify_type);

struct EFI_HII_DATABASE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "EF9FC172-A1B2-4693-B327-6D32FC416042"_guid;
  using Self = EFI_HII_DATABASE_PROTOCOL;

  EFI_STATUS (*NewPackageList)(Self*, const EFI_HII_PACKAGE_LIST_HEADER*, EFI_HANDLE driver,
                               EFI_HII_HANDLE*);
  EFI_STATUS (*RemovePackageList)(Self*, EFI_HII_HANDLE);
  EFI_STATUS (*UpdatePackageList)(Self*, EFI_HII_HANDLE, const EFI_HII_PACKAGE_LIST_HEADER*);
  EFI_STATUS (*ListPackageLists)(Self*, uint8_t package_type, const EFI_GUID* package_guid,
                                 size_t* size, EFI_HII_HANDLE* handles);
  EFI_STATUS (*ExportPackageLists)(Self*, EFI_HII_HANDLE, size_t* size, void* buffer);
  EFI_STATUS (*RegisterPackageNotify)(Self*, uint8_t package_type, const EFI_GUID* package_guid,
                                      EFI_HII_DATABASE_NOTIFY, size_t notify_type,
                                      EFI_HANDLE* registration);
  EFI_STATUS (*UnregisterPackageNotify)(Self*, EFI_HANDLE registration);
  void* FindKeyboardLayouts;
  void* GetKeyboardLayout;
  void* SetKeyboardLayout;
  EFI_STATUS (*GetPackageListHandle)(Self*, EFI_HII_HANDLE, EFI_HANDLE* driver);
};
static_assert(sizeof(EFI_HII_DATABASE_PROTOCOL) == 88);

struct EFI_HII_STRING_PROTOCOL {
  static constexpr EFI_GUID kGuid = "0FD96974-23AA-4CDC-B9CB-98D17750322A"_guid;
  using Self = EFI_HII_STRING_PROTOCOL;

  EFI_STATUS (*NewString)(Self*, EFI_HII_HANDLE, StringId*, const char* language,
                          const char16_t* language_name, const char16_t* text, const void* font);
  EFI_STATUS (*GetString)(Self*, const char* language, EFI_HII_HANDLE, StringId, char16_t* text,
                          size_t* size, void** font);
  EFI_STATUS (*SetString)(Self*, EFI_HII_HANDLE, StringId, const char* language,
                          const char16_t* text, const void* font);
  EFI_STATUS (*GetLanguages)(Self*, EFI_HII_HANDLE, char* languages, size_t* size);
  EFI_STATUS (*GetSecondaryLanguages)(Self*, EFI_HII_HANDLE, const char* primary, char* languages,
                                      size_t* size);
};
static_assert(sizeof(EFI_HII_STRING_PROTOCOL) == 40);

inline constexpr size_t EFI_GLYPH_WIDTH = 8;
inline constexpr size_t EFI_GLYPH_HEIGHT = 19;

struct EFI_IMAGE_OUTPUT {
  uint16_t Width;
  uint16_t Height;
  union {
    EFI_GRAPHICS_OUTPUT_BLT_PIXEL* Bitmap;
    EFI_GRAPHICS_OUTPUT_PROTOCOL* Screen;
  } Image;
};

struct EFI_FONT_DISPLAY_INFO {
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL ForegroundColor;
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL BackgroundColor;
  uint32_t FontInfoMask;
  uint32_t FontStyle;
  uint16_t FontSize;
  char16_t FontName[1];
};
static_assert(sizeof(EFI_FONT_DISPLAY_INFO) == 20);

struct EFI_HII_ROW_INFO {
  size_t StartIndex;
  size_t EndIndex;
  size_t LineHeight;
  size_t LineWidth;
  size_t BaselineOffset;
};
static_assert(sizeof(EFI_HII_ROW_INFO) == 40);

inline constexpr uint32_t EFI_HII_OUT_FLAG_WRAP = 0x02;

// Bits of FontInfoMask: take the system font's face, size and style.
inline constexpr uint32_t EFI_FONT_INFO_SYS_FONT = 0x01;
inline constexpr uint32_t EFI_FONT_INFO_SYS_SIZE = 0x02;
inline constexpr uint32_t EFI_FONT_INFO_SYS_STYLE = 0x04;

struct EFI_HII_FONT_PROTOCOL {
  static constexpr EFI_GUID kGuid = "E9CA4775-8657-47FC-97E7-7ED65A084324"_guid;
  using Self = EFI_HII_FONT_PROTOCOL;

  EFI_STATUS (*StringToImage)(Self*, uint32_t flags, const char16_t* text,
                              const EFI_FONT_DISPLAY_INFO*, EFI_IMAGE_OUTPUT**, size_t x, size_t y,
                              EFI_HII_ROW_INFO** rows, size_t* row_count, size_t* columns);
  void* StringIdToImage;
  EFI_STATUS (*GetGlyph)(Self*, char16_t, const EFI_FONT_DISPLAY_INFO*, EFI_IMAGE_OUTPUT**,
                         size_t* baseline);
  void* GetFontInfo;
};
static_assert(sizeof(EFI_HII_FONT_PROTOCOL) == 32);

struct EFI_IMAGE_INPUT {
  uint32_t Flags;
  uint16_t Width;
  uint16_t Height;
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL* Bitmap;
};

struct EFI_HII_IMAGE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "31A6406A-6BDF-4E46-B2A2-EBAA89C40920"_guid;

  void* NewImage;
  EFI_STATUS (*GetImage)(EFI_HII_IMAGE_PROTOCOL*, EFI_HII_HANDLE, uint16_t id, EFI_IMAGE_INPUT*);
  void* SetImage;
  void* DrawImage;
  void* DrawImageId;
};

struct EFI_HII_CONFIG_ROUTING_PROTOCOL {
  static constexpr EFI_GUID kGuid = "587E72D7-CC50-4F79-8209-CA291FC1A10F"_guid;
  using Self = EFI_HII_CONFIG_ROUTING_PROTOCOL;

  EFI_STATUS (*ExtractConfig)(Self*, const char16_t* request, const char16_t** progress,
                              char16_t** results);
  EFI_STATUS (*ExportConfig)(Self*, char16_t** results);
  EFI_STATUS (*RouteConfig)(Self*, const char16_t* configuration, const char16_t** progress);
  EFI_STATUS (*BlockToConfig)(Self*, const char16_t* request, const uint8_t* block, size_t size,
                              char16_t** configuration, const char16_t** progress);
  EFI_STATUS (*ConfigToBlock)(Self*, const char16_t* response, uint8_t* block, size_t* size,
                              const char16_t** progress);
  EFI_STATUS (*GetAltConfig)(Self*, const char16_t* response, const EFI_GUID*, const char16_t* name,
                             const EFI_DEVICE_PATH_PROTOCOL*, const uint16_t* alt_id,
                             char16_t** alt_response);
};
static_assert(sizeof(EFI_HII_CONFIG_ROUTING_PROTOCOL) == 48);

using EFI_BROWSER_ACTION = size_t;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_CHANGING = 0;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_CHANGED = 1;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_RETRIEVE = 2;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_FORM_OPEN = 3;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_FORM_CLOSE = 4;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_SUBMITTED = 5;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_DEFAULT_STANDARD = 0x1000;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_DEFAULT_MANUFACTURING = 0x1001;

using EFI_BROWSER_ACTION_REQUEST = size_t;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_NONE = 0;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_RESET = 1;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_SUBMIT = 2;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_EXIT = 3;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT = 4;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT = 5;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_FORM_APPLY = 6;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD = 7;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_RECONNECT = 8;

struct EFI_HII_CONFIG_ACCESS_PROTOCOL {
  static constexpr EFI_GUID kGuid = "330D4706-F2A0-4E4F-A369-B66FA8D54385"_guid;
  using Self = EFI_HII_CONFIG_ACCESS_PROTOCOL;

  EFI_STATUS (*ExtractConfig)(Self*, const char16_t* request, const char16_t** progress,
                              char16_t** results);
  EFI_STATUS (*RouteConfig)(Self*, const char16_t* configuration, const char16_t** progress);
  // `value` points at an EFI_IFR_TYPE_VALUE of the given type, or at the bytes of a buffer.
  EFI_STATUS (*Callback)(Self*, EFI_BROWSER_ACTION, uint16_t question_id, uint8_t type, void* value,
                         EFI_BROWSER_ACTION_REQUEST*);
};
static_assert(sizeof(EFI_HII_CONFIG_ACCESS_PROTOCOL) == 24);

struct EFI_SCREEN_DESCRIPTOR {
  size_t LeftColumn;
  size_t RightColumn;
  size_t TopRow;
  size_t BottomRow;
};

struct EFI_FORM_BROWSER2_PROTOCOL {
  static constexpr EFI_GUID kGuid = "B9D4C360-BCFB-4F9B-9298-53C136982258"_guid;
  using Self = EFI_FORM_BROWSER2_PROTOCOL;

  EFI_STATUS (*SendForm)(Self*, EFI_HII_HANDLE* handles, size_t count, const EFI_GUID* formset,
                         uint16_t form_id, const EFI_SCREEN_DESCRIPTOR*,
                         EFI_BROWSER_ACTION_REQUEST*);
  EFI_STATUS (*BrowserCallback)(Self*, size_t* size, char16_t* data, bool retrieve,
                                const EFI_GUID* variable_guid, const char16_t* variable_name);
};
static_assert(sizeof(EFI_FORM_BROWSER2_PROTOCOL) == 16);
