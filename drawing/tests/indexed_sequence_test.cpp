// Indexed surfaces against a true-colour reference: every call is made on both,
// and the reference then puts every pixel to its nearest palette entry, as a
// device holding indexes would. Checked after every call, and once only at
// the end, so that work a surface leaves pending cannot change later calls.
#include <gtest/gtest.h>

#include <QPainter>
#include <algorithm>
#include <climits>
#include <functional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "drawing/dib_surface.h"
#include "drawing/tests/raster_fixture.h"
#include "framework/tests/canvas/gui_test_app.h"

namespace dlk {
namespace {

// One side: the surface under test or the reference, with what its calls
// copied out of it and read from it.
struct Side {
    // The surface takes its size as 16-bit values; outside starts grey, so parts a copy out misses
    // show grey on both sides, and the surface is cleared before the first call.
    Side(int w, int h, DibFormat format, const LogPalette* palette)
        : surface(std::uint16_t(w), std::uint16_t(h), format, palette), outside(w, h, QImage::Format_RGB32) {
        outside.fill(Qt::gray);
        surface.Clear();
    }
    TDibSurface surface;
    // Receives the copies out of the surface, from CopyOut and from the kind 3 pixels call.
    QImage outside;
    // Colours read through the canvas, in order; the two sides' lists must be equal.
    std::vector<TColor> read;
};

struct Call {
    // Named in failure messages.
    std::string name;
    // Takes a Side, so that one closure makes the same call on the surface under test and on the
    // reference.
    std::function<void(Side&)> run;
};

// A fixed seed gives the same picture on every run. With alpha, each pixel's alpha is x * 37 %
// 256: column 0 is fully transparent, column 1 has 37, column 7 has 3; without it, every pixel is
// opaque.
QImage Picture(int w, int h, std::uint32_t seed, bool alpha) {
    QImage p(w, h, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    std::mt19937 random(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.setPixel(x, y, (random() & 0xFFFFFF) | (alpha ? std::uint32_t(x * 37 % 256) << 24 : 0xFF000000u));
    return p;
}

QRgb EntryColour(const LogPalette& palette, std::uint32_t index) {
    const PaletteEntry& e = palette.Entries[index];
    // Drops the alpha byte qRgb sets, to compare with the reference's memory, where putToPalette
    // writes pixels without it.
    return qRgb(e.Red, e.Green, e.Blue) & 0xFFFFFF;
}

// Runs the calls on an indexed surface and on the reference; "" when they agree.
std::string Compare(int w, int h, DibFormat format, const LogPalette* palette, const std::vector<Call>& calls,
                    bool check_each) {
    testing::EnsureGuiApplication();
    Side tested(w, h, format, palette);
    // A true-colour reference with no palette of its own.
    Side reference(w, h, DibFormat::Rgb32, nullptr);
    // The tested surface's palette: the one passed in, or its built-in one when none is.
    const LogPalette& entries = tested.surface.Raster().Palette();
    // Caches each colour's nearest entry colour, since the same few colours fill most pixels after
    // every call.
    std::unordered_map<std::uint32_t, std::uint32_t> nearest;
    auto putToPalette = [&](DibRaster& r) {
        // Walks the reference memory as w * h consecutive 32-bit pixels, dropping the top byte
        // before the lookup.
        auto* pixels = reinterpret_cast<std::uint32_t*>(r.Memory());
        for (int i = 0; i < w * h; ++i) {
            const std::uint32_t rgb = pixels[i] & 0xFFFFFF;
            auto [at, fresh] = nearest.try_emplace(rgb);
            if (fresh)
                at->second = EntryColour(
                    entries, NearestPaletteIndex(entries, PaletteTableSize(format), RGB(rgb >> 16, rgb >> 8, rgb)));
            pixels[i] = at->second;
        }
    };
    // Compares the tested index, turned into its entry colour, against the reference pixel at each
    // point, then what was copied out, then the reads; the first difference found is returned as a
    // message naming the call count and the last call.
    auto differs = [&](std::size_t done) -> std::string {
        const std::string where = "after " + std::to_string(done) + " calls, the last " + calls[done - 1].name;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (EntryColour(entries, testing::ReadPixel(tested.surface.Raster(), x, y)) !=
                    testing::ReadPixel(reference.surface.Raster(), x, y))
                    return "pixel " + std::to_string(x) + "," + std::to_string(y) + " " + where;
        if (tested.outside != reference.outside) return "what was copied out " + where;
        if (tested.read != reference.read) return "a pixel read " + where;
        return {};
    };
    // Rounding the reference before any call puts its cleared pixels to a palette colour, as the
    // tested surface holds them.
    putToPalette(reference.surface.Raster());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        // The tested surface runs each call first and the reference after; the reference is then
        // rounded, so the next call draws over palette colours on both.
        calls[i].run(tested);
        calls[i].run(reference);
        putToPalette(reference.surface.Raster());
        // Without check_each, only the state after the last call is compared.
        if (check_each || i + 1 == calls.size())
            if (std::string fault = differs(i + 1); !fault.empty()) return fault;
    }
    // Lastly, the tested surface's Image() must match its own pixel memory read through the
    // palette.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((tested.surface.Image().pixel(x, y) & 0xFFFFFF) !=
                EntryColour(entries, testing::ReadPixel(tested.surface.Raster(), x, y)))
                return "the image and the pixel memory at " + std::to_string(x) + "," + std::to_string(y);
    return {};
}

void ExpectSame(int w, int h, DibFormat format, const LogPalette* palette, const std::vector<Call>& calls,
                const std::string& name) {
    // Each sequence runs twice: checked after every call, and only at the end.
    for (bool each : {true, false})
        EXPECT_EQ(Compare(w, h, format, palette, calls, each), "") << name << (each ? ", checked after each call" : "");
}

Call PixelRead(int x, int y) {
    // Captures x and y by value, as the closure outlives the call that made it.
    return {"Pixel", [=](Side& s) { s.read.push_back(s.surface.Canvas().Pixel(x, y)); }};
}
Call CopyOut() {
    return {"copy out", [](Side& s) {
                TCanvas out(&s.outside);
                // Copies the whole surface, from (0, 0), into outside, which has the surface's
                // size.
                BitBlt(out, 0, 0, s.outside.width(), s.outside.height(), s.surface.Canvas(), 0, 0);
            }};
}
Call HalfWhiteOver() {
    return {"half-transparent Draw", [](Side& s) {
                QImage white(s.outside.size(), QImage::Format_ARGB32);
                // Half-transparent white blended over the surface: the result depends on the exact
                // colour beneath, so a pixel not yet put to the palette would blend to a colour
                // other than the reference's.
                white.fill(qRgba(255, 255, 255, 128));
                s.surface.Canvas().Draw(0, 0, white);
            }};
}
Call Text(const QString& text, const char* face, int height, TFontStyles style, int orientation, int x, int y) {
    return {"TextOut", [=](Side& s) {
                TCanvas& c = s.surface.Canvas();
                c.Font.Name = face;
                c.Font.Height = height;
                c.Font.Style = style;
                c.Font.Orientation = orientation;
                // A clear brush leaves the text's background alone, so only glyph pixels change.
                c.Brush.Style = TBrushStyle::bsClear;
                c.TextOut(x, y, text);
            }};
}
QString Marks(QString base, char16_t first, char16_t last) {
    // Appends code points first to last inclusive: Marks("e", 0x301, 0x304) gives "e" followed by
    // four characters.
    for (char16_t c = first; c <= last; ++c) base += QChar(c);
    return base;
}

// A pixel the canvas writes without a painter is put to the palette as the
// call ends: a read, a copy out and a blend over it see palette colours. The
// other such writes are among the random sequences' calls.
TEST(IndexedSequenceTest, PixelByPixelWritesReachThePaletteAsTheCallEnds) {
    const auto pixel = [](int x, int y, TColor colour) {
        return Call{"SetPixel", [=](Side& s) { s.surface.Canvas().SetPixel(x, y, colour); }};
    };
    // A colour written at (5, 3), then read, copied out and blended over.
    ExpectSame(16, 8, DibFormat::Indexed8, nullptr,
               {pixel(5, 3, RGB(0x3B, 0x9C, 0x9A)), PixelRead(5, 3), CopyOut(), HalfWhiteOver()}, "read");
    // A 1 x 1 Indexed4 surface, so the blend falls on the written pixel alone.
    ExpectSame(1, 1, DibFormat::Indexed4, nullptr, {pixel(0, 0, RGB(0, 160, 40)), HalfWhiteOver()},
               "one pixel under a blend");
}

// What Qt paints reaches the indexes however far it reaches.
TEST(IndexedSequenceTest, EveryPixelPaintedReachesTheIndexes) {
    struct Row {
        std::string name;
        int w, h;
        std::function<void(Side&)> draw;
    };
    // Each row is one call, run on both indexed formats with the built-in palette; w and h size
    // the surface.
    const Row rows[] = {
        {"stacked marks", 64, 32, Text(Marks("Z", 0x351, 0x35B), "DejaVu Sans", -11, 0, 0, 10, 8).run},
        {"four marks", 64, 64, Text(Marks("e", 0x301, 0x304), "DejaVu Sans", -20, 0, 0, 10, 8).run},
        {"underlined at 45 degrees", 120, 120, Text("Modem 123", "DejaVu Sans", -13, fsUnderline, 450, 20, 90).run},
        {"struck out at 30 degrees", 120, 120, Text("Modem 123", "DejaVu Sans", -13, fsStrikeOut, 300, 20, 90).run},
        {"sharp join of a wide pen", 640, 480,
         [](Side& s) {
             s.surface.Canvas().Pen.Width = 100;
             const TPoint p[] = {{357, 255}, {218, 216}, {192, 219}};
             s.surface.Canvas().Polygon(p, 3);
         }},
        {"wide line to the int limit", 17, 5,
         [](Side& s) {
             // The width is set on the raster; LineTo runs from the surface's current position to
             // a point near INT_MIN.
             s.surface.Raster().SetLineWidth(58);
             s.surface.LineTo(-40, -2147483596);
         }},
        {"fill from past the int range", 640, 480,
         [](Side& s) {
             // Paints through a QPainter on the canvas handle, not through the canvas; the
             // temporary painter ends with the statement.
             QPainter(s.surface.Canvas().Handle()).fillRect(QRectF(-3e9, 10, 3e9 + 190, 390), Qt::darkBlue);
         }},
        {"clip region and fill from near the int limit", 640, 480,
         [](Side& s) {
             s.surface.Canvas().ClipRegion = TRegion::FromRect(TRect{-2147483450, 0, 300, 400});
             s.surface.Canvas().FillRect(TRect{-2147483450, 10, 200, 420});
         }},
        {"text rectangle from near the int limit", 120, 60,
         [](Side& s) {
             s.surface.Canvas().Font.Name = "DejaVu Sans";
             s.surface.Canvas().TextRect(TRect{-2147483637, 20, 50, 40}, 5, 22, "Modem");
         }},
    };
    // Every row on both indexed formats.
    for (const Row& row : rows)
        for (DibFormat format : {DibFormat::Indexed4, DibFormat::Indexed8})
            ExpectSame(row.w, row.h, format, nullptr, {{row.name, row.draw}}, row.name);
}

// Calls of every kind with random arguments, each a closure that makes the
// same call on either side. The raster ops other than copy work on indexes,
// which a true-colour reference cannot repeat; the surfaces draw with copy.
class Generator {
public:
    Generator(std::uint32_t seed, int w, int h) : random_(seed), w_(w), h_(h) {}
    Call Next();

private:
    // Both ends are inclusive: Int(0, 21) gives 22 values.
    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool OneIn(int n) { return Int(1, n) == 1; }
    template <typename T>
    T Pick(std::initializer_list<T> items) {
        // A uniformly chosen item; listing an item twice, as Pick({0, 0, 450, ...}) does, doubles
        // its weight.
        return items.begin()[Int(0, int(items.size()) - 1)];
    }
    // From half a side plus 4 before the surface to as far past it: for a side of 40, -24 to 64.
    int Near(int side) { return Int(-side / 2 - 4, side + side / 2 + 4); }
    // Within 64 of INT_MIN or of INT_MAX, each half the time.
    int Limit() { return OneIn(2) ? INT_MIN + Int(0, 64) : INT_MAX - Int(0, 64); }
    // Coordinates of shapes, texts and single pixels, which may lie at the
    // int limits; copies of blocks keep near the surface.
    int X() { return OneIn(12) ? Limit() : Near(w_); }
    // One coordinate in 12 lies at a limit.
    int Y() { return OneIn(12) ? Limit() : Near(h_); }
    TRect Box() { return TRect{X(), Y(), X(), Y()}; }
    TColor Colour() {
        // One time in four a named colour, clBtnFace among them; otherwise a random 24-bit colour.
        return OneIn(4) ? Pick({clBlack, clWhite, clGray, clNavy, clYellow, clBtnFace}) : TColor(random_() & 0xFFFFFF);
    }

    std::mt19937 random_;
    int w_;
    int h_;
};

Call Generator::Next() {
    // Static, so every generator and every sequence draws the same pictures; source wraps opaque
    // for CopyRect.
    static const QImage opaque = Picture(40, 30, 7, false);
    static const QImage blended = Picture(40, 30, 8, true);
    static TCanvas source(const_cast<QImage*>(&opaque));
    // These values are drawn before the switch, in a fixed order, so a seed always replays the
    // same calls.
    const int x = X(), y = Y(), x2 = X(), y2 = Y();
    const TRect r = Box();
    const int at_x = Near(w_), at_y = Near(h_), to_x = Near(w_), to_y = Near(h_);
    const TRect near{at_x, at_y, to_x, to_y};
    const TColor colour = Colour();
    // 0 to 21; 21 takes the default case.
    const int n = Int(0, 21);
    switch (n) {
        case 0: return {"SetPenColor", [=](Side& s) { s.surface.SetPenColor(colour); }};
        case 1: return {"SetBrushColor", [=](Side& s) { s.surface.SetBrushColor(colour); }};
        case 2: return {"Clear", [](Side& s) { s.surface.Clear(); }};
        case 3: return {"surface FillRect", [=](Side& s) { s.surface.FillRect(r); }};
        case 4: {
            // A solid, an alternating or a random 32-bit line style.
            const std::uint32_t style = Pick({0xFFFFFFFFu, 0xAAAAAAAAu, std::uint32_t(random_())});
            // Widths of 1 to 3 three times in four, otherwise 4 to 200.
            const int width = OneIn(4) ? Int(4, 200) : Int(1, 3);
            return {"surface LineTo " + std::to_string(width), [=](Side& s) {
                        s.surface.SetLineStyle(style);
                        s.surface.Raster().SetLineWidth(width);
                        s.surface.LineTo(x, y);
                    }};
        }
        case 5: {
            // Width 0 or 1 half the time, else 2 to 200; the style is one of the values 0 to 5.
            const TPen pen{colour, OneIn(2) ? Int(0, 1) : Int(2, 200), TPenStyle(Int(0, 5))};
            const TBrush brush{Colour(), OneIn(3) ? TBrushStyle::bsClear : TBrushStyle::bsSolid};
            const TCopyMode mode = TCopyMode(Int(0, 5));
            return {"pen, brush and copy mode", [=](Side& s) {
                        s.surface.Canvas().Pen = pen;
                        s.surface.Canvas().Brush = brush;
                        s.surface.Canvas().CopyMode = mode;
                    }};
        }
        case 6: {
            TFont font;
            font.Name = Pick({"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono", "MS Sans Serif", "Tahoma"});
            // The height is positive one time in four, otherwise negative.
            font.Height = OneIn(4) ? Int(6, 40) : -Int(6, 40);
            font.Color = colour;
            font.Style = TFontStyles(Int(0, 15));
            // 0 is listed twice, so unrotated text is the most likely.
            font.Orientation = Pick({0, 0, 450, 900, Int(0, 3600)});
            font.Quality = TFontQuality(Int(0, 2));
            return {"Font", [=](Side& s) { s.surface.Canvas().Font = font; }};
        }
        case 7: {
            const bool far = OneIn(6);
            // No origin half the time; otherwise one in six at the int limits, the rest within 8
            // of zero.
            const TPoint origin = OneIn(2) ? TPoint{} : far ? TPoint{Limit(), Limit()} : TPoint{Int(-8, 8), Int(-8, 8)};
            const TRect clip = OneIn(2) ? TRect{} : r;
            // A polygon region is held row by row: one reaching the int
            // limits would take gigabytes, so its corners keep near.
            const TPoint corners[] = {{at_x, at_y}, {to_x, at_y}, {at_x, to_y}, {to_x, to_y / 2}};
            const int region = Int(0, 2);
            return {"origin and clip", [=](Side& s) {
                        TCanvas& c = s.surface.Canvas();
                        c.Origin = origin;
                        c.ClipRect = clip;
                        // No clip region, a rectangle region from the raw coordinates, or the
                        // polygon from the corners, a third of the time each.
                        c.ClipRegion = region == 0 ? std::nullopt
                                                   : std::optional(region == 1 ? TRegion::FromRect(TRect{x, y, x2, y2})
                                                                               : TRegion::FromPolygon(corners, 4));
                    }};
        }
        case 8: return {"FillRect", [=](Side& s) { s.surface.Canvas().FillRect(r); }};
        case 9: return {"FrameRect", [=](Side& s) { s.surface.Canvas().FrameRect(r); }};
        case 10: return {"Rectangle", [=](Side& s) { s.surface.Canvas().Rectangle(r); }};
        case 11: {
            // Half of them straight or diagonal, which the canvas sets pixel by pixel.
            const int end_y = Pick({y2, y, int(std::clamp<std::int64_t>(std::int64_t{y} + x2 - x, INT_MIN, INT_MAX))});
            // end_y is y2 for any slope, y for a horizontal line, or y + x2 - x for a 45-degree
            // diagonal, summed in 64 bits and clamped into int: y 5, x 10, x2 20 give 15.
            return {"LineTo", [=](Side& s) {
                        s.surface.Canvas().MoveTo(x, y);
                        s.surface.Canvas().LineTo(x2, end_y);
                    }};
        }
        case 12: {
            // 3 to 6 corners, any of which may lie at a limit.
            std::vector<TPoint> points(std::size_t(Int(3, 6)));
            for (TPoint& p : points) p = {X(), Y()};
            return {"Polygon", [=](Side& s) { s.surface.Canvas().Polygon(points.data(), int(points.size())); }};
        }
        case 13: return {"SetPixel", [=](Side& s) { s.surface.Canvas().SetPixel(x, y, colour); }};
        case 14: return PixelRead(x, y);
        case 15:
        case 16: {
            const QString text = Pick({QString("Мд 12:34"), QString("Wjfg"), Marks("Z", 0x351, 0x35B),
                                       Marks("e", 0x301, 0x304), QString("a") + QChar(0x4E2D) + "x"});
            if (n == 15) return {"TextOut", [=](Side& s) { s.surface.Canvas().TextOut(x, y, text); }};
            // r clips the text; x and y place it.
            return {"TextRect", [=](Side& s) { s.surface.Canvas().TextRect(r, x, y, text); }};
        }
        case 17: {
            // A source rectangle overrunning the 40 x 30 picture by up to 4 on each side.
            const TRect from{Int(-4, 44), Int(-4, 34), Int(-4, 44), Int(-4, 34)};
            return {"CopyRect", [=](Side& s) { s.surface.Canvas().CopyRect(r, source, from); }};
        }
        case 18:
            // The surface's canvas is its own source, from a rectangle near the surface.
            return {"copy onto itself", [=](Side& s) { s.surface.Canvas().CopyRect(r, s.surface.Canvas(), near); }};
        case 19: {
            const QImage& picture = OneIn(2) ? opaque : blended;
            // picture is captured by reference: it names one of the static pictures, which outlive
            // the closure.
            return {"Draw", [=, &picture](Side& s) { s.surface.Canvas().Draw(at_x, at_y, picture); }};
        }
        case 20: {
            const int kind = Int(0, 4);
            const int w = Int(1, 40), h = Int(1, 30);
            const std::uint32_t seed = random_();
            return {"pixels " + std::to_string(kind), [=](Side& s) {
                        TCanvas& c = s.surface.Canvas();
                        const auto* block = reinterpret_cast<const std::uint32_t*>(opaque.constBits());
                        // stride is filled in only by DirectPixels.
                        int stride = 0;
                        if (kind == 0) c.DrawPixels(at_x, at_y, block, w, h, 40);
                        if (kind == 1) c.StretchDraw(r, blended);
                        if (kind == 2) c.DrawFocusRect(near);
                        if (kind == 3) {
                            TCanvas out(&s.outside);
                            // Copies a w x h block out to (to_x, to_y), then draws the whole
                            // Image() at (to_x - at_x, to_y - at_y), which puts surface pixel
                            // (at_x, at_y) on the same spot as the block's first pixel.
                            BitBlt(out, to_x, to_y, w, h, c, at_x, at_y);
                            out.Draw(to_x - at_x, to_y - at_y, s.surface.Image());
                        }
                        // Kind 4 asks for a pointer to the rectangle's pixels; when it is null the
                        // loop below writes nothing.
                        std::uint32_t* p =
                            kind == 4 ? c.DirectPixels(TRect{at_x, at_y, at_x + w, at_y + h}, stride) : nullptr;
                        // Writes every first, second or third column, as seed % 3 picks, in opaque
                        // colours from seed ^ (col * row); stride counts 32-bit pixels, since p
                        // indexes them.
                        for (int row = 0; p != nullptr && row < h; ++row)
                            for (int col = 0; col < w; col += 1 + int(seed % 3))
                                p[row * stride + col] = 0xFF000000u | (seed ^ std::uint32_t(col * row));
                    }};
        }
        // n is 21.
        default:
            return {"Draw of the surface onto itself",
                    [=](Side& s) { s.surface.Canvas().Draw(at_x, at_y, s.surface.Image()); }};
    }
}

// Seeded random sequences on formats 1 and 2, with palettes of their own,
// short and full, and with the built-in ones.
TEST(IndexedSequenceTest, RandomSequencesAgreeWithTheReference) {
    // Seeds 1 to 400: odd seeds make Indexed4 surfaces, even ones Indexed8.
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        std::mt19937 random(seed);
        const DibFormat format = seed % 2 != 0 ? DibFormat::Indexed4 : DibFormat::Indexed8;
        const int table = PaletteTableSize(format);
        LogPalette palette;
        // A full table when seed % 3 is 0, else 1 to table entries of random colour; seed 6 gives
        // an Indexed8 surface with a full palette of its own, seed 15 the built-in palette, as 15
        // % 5 is 0.
        palette.Count = std::uint16_t(seed % 3 == 0 ? table : 1 + int(random() % std::uint32_t(table)));
        for (int i = 0; i < palette.Count; ++i)
            palette.Entries[std::size_t(i)] = {std::uint8_t(random()), std::uint8_t(random()), std::uint8_t(random())};
        // Sizes from 1 x 1 to 64 x 40.
        const int w = 1 + int(random() % 64);
        const int h = 1 + int(random() % 40);
        // The generator has its own engine seeded the same, so its calls do not depend on how many
        // draws the palette took.
        Generator generator(seed, w, h);
        std::vector<Call> calls;
        // 30 calls per sequence.
        for (int i = 0; i < 30; ++i) calls.push_back(generator.Next());
        ExpectSame(w, h, format, seed % 5 == 0 ? nullptr : &palette, calls, "sequence " + std::to_string(seed));
    }
}

}  // namespace
}  // namespace dlk
