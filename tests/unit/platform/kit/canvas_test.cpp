/*
 * Draws onto small bitmaps and compares the resulting pixels with exact values, text sketches or
 * areas worked out by hand. The usual course is to start from Blank, wrap the bitmap in a Canvas
 * and read the bitmap back directly, so a drawing must have reached it by the time the call
 * returns. Sketch reduces pixels to solid, clear or partial where the exact alpha does not matter.
 * Other tests draw the same scene in two ways, which must agree pixel for pixel.
 */
#include "platform/kit/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <numbers>
#include <random>
#include <vector>

#include "platform/kit/blur.h"
#include "platform/kit/typeface.h"

namespace kit {
namespace {

constexpr Color kRed = 0xffff0000;
constexpr Color kBlue = 0xff0000ff;

Bitmap Blank(int width, int height, Color color = kTransparent) {
  Bitmap bitmap;
  EXPECT_TRUE(bitmap.Allocate(width, height));
  bitmap.Erase(color);
  return bitmap;
}

Bitmap Noise(int width, int height) {
  Bitmap bitmap = Blank(width, height);
  std::mt19937 random(1);
  // Premultiplying keeps each channel at or below its alpha, as a valid pixel needs. The fixed
  // seed gives the same picture on every run.
  for (Pixel& pixel : bitmap.Pixels()) pixel = Premultiply(random());
  return bitmap;
}

// Sums alpha as a fraction, so a pixel half covered by an anti-aliased edge adds about 0.5.
double CoveredArea(const Bitmap& bitmap) {
  double sum = 0;
  for (const Pixel pixel : bitmap.Pixels()) sum += AlphaOf(pixel) / 255.0;
  return sum;
}

// '#' for a solid pixel, '.' for a clear one and '+' for any other; '|' ends a row.
std::string Sketch(const Bitmap& bitmap) {
  std::string sketch;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      const uint8_t alpha = AlphaOf(bitmap.At(x, y));
      sketch += alpha == kOpaque ? '#' : alpha == 0 ? '.' : '+';
    }
    sketch += '|';
  }
  return sketch;
}

// Returns null if the font cannot be read: a missing file gives no bytes, and FromData refuses
// empty data.
std::unique_ptr<Typeface> RegularFont() {
  std::ifstream file(VORN_BUILD_DIR "/generated/fonts/regular.ttf", std::ios::binary);
  return Typeface::FromData({std::istreambuf_iterator<char>(file), {}});
}

TEST(Color, PackedArithmeticIsExact) {
  for (uint32_t value = 0; value < 256; ++value) {
    for (uint32_t alpha = 0; alpha < 256; ++alpha) {
      // Adding 127 rounds to the nearest integer: 128 * 128 / 255 is 64.25 and gives 64.
      const uint32_t scaled = (value * alpha + 127) / 255;
      const uint32_t rest = ((255 - value) * alpha + 127) / 255;
      ASSERT_EQ(ScalePixel(Argb(value, 255 - value, 0, value), alpha),
                Argb(scaled, rest, 0, scaled));
      // Green is at full strength in both colours, so it and alpha must stay exactly 255 at each
      // alpha; a rounding error would show as 254. The mask leaves out red and blue, which do
      // vary.
      ASSERT_EQ(BlendOver(Premultiply(Argb(alpha, value, 255, 0)), kWhite) & 0xff00ff00,
                0xff00ff00);
    }
  }
}

TEST(Bitmap, RefusesImpossibleSizes) {
  // Starts with real pixels, so a refused size is seen to drop them rather than keep the old
  // bitmap.
  Bitmap bitmap = Blank(2, 2);
  for (const int side : {0, -1, kMaxRasterSide + 1}) {
    EXPECT_FALSE(bitmap.Allocate(side, 1));
    EXPECT_TRUE(bitmap.Pixels().empty());
  }
  // The bitmap is empty by now, and even a blurred shape must cope with having no pixels to land
  // on.
  Canvas(bitmap).DrawRoundRect({0, 0, 9, 9}, 3, {.blur = {2}});
}

TEST(Canvas, ShapesCoverTheRightPixels) {
  // A stroke one wide that runs along pixel centres covers whole pixels, so even with
  // anti-aliasing the frame below has no partial ones.
  constexpr Paint kSmoothPen{.style = PaintStyle::kStroke, .stroke_width = 1, .anti_alias = true};
  constexpr Point kCorner[] = {{0, 3}, {3, 3}, {3, 0}};
  const struct {
    std::function<void(Canvas&)> draw;
    // The 4 x 4 result, row by row. Without anti-aliasing a pixel is filled by its centre: for x
    // from 0.5 to 2.5 the centre on the left edge is out and the one on the right edge is in,
    // which gives columns 1 and 2. With anti-aliasing columns 0 and 2 are half covered instead.
    const char* expected;
  } cases[] = {
      {[](Canvas& c) { c.DrawRect({0.5f, 1, 2.5f, 3}, {}); }, "....|.##.|.##.|....|"},
      {[](Canvas& c) { c.DrawRect({0.5f, 1, 2.5f, 3}, {.anti_alias = true}); },
       "....|+#+.|+#+.|....|"},
      {[](Canvas& c) { c.DrawRect({3, 3, 1, 1}, {}); }, "....|....|....|....|"},
      {[&](Canvas& c) { c.DrawRect({0.5f, 0.5f, 3.5f, 3.5f}, kSmoothPen); },
       "####|#..#|#..#|####|"},
      {[](Canvas& c) { c.DrawLine({0, 3}, {4, 3}, {}); }, "....|....|....|####|"},
      {[](Canvas& c) { c.DrawLine({-2, -2}, {9, 9}, {}); }, "#...|.#..|..#.|...#|"},
      {[](Canvas& c) { c.DrawLine({0, 1}, {3, 1}, {.stroke_width = 1}); }, "....|###.|....|....|"},
      {[&](Canvas& c) { c.DrawPolyline(kCorner, {.stroke_width = 2}); }, "..##|..##|####|####|"},
      {[](Canvas& c) {
         // A quarter turn about (2, 2) takes (x, y) to (4 - y, x), so the top bar of three pixels
         // becomes the right-hand column, rows 0 to 2.
         c.Rotate(90, {2, 2});
         c.DrawRect({0, 0, 3, 1}, {});
       },
       "...#|...#|...#|....|"},
      {[](Canvas& c) {
         // The unit clip is scaled to 2 x 2 pixels and confines DrawColor. Restore must drop both
         // the scale and the clip, or the last rectangle would miss pixel (3, 3).
         c.Save();
         c.Scale(2, 2);
         c.ClipRect({0, 0, 1, 1});
         c.DrawColor(kBlack);
         c.Restore();
         c.DrawRect({3, 3, 4, 4}, {});
       },
       "##..|##..|....|...#|"},
  };
  for (const auto& [draw, expected] : cases) {
    Bitmap bitmap = Blank(4, 4);
    Canvas canvas(bitmap);
    draw(canvas);
    EXPECT_EQ(Sketch(bitmap), expected);
  }
}

TEST(Canvas, RoundedCornersAreArcs) {
  Bitmap disc = Blank(40, 40);
  // The radius of 99 has to be cut down to half the side, 20, which makes the square a disc.
  Canvas(disc).DrawRoundRect({0, 0, 40, 40}, 99, {.anti_alias = true});
  EXPECT_NEAR(CoveredArea(disc), std::numbers::pi * 20 * 20, 8);
}

TEST(Canvas, TranslucentStrokeIsBlendedOnceWhereItCrossesItself) {
  Bitmap bitmap = Blank(30, 30);
  // The repeated point makes a segment of no length, and the last segment crosses the first at
  // (15, 15). Blending segment by segment would raise the alpha there from 0x80 to about 0xC0.
  const Point loop[] = {{2, 15}, {25, 15}, {25, 15}, {15, 3}, {15, 28}};
  Canvas(bitmap).DrawPolyline(loop, {.color = 0x80000000, .stroke_width = 4});
  EXPECT_EQ(bitmap.At(15, 15), 0x80000000);
  for (const Pixel pixel : bitmap.Pixels()) ASSERT_TRUE(pixel == 0 || pixel == 0x80000000);
}

TEST(Canvas, PathClipsNestAndAreRestored) {
  const auto triangle = [](Point a, Point b, Point c) {
    Path path;
    path.AddPolygon(std::array{a, b, c});
    return path;
  };
  Bitmap bitmap = Blank(20, 20);
  Canvas canvas(bitmap);
  // Keeps the half where x + y < 20. The nested clip below keeps x > y as well, so red may reach
  // only the top wedge.
  canvas.ClipPath(triangle({0, 0}, {20, 0}, {0, 20}));
  canvas.DrawColor(kBlue);
  canvas.Save();
  canvas.ClipPath(triangle({0, 0}, {20, 0}, {20, 20}));
  canvas.DrawBitmap(Blank(20, 20, kRed), {});
  canvas.Restore();
  // Only the outer clip holds again: (1, 15) is inside it and turns white, while (10, 17) lies
  // beyond the diagonal and stays clear.
  canvas.DrawRect({0, 14, 20, 20}, {.color = kWhite});

  EXPECT_EQ(bitmap.At(10, 2), kRed);
  EXPECT_EQ(bitmap.At(2, 10), kBlue);
  EXPECT_EQ(bitmap.At(17, 10), kTransparent);
  EXPECT_EQ(bitmap.At(1, 15), kWhite);
  EXPECT_EQ(bitmap.At(10, 17), kTransparent);
}

// A capture passes over the search for ink when nothing can have been drawn.
TEST(Canvas, KnowsWhetherADrawingCanHaveReachedItsTarget) {
  Bitmap bitmap = Blank(20, 20);
  // Each of these must count as drawing. Asking for the target does too, since its pixels can then
  // be written without the canvas knowing.
  const std::function<void(Canvas&)> draws[] = {
      [](Canvas& canvas) { canvas.DrawColor(kBlue); },
      [](Canvas& canvas) { canvas.DrawRect({2, 2, 8, 8}, {.color = kRed}); },
      [](Canvas& canvas) { canvas.DrawLine({0, 0}, {9, 9}, {.color = kRed}); },
      [](Canvas& canvas) { canvas.DrawBitmap(Blank(4, 4, kRed), {3, 3}); },
      [](Canvas& canvas) { canvas.Target(); },
  };
  for (const auto& draw : draws) {
    Canvas canvas(bitmap);
    canvas.Save();
    canvas.Translate(3, 3);
    canvas.ClipRect({0, 0, 10, 10});
    // An empty rectangle, like the state changes around it, must not count as drawing.
    canvas.DrawRect({}, {.color = kRed});
    canvas.Restore();
    EXPECT_FALSE(canvas.MayHaveDrawn());
    draw(canvas);
    EXPECT_TRUE(canvas.MayHaveDrawn());
  }
}

// A capture's scratch grows only for a view that draws, and a scratch that cannot grow is not
// drawn past.
TEST(Canvas, MakesItsTargetReadyOnlyWhenItFirstDraws) {
  for (const bool grows : {true, false}) {
    Bitmap small = Blank(4, 4);
    int prepared = 0;
    // The canvas is given bounds of 20 x 20 although the bitmap is still 4 x 4. The callback has
    // to enlarge it before the first pixel is written, or drawing would run past its memory.
    Canvas canvas(small, {0, 0, 20, 20}, [&] {
      ++prepared;
      return grows && small.Allocate(20, 20);
    });
    canvas.Save();
    canvas.ClipRect({0, 0, 30, 30});
    canvas.DrawRect({}, {.color = kRed});
    EXPECT_EQ(prepared, 0);
    canvas.DrawRect({2, 2, 18, 18}, {.color = kRed});
    canvas.Restore();
    canvas.DrawBitmap(Blank(20, 20, kBlue), {10, 10});
    canvas.DrawLine({0, 0}, {19, 19}, {.color = kRed});
    // The callback runs once whatever it returns: after a failure the later drawings are dropped
    // without another try.
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(canvas.MayHaveDrawn(), grows);
    if (grows) {
      EXPECT_EQ(small.At(5, 5), kRed);
      EXPECT_EQ(small.At(15, 12), kBlue);
      EXPECT_EQ(small.At(1, 18), kTransparent);
    }
  }
}

TEST(Canvas, BitmapsBlendScaleAndTurn) {
  Bitmap pair = Blank(2, 1, kRed);
  pair.Row(0)[1] = kBlue;

  Bitmap faded = Blank(2, 1, kWhite);
  // Only the red pixel lands on the bitmap. At alpha 128 white keeps 127 parts of 255, so green
  // and blue become 0x7f while red stays full.
  Canvas(faded).DrawBitmap(pair, {1, 0}, AlphaPaint(128));
  EXPECT_EQ(faded.At(0, 0), kWhite);
  EXPECT_EQ(faded.At(1, 0), 0xffff7f7f);

  Bitmap wide = Blank(4, 1);
  // Pixel centres are mapped back and interpolated: destination centre 1.5 falls on 0.75 in the
  // source, a quarter of the way from red's centre at 0.5 to blue's at 1.5, hence 0xbf red and
  // 0x40 blue. Outside the centres the edge colour repeats.
  Canvas(wide).DrawBitmapRect(pair, {0, 0, 4, 1});
  EXPECT_EQ(std::vector(wide.Row(0), wide.Row(1)),
            (std::vector<Pixel>{kRed, 0xffbf0040, 0xff4000bf, kBlue}));
  Canvas(wide).DrawBitmapRect(pair, {1, 0, 2, 1}, {0, 0, 4, 1});
  EXPECT_EQ(wide.At(0, 0), kBlue) << "pixels outside the source part must not bleed in";

  Bitmap tall = Blank(1, 2);
  Canvas turned(tall);
  // Turning about the centre of the first pixel leaves red in place and swings blue from its right
  // to below it.
  turned.Rotate(90, {0.5f, 0.5f});
  turned.DrawBitmap(pair, {});
  EXPECT_EQ(tall.At(0, 0), kRed);
  EXPECT_EQ(tall.At(0, 1), kBlue);

  Bitmap speck = Blank(8, 8, kBlack);
  speck.Row(0)[0] = kWhite;
  Bitmap dot = Blank(1, 1);
  // One white pixel among 64 averages to 255 / 64, about 4. Sampling only near the centre would
  // give plain black.
  Canvas(dot).DrawBitmapRect(speck, {0, 0, 1, 1});
  EXPECT_EQ(dot.At(0, 0), 0xff040404) << "shrinking must take in every pixel";
}

TEST(Canvas, ColorMatrixWorksOnUnpremultipliedChannels) {
  // Each row of five makes one output channel from red, green, blue, alpha and a constant. Red and
  // blue change places, and green becomes 300, which is clamped to 255. Alpha is kept, and the
  // result is premultiplied again.
  constexpr ColorMatrix kSwapAndLift = {0, 0, 1, 0, 0, 0, 0, 0, 0, 300,
                                        1, 0, 0, 0, 0, 0, 0, 0, 1, 0};
  Bitmap bitmap = Blank(1, 1);
  Canvas(bitmap).DrawBitmap(Blank(1, 1, 0x80ff0000), {}, {.color_matrix = &kSwapAndLift});
  EXPECT_EQ(bitmap.At(0, 0), Premultiply(0x8000ffff));
}

TEST(Canvas, GradientRunsFromCentreToRadius) {
  Bitmap bitmap = Blank(30, 1);
  // The centre is that of pixel 0, so pixel 10 lies at distance 10 of 20 and gets an even mix.
  // Beyond the radius the outer colour goes on.
  Paint paint{.gradient = CreateRadial({0.5f, 0.5f}, 20, kRed, kBlue)};
  Canvas(bitmap).DrawRect({0, 0, 30, 1}, paint);
  EXPECT_EQ(bitmap.At(0, 0), kRed);
  EXPECT_EQ(bitmap.At(10, 0), 0xff800080);
  EXPECT_EQ(bitmap.At(25, 0), kBlue);
  EXPECT_FALSE(CreateRadial({0.5f, 0.5f}, 0, kRed, kBlue));
  EXPECT_FALSE(CreateRadial({0.5f, 0.5f}, -1, kRed, kBlue));

  // Set directly, a radius of 0 gets past the check in CreateRadial. The drawing must still give a
  // defined colour, here the black that a default paint draws with.
  paint.gradient->radius = 0;
  Canvas(bitmap).DrawRect({0, 0, 30, 1}, paint);
  EXPECT_EQ(bitmap.At(0, 0), kBlack);
}

TEST(Canvas, BlurStylesKeepTheirSideOfTheEdge) {
  const std::pair<BlurStyle, const char*> cases[] = {{BlurStyle::kNormal, "..++++####++++..|"},
                                                     {BlurStyle::kSolid, "..++########++..|"},
                                                     {BlurStyle::kOuter, "..++........++..|"},
                                                     {BlurStyle::kInner, "....++####++....|"}};
  for (const auto& [style, expected] : cases) {
    Bitmap bitmap = Blank(16, 1);
    // The rectangle reaches far above and below the single row, so only its left and right edges,
    // at 4 and 12, show any blur.
    Canvas(bitmap).DrawRect({4, -20, 12, 20}, {.blur = {2, style}});
    EXPECT_EQ(Sketch(bitmap), expected);
  }
}

TEST(Blur, BoxBlurRepeatsEdgesAndTruncates) {
  Bitmap bitmap = Blank(3, 1);
  // With radius 1 the window is three pixels and the edge pixel counts twice: red is (100 + 100 +
  // 0) / 3 = 66, or 0x42, with the fraction dropped. The result is opaque although two of the
  // pixels started out clear.
  bitmap.Row(0)[0] = 0xff6400ff;
  BoxBlur(bitmap, 1);
  EXPECT_EQ(std::vector(bitmap.Row(0), bitmap.Row(1)),
            (std::vector<Pixel>{0xff4200aa, 0xff210055, kBlack}));
}

// The window manager relies on this whenever it repaints dirty rectangles.
TEST(Canvas, DrawingTileByTileEqualsDrawingAtOnce) {
  const std::unique_ptr<Typeface> font = RegularFont();
  const Bitmap picture = Noise(23, 17);
  // Mixes scaling, blur, text, rotation and gradients, many of them crossing tile borders.
  // Sampling positions and blur must follow from the scene alone, never from the clip, or seams
  // would appear.
  const auto scene = [&](Canvas& canvas) {
    const ScopedCanvasState state(canvas);
    canvas.DrawBitmap(picture, {-3, 50});
    canvas.DrawBitmapRect(picture, {3, 4, 61, 37});
    canvas.DrawBitmapRect(picture, {50, 50, 57, 55}, AlphaPaint(200));
    canvas.DrawRoundRect({9, 9, 50, 44}, 7, {.anti_alias = true, .blur = {5, BlurStyle::kOuter}});
    canvas.DrawLine({-7, 3}, {70, 51}, {.color = kRed});
    canvas.DrawText(u"Wй", {5, 30}, {.blur = {2}, .typeface = font.get(), .text_size = 24});
    canvas.Rotate(33, {30, 30});
    canvas.ClipRect({5, 8, 52, 60});
    canvas.DrawBitmap(picture, {20, 20});
    canvas.DrawText(u"90", {9, 50}, {.color = kBlue, .typeface = font.get()});
    canvas.DrawLine(
        {0, 10}, {60, 14},
        {.stroke_width = 5, .anti_alias = true, .gradient = RadialGradient{{20, 10}, 30}});
  };

  Bitmap whole = Blank(64, 64, kWhite);
  Canvas at_once(whole);
  scene(at_once);
  Bitmap tiled = Blank(64, 64, kWhite);
  // Neither 7 nor 5 divides 64, so the last tiles hang over the edge. Tiles do not overlap, which
  // matters because translucent pixels must be blended only once.
  for (int y = 0; y < 64; y += 7) {
    for (int x = 0; x < 64; x += 5) {
      Canvas tile(tiled);
      // Set in device pixels before the scene applies its own rotation and clip.
      tile.ClipDeviceRect(IntRect::FromXywh(x, y, 5, 7));
      scene(tile);
    }
  }
  EXPECT_TRUE(std::ranges::equal(whole.Pixels(), tiled.Pixels()));
}

// Far off the bitmap nothing lands on it, and a shape all around it covers it evenly. Past what
// the rasterizer holds, such a shape may be left out, but it is never drawn in part. An offset of
// a speck is no offset.
TEST(Canvas, WildCoordinatesAreHarmless) {
  const Bitmap picture = Noise(3, 3);
  const auto drawn = [](const std::function<void(Canvas&)>& draw) {
    Bitmap bitmap = Blank(8, 8);
    Canvas canvas(bitmap);
    draw(canvas);
    return std::vector<Pixel>(bitmap.Pixels().begin(), bitmap.Pixels().end());
  };
  // True for all clear as well as all covered, which allows a shape too large for the rasterizer
  // to be left out but not drawn in part.
  const auto uniform = [](const std::vector<Pixel>& pixels) {
    return std::ranges::count(pixels, pixels.front()) == std::ssize(pixels);
  };
  const std::vector<Pixel> clear(64, kTransparent);

  for (const float far : {1e5f, -1e5f, 3e9f, 1e30f}) {
    SCOPED_TRACE(far);
    EXPECT_EQ(
        drawn([&](Canvas& canvas) { canvas.DrawLine({far, 0}, {0, far}, {.stroke_width = 3}); }),
        clear);
    EXPECT_EQ(drawn([&](Canvas& canvas) { canvas.DrawBitmap(picture, {far, -far}); }), clear);
    EXPECT_EQ(drawn([&](Canvas& canvas) {
                // Turning by 10 degrees about such a distant point shifts the picture by about a
                // quarter of far, some 24,600 pixels for 1e5, so nothing may remain in view.
                canvas.Rotate(10, {far, far});
                canvas.DrawBitmap(picture, {});
              }),
              clear);
    EXPECT_TRUE(uniform(drawn([&](Canvas& canvas) {
      canvas.DrawRoundRect({-far, -far, far, far}, far, {.anti_alias = true});
    })));
    const std::vector<Pixel> stretched =
        drawn([&](Canvas& canvas) { canvas.DrawBitmapRect(picture, {0, 0, far, far}); });
    EXPECT_TRUE(uniform(stretched));
    // Stretched this far, all 64 pixels fall within the picture's first one. A negative far turns
    // the rectangle inside out, so only evenness is asked of it.
    if (far > 0) {
      EXPECT_EQ(stretched.front(), picture.At(0, 0));
    }
  }
  // At this size leaving the shape out is not accepted: it must cover the bitmap.
  EXPECT_EQ(drawn([](Canvas& canvas) {
              canvas.DrawRoundRect({-1e5f, -1e5f, 1e5f, 1e5f}, 1e5f, {.anti_alias = true});
            }),
            std::vector<Pixel>(64, kBlack));

  constexpr float kSpeck = 1e-9f;
  EXPECT_EQ(drawn([&](Canvas& canvas) { canvas.DrawBitmap(picture, {kSpeck, -kSpeck}); }),
            drawn([&](Canvas& canvas) { canvas.DrawBitmap(picture, {}); }));
  EXPECT_EQ(drawn([&](Canvas& canvas) {
              canvas.Rotate(10, {kSpeck, kSpeck});
              canvas.DrawBitmap(picture, {});
            }),
            drawn([&](Canvas& canvas) {
              canvas.Rotate(10, {});
              canvas.DrawBitmap(picture, {});
            }));
  EXPECT_EQ(drawn([&](Canvas& canvas) {
              canvas.DrawRoundRect({-kSpeck, -kSpeck, kSpeck, kSpeck}, kSpeck, {});
              canvas.DrawBitmapRect(picture, {0, 0, kSpeck, kSpeck});
            }),
            clear);
}

TEST(Typeface, CachesGlyphsWithinABudget) {
  const std::unique_ptr<Typeface> font = RegularFont();
  ASSERT_TRUE(font);
  EXPECT_TRUE(font->HasCharacter(U'Ж'));
  // Equal addresses show that the second call found the cached glyph instead of making another.
  EXPECT_EQ(&font->FindGlyph(U'Ж', 18), &font->FindGlyph(U'Ж', 18));
  EXPECT_TRUE(font->FindGlyph(U'\t', 18).image.bounds.IsEmpty());

  // Copies the number rather than keeping a reference, since the large glyphs below may push this
  // one out of the cache. Made anew, it must measure the same.
  const int advance = font->FindGlyph(U'W', 18).advance;
  for (float size = 700; size < 720; ++size) EXPECT_GT(font->FindGlyph(U'W', size).advance, 500);
  EXPECT_EQ(font->FindGlyph(U'W', 18).advance, advance);

  EXPECT_FALSE(Typeface::FromData({}));
  EXPECT_FALSE(Typeface::FromData(std::vector<uint8_t>(500, 0x41)));
}

}  // namespace
}  // namespace kit
