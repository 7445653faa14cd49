#include "gui/toolkit/runtime/image_cache.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/hii/language.h"
#include "gui/toolkit/runtime/image_loaders.h"
#include "pictures.h"
#include "platform/kit/image_decoder.h"

// Firmware has no process to exit; a failed allocation of the toolkit's own tables is as fatal.
#define uthash_fatal(message) abort()
#include <uthash.h>

namespace {

constexpr std::string_view kPlaceholderPath = "file://invalid.png";

template <typename T>
std::string_view KeyOf(const T& value) {
  return {reinterpret_cast<const char*>(&value), sizeof value};
}

// A picture of our package that holds words is drawn in each language under an id of its own.
uint16_t InShownLanguage(const EFI_GUID& package, uint16_t id) {
  if (package != kGuiImagePackageGuid) return id;
  const std::string& language = EnginePlatformLang();
  for (const PictureVariant& variant : Pic::kVariants) {
    if (variant.picture == id && variant.language == language) return variant.variant;
  }
  return id;
}

}  // namespace

struct CImageCache::Table::Entry {
  std::string key;
  kit::Bitmap bitmap;
  UT_hash_handle hh;
};

kit::Bitmap* CImageCache::Table::Find(std::string_view key) const {
  Entry* entry = nullptr;
  HASH_FIND(hh, entries_, key.data(), key.size(), entry);
  return entry ? &entry->bitmap : nullptr;
}

kit::Bitmap* CImageCache::Table::Store(std::string_view key, kit::Bitmap bitmap) {
  // Views go on pointing at the bitmap of a known key, so the object stays and its pixels change.
  if (kit::Bitmap* known = Find(key)) return &(*known = std::move(bitmap));
  auto* entry = new Entry{std::string(key), std::move(bitmap), {}};
  HASH_ADD_KEYPTR(hh, entries_, entry->key.data(), entry->key.size(), entry);
  return &entry->bitmap;
}

void CImageCache::Table::Clear() {
  Entry* entry = nullptr;
  Entry* next = nullptr;
  HASH_ITER(hh, entries_, entry, next) {
    HASH_DEL(entries_, entry);
    delete entry;
  }
}

template <typename Loader>
const kit::Bitmap* CImageCache::FindOrLoad(Table& table, std::string_view key, Loader load) {
  if (const kit::Bitmap* known = table.Find(key)) return known;
  std::optional<kit::Bitmap> loaded = load();
  return loaded ? table.Store(key, std::move(*loaded)) : Placeholder();
}

CImageCache::CImageCache() { kit::RegisterDecoderFactory(kit::CreatePixelRunDecoder); }

CImageCache& CImageCache::Instance() {
  static CImageCache instance;
  return instance;
}

const kit::Bitmap* CImageCache::Placeholder() {
  if (!placeholder_) {
    // While it loads, a failure gives no picture.
    placeholder_ = nullptr;
    placeholder_ =
        FindOrLoad(by_path_, kPlaceholderPath, [] { return GuiLoadImageFile(kPlaceholderPath); });
  }
  return *placeholder_;
}

void CImageCache::Forget() {
  by_path_.Clear();
  by_resource_id_.Clear();
  by_guid_.Clear();
  placeholder_.reset();
}

const kit::Bitmap* CImageCache::GetByPath(std::string_view path) {
  return FindOrLoad(by_path_, path, [&] { return GuiLoadImageFile(path); });
}

const kit::Bitmap* CImageCache::GetByResourceId(const EFI_GUID& package, uint16_t id) {
  if (id == 0) {
    return FindOrLoad(by_guid_, KeyOf(package), [&] { return GuiLoadImageFromFv(package); });
  }
  const uint16_t drawing = InShownLanguage(package, id);
  return FindOrLoad(by_resource_id_, KeyOf(drawing),
                    [&] { return GuiLoadImageResource(package, drawing); });
}

const kit::Bitmap* CImageCache::GetFromMemory(std::span<const uint8_t> pixels, int width,
                                              int height, const EFI_GUID& key) {
  kit::Bitmap bitmap;
  if (pixels.empty() || !bitmap.Allocate(width, height)) return Placeholder();
  memcpy(bitmap.Row(0), pixels.data(), std::min(pixels.size(), bitmap.Pixels().size_bytes()));
  return by_guid_.Store(KeyOf(key), std::move(bitmap));
}
