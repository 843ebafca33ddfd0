/*
 * Tests a surface whose one pixel memory is reached three ways: through Raster(), through the
 * surface's own colour, fill and line calls, and through a canvas and a QImage that share that
 * memory. The checks cover sizes and defaults, rejected sizes and formats, when the surface's
 * colour setters pass a colour on to the canvas, and that canvas drawing is in the pixel memory at
 * once, with indexed formats holding the nearest palette entry. The Gui fixture makes one
 * QGuiApplication that every suite here uses; the parameterised suites repeat their checks on each
 * format.
 */
#include "drawing/dib_surface.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QGuiApplication>
#include <QPainter>

#include "drawing/tests/raster_fixture.h"

namespace dlk {
namespace {

using testing::ReadPixel;

class Gui : public ::testing::Test {
protected:
    // Makes an application only when none exists, as Qt allows one per process; argc, argv and the
    // application are static so they outlive every test, since QGuiApplication needs its arguments
    // to stay valid.
    static void SetUpTestSuite() {
        if (QGuiApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "drawing_surface_tests";
            static char* argv[] = {name, nullptr};
            static QGuiApplication app(argc, argv);
        }
    }
};

using DibSurfaceTest = Gui;

// Every (x, y) whose raw pixel differs from background.
std::set<std::pair<int, int>> Changed(const DibRaster& r, std::uint32_t background) {
    return testing::PixelsNot(r, background);
}

TEST_F(DibSurfaceTest, TrueColourSurfaceAsBothCallersMakeIt) {
    TDibSurface s(40, 12, DibFormat::Rgb24);
    EXPECT_EQ(s.Width(), 40);
    EXPECT_EQ(s.Height(), 12);
    EXPECT_EQ(s.Raster().Palette().Count, 0);
    // A right of 39 for a width of 40: the raster's clip includes its last pixel.
    EXPECT_EQ(s.Raster().Clip().Right, 39);
    EXPECT_EQ(s.Raster().Clip().Bottom, 11);
    EXPECT_EQ(s.Canvas().Brush.Color, clWhite);
    EXPECT_EQ(s.Canvas().Pen.Color, clBlack);
    const QImage& image = s.Image();
    EXPECT_EQ(image.format(), QImage::Format_BGR888);
    EXPECT_EQ(image.constBits(), s.Raster().Memory());
    EXPECT_EQ(s.Canvas().Handle(), &image);
    // 0x0000FF comes out red in the image, so the colour holds red in its low byte; in the BGR888
    // memory that red is the pixel's third byte.
    s.SetBrushColor(0x0000FF);
    s.Clear();
    EXPECT_EQ(image.pixel(39, 11), qRgb(255, 0, 0));
    EXPECT_EQ(s.Raster().Memory()[2], 0xFF);  // blue, green, red in memory
}

TEST_F(DibSurfaceTest, RejectsWhatItCannotMake) {
    // Zero width, a height of 40000 and format value 9 must each throw.
    EXPECT_THROW(TDibSurface(0, 10, DibFormat::Rgb24), DIB_ERROR);
    EXPECT_THROW(TDibSurface(10, 40000, DibFormat::Rgb24), DIB_ERROR);
    EXPECT_THROW(TDibSurface(10, 10, static_cast<DibFormat>(9)), DIB_ERROR);
}

TEST_F(DibSurfaceTest, UnchangedPenColourLeavesTheCanvasPenAlone) {
    TDibSurface s(8, 8, DibFormat::Rgb24);
    s.Canvas().Pen.Color = clLime;
    // SetPenColor compares with the surface's own pen, not the canvas's, and writes the canvas pen
    // only when that changes.
    s.SetPenColor(clBlack);  // the surface's pen is black already
    EXPECT_EQ(s.Canvas().Pen.Color, clLime);
    s.SetPenColor(clRed);
    EXPECT_EQ(s.Canvas().Pen.Color, clRed);
    // clRed as a 32-bit pixel: red in bits 16 to 23.
    EXPECT_EQ(s.Raster().Pen().Value32, 0x00FF0000u);
    s.Canvas().Brush.Color = clLime;
    // The brush works the same way: white is already the surface's brush.
    s.SetBrushColor(clWhite);
    EXPECT_EQ(s.Canvas().Brush.Color, clLime);
    s.SetBrushColor(clBlue);
    EXPECT_EQ(s.Canvas().Brush.Color, clBlue);
}

TEST_F(DibSurfaceTest, ClearTakesTheSurfaceBrushFillRectTheCanvasBrush) {
    TDibSurface s(6, 5, DibFormat::Rgb24);
    s.Canvas().Brush.Color = clRed;
    s.Clear();  // undoes the caller's change of the canvas brush
    EXPECT_EQ(s.Canvas().Brush.Color, clWhite);
    EXPECT_TRUE(Changed(s.Raster(), 0xFFFFFF).empty());
    s.Canvas().Brush.Color = clBtnFace;  // system colours are resolved for fills
    const TRect all{0, 0, 6, 5};
    // The surface's FillRect of {0, 0, 6, 5} is expected to paint columns 0 to 4 and rows 0 to 3
    // only, in the canvas brush's colour, leaving column 5 and row 4 white.
    s.FillRect(all);
    const std::uint32_t face = s.Raster().ColorToPixel(ColorToRGB(clBtnFace));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(ReadPixel(s.Raster(), x, y), (x == 5 || y == 4) ? 0xFFFFFFu : face) << x << "," << y;
    // With a clear brush the fill paints nothing, so (0, 0) keeps the face colour.
    s.Canvas().Brush.Style = TBrushStyle::bsClear;
    s.Canvas().Brush.Color = clBlack;
    s.FillRect(all);
    EXPECT_EQ(ReadPixel(s.Raster(), 0, 0), face);
}

TEST_F(DibSurfaceTest, TextStaysInItsRectangleAndInTheSharedMemory) {
    TDibSurface s(120, 30, DibFormat::Rgb24);
    s.Clear();
    const std::uint8_t* memory = s.Raster().Memory();
    s.Canvas().Font.Name = "DejaVu Sans";
    s.Canvas().Font.Height = -11;
    s.Canvas().Font.Color = clBlack;
    s.Canvas().Brush.Style = TBrushStyle::bsClear;
    const TRect box{10, 5, 60, 20};
    // The text starts inside the box but runs past its 50-pixel width, so its clipping is tested.
    s.Canvas().TextRect(box, 12, 6, "Модем 12345678901234");
    EXPECT_EQ(s.Image().constBits(), memory);  // the canvas painted into the surface, not into a copy
    const auto changed = Changed(s.Raster(), 0xFFFFFF);
    // More than 20 changed pixels shows the text was drawn at all before its bounds are checked.
    EXPECT_GT(changed.size(), 20u);
    for (auto [x, y] : changed) {
        EXPECT_GE(x, box.Left);
        EXPECT_LT(x, box.Right);
        EXPECT_GE(y, box.Top);
        EXPECT_LT(y, box.Bottom);
    }
    EXPECT_GT(s.Canvas().TextWidth("Модем"), 10);
}

class SurfaceInEveryFormat : public Gui, public ::testing::WithParamInterface<DibFormat> {};

TEST_P(SurfaceInEveryFormat, CanvasAndLineEngineMeetInOnePicture) {
    TDibSurface s(64, 24, GetParam());
    s.Clear();
    const std::uint32_t white = s.Raster().ColorToPixel(0xFFFFFF);
    // A filled block through the canvas and a line through the engine.
    s.Canvas().Brush.Color = clBlack;
    s.Canvas().FillRect(TRect{2, 2, 10, 10});
    s.SetPenColor(clBlack);
    s.MoveTo(20, 5);
    s.LineTo(40, 5);
    const QImage& image = s.Image();
    EXPECT_EQ(image.pixel(5, 5), qRgb(0, 0, 0));
    // (15, 5) lies between the block and the line, so it must stay white.
    EXPECT_EQ(image.pixel(15, 5), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(30, 5), qRgb(0, 0, 0));
    // The block reached the pixel memory itself.
    EXPECT_NE(ReadPixel(s.Raster(), 5, 5), white);
    EXPECT_EQ(ReadPixel(s.Raster(), 15, 5), white);
    // A fill after canvas painting keeps what the canvas drew.
    s.SetBrushColor(clWhite);
    // The fill at {12, 12, 20, 20} misses (5, 5); the block drawn through the canvas must still be
    // there afterwards, in memory and in Image().
    s.FillRect(TRect{12, 12, 20, 20});
    EXPECT_NE(ReadPixel(s.Raster(), 5, 5), white);
    EXPECT_EQ(s.Image().pixel(5, 5), qRgb(0, 0, 0));
}

TEST_P(SurfaceInEveryFormat, CopiesToAWindowImageThroughTheCanvasHandle) {
    TDibSurface s(16, 8, GetParam());
    s.SetBrushColor(clBlack);
    s.Clear();
    QImage window(16, 8, QImage::Format_RGB32);
    window.fill(Qt::white);
    TCanvas target(&window);
    // Copies the surface into a separate RGB32 image, with the surface canvas as the BitBlt
    // source.
    BitBlt(target, 0, 0, 16, 8, s.Canvas(), 0, 0);
    EXPECT_EQ(window.pixel(15, 7), qRgb(0, 0, 0));
    // And into a paint event, straight from the shared image.
    QImage painted(16, 8, QImage::Format_RGB32);
    painted.fill(Qt::white);
    // The painter is ended before the image is read.
    QPainter p(&painted);
    p.drawImage(0, 0, s.Image());
    p.end();
    EXPECT_EQ(painted.pixel(3, 3), qRgb(0, 0, 0));
}

// The pixel memory is the one truth however it is drawn on: through Raster(),
// through the surface or through its canvas, in any order.
TEST_P(SurfaceInEveryFormat, RasterAndCanvasDrawingReachEachOtherAtOnce) {
    TDibSurface s(16, 4, GetParam());
    s.Clear();
    const std::uint32_t black = s.Raster().ColorToPixel(0);
    // The canvas sets the unused top byte of 32-bit pixels.
    auto pixel = [&](int x, int y) { return ReadPixel(s.Raster(), x, y) & PixelMask(GetParam()); };
    // The line goes through the raster alone, and the canvas reads it back with no Image() call
    // between.
    s.Raster().MoveTo(0, 0);
    s.Raster().LineTo(15, 0);
    EXPECT_EQ(s.Canvas().Pixel(7, 0), clBlack);  // what the canvas shows, before any Image()
    s.Canvas().Brush.Color = clBlack;
    s.Canvas().FillRect(TRect{2, 2, 4, 4});
    EXPECT_EQ(pixel(3, 3), black);  // in the pixel memory before any surface call
    s.Canvas().Brush.Color = clWhite;
    // The text with a white brush is drawn from row 2 down; row 0 must stay black in memory and in
    // the image.
    s.Canvas().TextOut(0, 2, ".");
    const QImage& image = s.Image();
    for (int x = 0; x < 16; ++x) {
        EXPECT_EQ(pixel(x, 0), black) << x;
        EXPECT_EQ(image.pixel(x, 0), qRgb(0, 0, 0)) << x;
    }
}

// Every kind of canvas call on an indexed surface, against the same calls on a
// true-colour image whose every pixel is put to its nearest palette colour
// after each call, as an indexed device would hold it.
class CanvasOnIndexes : public Gui, public ::testing::WithParamInterface<DibFormat> {};

TEST_P(CanvasOnIndexes, EveryCallReachesThePixelMemoryAtOnce) {
    constexpr int kW = 48, kH = 32;
    QImage picture(kW, kH, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    TCanvas source(&picture);
    using Call = void (*)(TCanvas&, TCanvas&);
    // Each call that changes font, brush, pen, origin or clip puts it back before returning, so
    // every call starts from the settings made in the loop over both canvases.
    const Call calls[] = {
        [](TCanvas& c, TCanvas&) { c.TextOut(2, 1, "Мд 12"); },
        [](TCanvas& c, TCanvas&) {
            c.Font.Style = fsItalic;  // glyphs reach past their advance
            c.Brush.Style = TBrushStyle::bsClear;
            c.TextOut(0, 18, "jf");
            c.Brush.Style = TBrushStyle::bsSolid;
            c.Font.Style = 0;
        },
        [](TCanvas& c, TCanvas&) {
            // The text starts at (18, 12), above and left of its rectangle, and "WWWW" is wider
            // than it, so only the part inside may show.
            c.TextRect(TRect{20, 14, 34, 22}, 18, 12, "WWWW");
        },
        [](TCanvas& c, TCanvas&) {
            // Reaches past the 48 x 32 surface on the right and bottom.
            c.FillRect(TRect{40, 20, 60, 40});
        },
        [](TCanvas& c, TCanvas&) { c.Rectangle(3, 18, 15, 29); },
        [](TCanvas& c, TCanvas&) {
            const TPoint p[] = {{30, 2}, {46, 12}, {26, 20}};
            c.Polygon(p, 3);
        },
        [](TCanvas& c, TCanvas&) {
            c.MoveTo(0, 31);
            c.LineTo(31, 0);  // set pixel by pixel, without a painter
        },
        [](TCanvas& c, TCanvas&) {
            c.Pen.Width = 7;
            c.MoveTo(5, 24);
            c.LineTo(40, 22);
            c.Pen.Width = 1;
        },
        [](TCanvas& c, TCanvas& p) {
            // Stretches the whole dark green picture into 12 x 6 pixels.
            c.StretchDraw(TRect{8, 8, 20, 14}, *p.Handle());
        },
        [](TCanvas& c, TCanvas& p) { BitBlt(c, 2, 20, 8, 8, p, 0, 0); },
        [](TCanvas& c, TCanvas& p) { BitBlt(c, 30, 24, 10, 6, p, 0, 0, TCopyMode::cmSrcInvert); },
        [](TCanvas& c, TCanvas&) {
            c.DrawFocusRect(TRect{1, 1, 47, 31});
        },
        [](TCanvas& c, TCanvas&) {
            // Text at (-4, -2) under an origin and a clip rectangle; both go back to none before
            // the call ends.
            c.Origin = TPoint{10, 10};
            c.ClipRect = TRect{0, 0, 12, 6};
            c.TextOut(-4, -2, "Ж");
            c.Origin = TPoint{};
            c.ClipRect = TRect{};
        },
    };
    TDibSurface s(kW, kH, GetParam());
    s.Clear();
    // The reference is true colour; after each call its pixels are put to the nearest palette
    // colour, so the next call draws over the same colours on both sides.
    QImage expected(kW, kH, QImage::Format_RGB32);
    expected.fill(Qt::white);
    TCanvas reference(&expected);
    const LogPalette& palette = s.Raster().Palette();
    // Only the first usable entries are searched for the nearest colour.
    const int usable = PaletteTableSize(GetParam());
    auto colourOf = [&](std::uint32_t index) {
        const PaletteEntry& e = palette.Entries[index];
        return qRgb(e.Red, e.Green, e.Blue);
    };
    for (TCanvas* c : {&s.Canvas(), &reference}) {
        c->Font.Name = "DejaVu Sans";
        c->Font.Height = -11;
        c->Font.Color = clBlack;
        c->Brush.Color = clYellow;
        c->Pen.Color = clRed;
    }
    for (std::size_t i = 0; i < std::size(calls); ++i) {
        calls[i](s.Canvas(), source);
        calls[i](reference, source);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const QRgb c = expected.pixel(x, y);
                const QRgb nearest = colourOf(NearestPaletteIndex(palette, usable, RGB(qRed(c), qGreen(c), qBlue(c))));
                expected.setPixel(x, y, nearest);
                // ASSERT stops at the first wrong pixel, since every later comparison would fail
                // after it too.
                ASSERT_EQ(colourOf(ReadPixel(s.Raster(), x, y)), nearest) << "call " << i << " at " << x << "," << y;
            }
        }
    }
    // Finally the whole picture from Image() must equal the rounded reference.
    EXPECT_TRUE(s.Image() == expected);
}

INSTANTIATE_TEST_SUITE_P(Indexed, CanvasOnIndexes, ::testing::Values(DibFormat::Indexed4, DibFormat::Indexed8),
                         testing::FormatName());

TEST_F(DibSurfaceTest, IndexedSurfacesTakeTheNearestPaletteEntryForCanvasColours) {
    TDibSurface s(8, 8, DibFormat::Indexed4);
    s.Clear();
    s.Canvas().Brush.Color = RGB(250, 10, 5);  // near red, entry 9
    s.Canvas().FillRect(TRect{0, 0, 4, 4});
    // The memory is read after an Image() call, and the image pixel must show the entry's pure red
    // rather than the brush's RGB(250, 10, 5).
    s.Image();
    EXPECT_EQ(ReadPixel(s.Raster(), 1, 1), 9u);
    EXPECT_EQ(s.Image().pixel(1, 1), qRgb(255, 0, 0));
}

TEST_P(SurfaceInEveryFormat, WideLinesGoThroughTheCanvasInThePenColour) {
    TDibSurface s(20, 20, GetParam());
    s.Clear();
    s.SetPenColor(clBlack);
    // The width is set on the raster, yet the surface's LineTo hands it on to the canvas pen.
    s.Raster().SetLineWidth(5);
    s.MoveTo(2, 10);
    s.LineTo(17, 10);
    EXPECT_EQ(s.Canvas().Pen.Width, 5);
    const std::uint32_t white = s.Raster().ColorToPixel(0xFFFFFF);
    EXPECT_NE(ReadPixel(s.Raster(), 10, 8), white);  // in the pixel memory, not only in a picture of it
    // Width 5 around y 10 covers y 8 to 12; y 16 lies outside it.
    EXPECT_NE(ReadPixel(s.Raster(), 10, 12), white);
    EXPECT_EQ(ReadPixel(s.Raster(), 10, 16), white);
    EXPECT_EQ(s.Image().pixel(10, 8), qRgb(0, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(AllFormats, SurfaceInEveryFormat, ::testing::ValuesIn(testing::kAllFormats),
                         testing::FormatName());

}  // namespace
}  // namespace dlk
