/*
 * Checks, on every surface format, that canvas calls whose coordinates reach or pass the int
 * limits paint exactly what a matching call kept within the range paints. Each row of kRows pairs
 * one drawing function with a hostile rectangle and a tame one, plus an origin and a clip
 * rectangle that are set on the hostile surface only. The test paints both surfaces with the same
 * cell pattern, runs the row's call once on each and compares their pixel memory byte for byte.
 * The bool handed to each call says which side it draws, for calls that take a different route on
 * the tame side.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "drawing/dib_surface.h"
#include "drawing/tests/raster_fixture.h"
#include "framework/tests/canvas/gui_test_app.h"

namespace dlk {
namespace {

// The tame rectangles reach a little past the 32 x 12 surface, e.g. Rect(-1, -1, 40, 5); kHuge
// keeps 16 ± kHuge inside int while a stretch over it spans 2e9 pixels.
constexpr int kW = 32, kH = 12, kHuge = 1'000'000'000;

// w x h pixels of colours every format holds, no two neighbours alike.
QImage Cells(int w, int h) {
    // The colour index (x + 2y) % 5 differs by 1 between horizontal neighbours and by 2 between
    // vertical ones, never by 0 mod 5: (0,0) is red, (1,0) green, (0,1) blue.
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0), qRgb(0, 0, 0)};
    QImage p(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.setPixel(x, y, colours[(x + 2 * y) % 5]);
    return p;
}

// Calls at r; `tame` marks the drawing within the int range to be matched.
using S = TDibSurface;
// Draws from the rectangle's top-left to its bottom-right corner, so a row whose Left is greater
// than its Right draws its line leftwards.
void Line(S& s, const TRect& r, bool) {
    s.Canvas().MoveTo(r.Left, r.Top);
    s.Canvas().LineTo(r.Right, r.Bottom);
}
// A 2 x 2 picture stretched over a rectangle centred on (16, 6), the middle of the surface, puts
// the border between its cells on the same image pixel however large the rectangle, which is why
// the huge stretch rows can match kWhole.
void Stretch(S& s, const TRect& r, bool) {
    s.Canvas().StretchDraw(r, Cells(2, 2));
}
// CopyMode is set before CopyRect so the copy uses it; the mirrored row swaps Left and Right in
// both its rectangles, Rect(kW, 0, 0, kH) on the tame side.
template <TCopyMode mode>
void Copy(S& s, const TRect& r, bool) {
    QImage picture = Cells(2, 2);
    const TCanvas source(&picture);
    s.Canvas().CopyMode = mode;
    s.Canvas().CopyRect(r, source, Rect(0, 0, 2, 2));
}
// The surface's own image (by reference: a shallow copy would detach the
// canvas), stretched to r unless r is empty; a copy of it for the tame one.
void Itself(S& s, const TRect& r, bool tame) {
    // The copy is made on both sides, though only the tame side draws it.
    const QImage copy = s.Image().copy();
    const QImage& picture = tame ? copy : s.Image();
    // A rectangle given as a corner only, such as Rect(3, 0, 0, 0), means an unscaled Draw at that
    // corner.
    r.IsEmpty() ? s.Canvas().Draw(r.Left, r.Top, picture) : s.Canvas().StretchDraw(r, picture);
}

// The fill covers the whole int plane, so only the clip region decides what is painted: r, cut to
// the surface.
void ClippedFill(S& s, const TRect& r, bool) {
    s.Canvas().ClipRegion = TRegion::FromRect(r);
    s.Canvas().FillRect(Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX));
}

struct Row {
    const char* name;
    void (*call)(S& s, const TRect& r, bool tame);
    // hostile goes to the call with tame false, tame with tame true.
    TRect hostile, tame;
    TPoint origin = {};  // these two for the call at the limits only
    TRect clip = {};
};

// Image x is canvas x plus the origin: INT_MAX + INT_MIN + 16 is 15. Under it the line row's
// canvas x 0 lies far left of the surface, matching the tame line from -5 to 15.
constexpr TPoint kFarOrigin{INT_MIN + 16, 0};  // canvas x INT_MAX is image x 15
const TRect kWhole = Rect(0, 0, kW, kH);
const TRect kAllOfInt = Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
const Row kRows[] = {
    {"fill", [](S& s, const TRect& r, bool) { s.Canvas().FillRect(r); }, Rect(INT_MIN, INT_MIN, INT_MAX, 5),
     Rect(-1, -1, 40, 5)},
    {"frame", [](S& s, const TRect& r, bool) { s.Canvas().FrameRect(r); }, Rect(INT_MIN, 3, INT_MAX, 9),
     Rect(-1, 3, 40, 9)},
    {"rectangle",
     [](S& s, const TRect& r, bool) {
         s.Canvas().Pen.Width = 2;
         s.Canvas().Rectangle(r);
     },
     Rect(INT_MIN, 1, INT_MAX, 10), Rect(-5, 1, 40, 10)},
    {"text and clip rectangle", [](S& s, const TRect& r, bool) { s.Canvas().TextRect(r, 2, 0, "Ab"); },
     Rect(INT_MIN + 11, 0, 20, 12), Rect(-5, 0, 20, 12), TPoint{}, kAllOfInt},
    {"text below the int limit", [](S& s, const TRect& r, bool) { s.Canvas().TextOut(r.Left, r.Top, "Мд 12:34"); },
     Rect(2, INT_MAX - 12, 0, 0), Rect(2, kH + 40, 0, 0)},
    {"clip region past the int range", ClippedFill, Rect(INT_MIN, 2, 20, 9), Rect(-5, 2, 20, 9)},
    {"clip region under a far origin", ClippedFill, Rect(-50, 2, 100, 9), Rect(0, 0, 0, 0), kFarOrigin},
    {"blackness", Copy<TCopyMode::cmBlackness>, Rect(INT_MIN, 3, INT_MAX, 7), Rect(-1, 3, 40, 7)},
    {"line", Line, Rect(INT_MIN, 4, INT_MAX, 4), Rect(-3, 4, 40, 4)},
    {"line back", Line, Rect(INT_MAX, 6, INT_MIN, 6), Rect(40, 6, -3, 6)},
    {"diagonal", Line, kAllOfInt, Rect(-3, -3, 40, 40)},
    {"line under an origin", Line, Rect(0, 5, INT_MAX, 5), Rect(-5, 5, 15, 5), kFarOrigin},
    {"pixel past the int range", [](S& s, const TRect& r, bool) { s.Canvas().SetPixel(r.Left, r.Top, clRed); },
     Rect(INT_MIN, 5, 0, 0), Rect(-1, 5, 0, 0), kFarOrigin},
    {"drawn onto itself, right", Itself, Rect(3, 0, 0, 0), Rect(3, 0, 0, 0)},
    {"drawn onto itself, down", Itself, Rect(0, 2, 0, 0), Rect(0, 2, 0, 0)},
    {"stretched onto itself, same size", Itself, Rect(2, 1, 2 + kW, 1 + kH), Rect(2, 1, 2 + kW, 1 + kH)},
    {"stretch 30000 square", Stretch, Rect(16 - 15000, 6 - 15000, 16 + 15000, 6 + 15000), kWhole},
    {"stretch 2e9 tall", Stretch, Rect(0, 6 - kHuge, kW, 6 + kHuge), kWhole},
    {"stretch past the surface as Qt scales the whole picture",
     [](S& s, const TRect& r, bool tame) {
         const QImage picture = Cells(5, 3);
         // The tame side scales the whole 5 x 3 picture to r's size and draws it at r's corner, r
         // reaching past the surface on every side; the hostile StretchDraw must give the same
         // pixels.
         tame ? s.Canvas().Draw(r.Left, r.Top, picture.scaled(r.Width(), r.Height()))
              : s.Canvas().StretchDraw(r, picture);
     },
     Rect(-7, -3, 50, 20), Rect(-7, -3, 50, 20)},
    {"mirrored copy 2e9 square", Copy<TCopyMode::cmSrcCopy>, Rect(16 + kHuge, 6 - kHuge, 16 - kHuge, 6 + kHuge),
     Rect(kW, 0, 0, kH)},
    {"focus frame", [](S& s, const TRect& r, bool) { s.Canvas().DrawFocusRect(r); }, Rect(INT_MIN, 2, INT_MAX, 9),
     Rect(-1, 2, 40, 9)},
    {"block copy past the int range",  // r: x, y, w, h
     [](S& s, const TRect& r, bool) {
         QImage picture = Cells(kW, kH);
         const TCanvas source(&picture);
         // Here r holds x, y, width and height; a width of INT_MAX or of 40 from x 10 both run
         // past the surface's right edge at 32.
         BitBlt(s.Canvas(), r.Left, r.Top, r.Right, r.Bottom, source, 0, 0);
     },
     Rect(10, 2, INT_MAX, 5), Rect(10, 2, 40, 5)},
    {"pixels past the int range",
     [](S& s, const TRect& r, bool) {
         const QImage picture = Cells(8, 8);
         // Both rows put the 8-pixel-wide block at or past x 32, so no column lands and both
         // surfaces must keep their cells.
         s.Canvas().DrawPixels(r.Left, 0, reinterpret_cast<const std::uint32_t*>(picture.constBits()), 8, 8, 8);
     },
     Rect(INT_MAX - 3, 0, 0, 0), Rect(kW, 0, 0, 0)},
    {"mirrored stretch from the int limit",
     [](S& s, const TRect&, bool tame) {
         QImage picture = Cells(2, 2);
         const TCanvas source(&picture);
         // The mirrored stretch spreads the picture's two columns over INT_MAX pixels leftward
         // from x INT_MAX, so image columns 0 to 31 fall inside the half showing source column 1;
         // the tame side stretches that one column across the surface.
         tame ? StretchBlt(s.Canvas(), 0, 0, kW, kH, source, 1, 0, 1, 2)
              : StretchBlt(s.Canvas(), INT_MAX, 0, -INT_MAX, kH, source, 0, 0, 2, 2);
     },
     {},
     {}},
    {"inverting copy 2e9 square", Copy<TCopyMode::cmSrcInvert>, Rect(16 - kHuge, 6 - kHuge, 16 + kHuge, 6 + kHuge),
     kWhole},
};

// The parameter is the surface format.
class CanvasAtIntLimits : public ::testing::TestWithParam<DibFormat> {};

// A call reaching past the int range paints what lands of it, as the same
// drawing within the range does, on every format, at the cost of what lands.
TEST_P(CanvasAtIntLimits, PaintsWhatLandsAsTheSameDrawingWithinTheRange) {
    // Fonts and painters need a GUI application.
    testing::EnsureGuiApplication();
    for (const Row& row : kRows) {
        S hostile(kW, kH, GetParam());
        S tame(kW, kH, GetParam());
        // Both start from the same pixels and brush, so any difference comes from the row's call
        // alone.
        for (S* s : {&hostile, &tame}) {
            s->Canvas().Draw(0, 0, Cells(kW, kH));
            s->Canvas().Brush.Color = clBlue;
        }
        // The tame rows carry the origin and clip in their own coordinates, so the tame surface
        // keeps the defaults.
        hostile.Canvas().Origin = row.origin;
        hostile.Canvas().ClipRect = row.clip;
        row.call(hostile, row.hostile, false);
        row.call(tame, row.tame, true);
        // Compares ImageSize bytes of raw memory for this format, so every stored byte must match,
        // not only the colours.
        EXPECT_EQ(std::memcmp(hostile.Raster().Memory(), tame.Raster().Memory(), ImageSize(kW, kH, GetParam())), 0)
            << row.name;
    }
}

INSTANTIATE_TEST_SUITE_P(AllFormats, CanvasAtIntLimits, ::testing::ValuesIn(testing::kAllFormats),
                         testing::FormatName());

}  // namespace
}  // namespace dlk
