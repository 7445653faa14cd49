#include "platform/kit/typeface.h"

#include <array>
#include <cstring>
#include <map>

#include "platform/kit/font_library.h"

namespace kit {
namespace {

// The cache starts afresh when it outgrows this; a screen needs a small part of it.
constexpr size_t kGlyphCacheBudget = 2 * 1024 * 1024;
constexpr float kMaxTextSize = 1024;
constexpr float kFixedOne = 0x10000;

// Snapping to the grid only vertically keeps the shapes and yet makes small text crisp.
constexpr FT_Int32 kUprightLoadFlags = FT_LOAD_RENDER | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT;
constexpr FT_Int32 kTransformedLoadFlags = FT_LOAD_RENDER | FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING;

FT_F26Dot6 ToFreeTypeSize(float text_size) {
  return RoundToPixel(std::clamp(text_size, 1.0f, kMaxTextSize) * kFreeTypeUnitsPerPixel);
}

Mask CopyImage(const FT_GlyphSlotRec& slot) {
  const FT_Bitmap& bitmap = slot.bitmap;
  Mask image;
  const auto bounds =
      IntRect::FromXywh(slot.bitmap_left, -slot.bitmap_top, static_cast<int>(bitmap.width),
                        static_cast<int>(bitmap.rows));
  if (!image.Allocate(bounds)) return image;
  for (int y = 0; y < bounds.Height(); ++y) {
    memcpy(image.coverage.Row(y), bitmap.buffer + y * bitmap.pitch, bitmap.width);
  }
  return image;
}

// The glyphs of one size. Nearly all text is ASCII, which is found without a search.
struct Strike {
  std::array<const Glyph*, 128> ascii{};
  std::map<char32_t, Glyph> glyphs;
};

}  // namespace

struct Typeface::Engine {
  ~Engine() {
    if (face) FT_Done_Face(face);
  }

  // Leaves the glyph, rendered, in the face's slot.
  bool Load(char32_t character, FT_F26Dot6 size, FT_Int32 flags) {
    if (size != face_size && FT_Set_Char_Size(face, 0, size, 0, 0) != FT_Err_Ok) return false;
    face_size = size;
    return FT_Load_Char(face, character, flags) == FT_Err_Ok;
  }

  Glyph MakeGlyph(char32_t character, FT_F26Dot6 size) {
    // Control characters take the room of a space; none shows the font's sign for a missing glyph.
    if (!Load(std::max(character, U' '), size, kUprightLoadFlags)) return {};
    const float advance = static_cast<float>(face->glyph->advance.x) / kFreeTypeUnitsPerPixel;
    return {.advance = RoundToPixel(advance), .image = CopyImage(*face->glyph)};
  }

  std::vector<uint8_t> data;
  FT_Face face = nullptr;
  FT_F26Dot6 face_size = 0;
  std::map<FT_F26Dot6, Strike> strikes;
  size_t cached_bytes = 0;
};

std::unique_ptr<Typeface> Typeface::FromData(std::vector<uint8_t> data) {
  auto engine = std::make_unique<Engine>();
  engine->data = std::move(data);
  const auto size = static_cast<FT_Long>(engine->data.size());
  if (FT_New_Memory_Face(FontLibrary(), engine->data.data(), size, 0, &engine->face) != FT_Err_Ok) {
    return nullptr;
  }
  if (!FT_IS_SCALABLE(engine->face)) return nullptr;
  return std::unique_ptr<Typeface>(new Typeface(std::move(engine)));
}

Typeface::Typeface(std::unique_ptr<Engine> engine) : engine_(std::move(engine)) {}

Typeface::~Typeface() = default;

bool Typeface::HasCharacter(char32_t character) const {
  return FT_Get_Char_Index(engine_->face, character) != 0;
}

FontMetrics Typeface::Metrics(float text_size) const {
  const FT_FaceRec& face = *engine_->face;
  const float scale = text_size / face.units_per_EM;
  const int line_gap = std::max(0, face.height - (face.ascender - face.descender));
  return {.ascent = -scale * face.ascender,
          .descent = -scale * face.descender,
          .leading = scale * static_cast<float>(line_gap)};
}

const Glyph& Typeface::FindGlyph(char32_t character, float text_size) const {
  if (engine_->cached_bytes > kGlyphCacheBudget) PurgeGlyphCache();
  const FT_F26Dot6 size = ToFreeTypeSize(text_size);
  Strike& strike = engine_->strikes[size];
  const bool is_ascii = character < strike.ascii.size();
  if (is_ascii && strike.ascii[character]) return *strike.ascii[character];

  const auto [entry, is_new] = strike.glyphs.try_emplace(character);
  Glyph& glyph = entry->second;
  if (is_new) {
    glyph = engine_->MakeGlyph(character, size);
    engine_->cached_bytes += sizeof glyph + glyph.image.coverage.Pixels().size();
    if (is_ascii) strike.ascii[character] = &glyph;
  }
  return glyph;
}

Mask Typeface::RenderTransformed(char32_t character, float text_size,
                                 const Matrix& transform) const {
  // FreeType's y axis points up.
  const auto fixed = [](float value) { return static_cast<FT_Fixed>(value * kFixedOne); };
  FT_Matrix matrix{fixed(transform.xx), fixed(-transform.xy), fixed(-transform.yx),
                   fixed(transform.yy)};
  FT_Vector shift{RoundToPixel(transform.dx * kFreeTypeUnitsPerPixel),
                  RoundToPixel(-transform.dy * kFreeTypeUnitsPerPixel)};
  FT_Set_Transform(engine_->face, &matrix, &shift);
  const bool loaded = engine_->Load(character, ToFreeTypeSize(text_size), kTransformedLoadFlags);
  FT_Set_Transform(engine_->face, nullptr, nullptr);
  return loaded ? CopyImage(*engine_->face->glyph) : Mask{};
}

void Typeface::PurgeGlyphCache() const {
  engine_->strikes.clear();
  engine_->cached_bytes = 0;
}

char32_t TakeCharacter(std::u16string_view& text) {
  constexpr char16_t kHighSurrogates = 0xd800;
  constexpr char16_t kLowSurrogates = 0xdc00;
  constexpr char16_t kSurrogateMask = 0xfc00;
  const char16_t first = text.front();
  text.remove_prefix(1);
  if ((first & kSurrogateMask) != kHighSurrogates || text.empty() ||
      (text.front() & kSurrogateMask) != kLowSurrogates) {
    return first;
  }
  const char16_t second = text.front();
  text.remove_prefix(1);
  return 0x10000 + ((first - kHighSurrogates) << 10) + (second - kLowSurrogates);
}

FontMetrics GetFontMetrics(const Paint& paint) {
  return paint.typeface ? paint.typeface->Metrics(paint.text_size) : FontMetrics{};
}

int CharacterAdvance(char32_t character, const Paint& paint) {
  return paint.typeface ? paint.typeface->FindGlyph(character, paint.text_size).advance : 0;
}

}  // namespace kit
