/*
 * Fuzzes DibRaster line drawing in every format with random segments and checks each result
 * against the geometry and the memory around it. GuardedRaster puts the image in the middle of a
 * larger block with guard bytes on both sides, and the tests pre-fill row padding, so a write
 * outside the picture changes a guard or padding byte. RandomCoordinates supplies mostly
 * near-surface values, some far ones and some anywhere in the i32 range. CheckSegment clips the
 * segment again with ClipSegment and compares the drawn pixels with that clip. A third test
 * installs a watch and requires its rectangles to cover exactly the changed pixels.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <random>

#include "drawing/core/segment_clip.h"
#include "drawing/tests/raster_fixture.h"
#include "platform/testing/sanitizer_build.h"

namespace dlk {
namespace {

using testing::ReadPixel;

// Under the sanitizers the line fuzz target walks arbitrary segments far
// longer; a tenth of them there still covers every size and operation.
constexpr int kRuns = testing::kSanitizerBuild ? 10 : 1;
// The total is split evenly over the five sizes of each format: 20000 segments per size normally,
// 2000 under the sanitizers.
constexpr int kSegmentsPerFormat = 100000 / kRuns;
constexpr std::size_t kGuard = 64;
constexpr std::uint8_t kGuardByte = 0xC3;

// A raster in the middle of a larger block whose guard bytes must never change.
struct GuardedRaster {
    // The block is the image size plus kGuard bytes on each side, all set to kGuardByte; the
    // raster views the middle, so its first byte is block[kGuard].
    GuardedRaster(int w, int h, DibFormat f)
        : block(ImageSize(w, h, f) + 2 * kGuard, kGuardByte), raster(block.data() + kGuard, w, h, f) {}
    bool GuardsIntact() const {
        const std::size_t image = block.size() - 2 * kGuard;
        for (std::size_t i = 0; i < kGuard; ++i)
            if (block[i] != kGuardByte || block[kGuard + image + i] != kGuardByte) return false;
        return true;
    }
    // The bytes that pad each row out to 4 bytes are outside the picture too.
    bool PaddingIntact(std::uint8_t value) const {
        // Bytes that hold pixel bits in one row, rounded up; for example, width 9 at 4 bits gives
        // (36 + 7) / 8 = 5, so with a stride of 8, bytes 5 to 7 of every row are checked.
        const std::size_t used = (static_cast<std::size_t>(raster.Width()) * BitsPerPixel(raster.Format()) + 7) / 8;
        for (int y = 0; y < raster.Height(); ++y)
            for (std::size_t i = used; i < raster.Stride(); ++i)
                if (block[kGuard + y * raster.Stride() + i] != value) return false;
        return true;
    }
    std::vector<std::uint8_t> block;
    DibRaster raster;
};

class RandomCoordinates {
public:
    explicit RandomCoordinates(int side) : side_(side) {}
    // Draws a kind from rng() % 10: six in ten near the surface, two in ten within ±100000, two in
    // ten any 32-bit value. A value equal to kKeep is drawn again, because MoveTo and LineTo would
    // read it as "keep the coordinate".
    std::int32_t Next(std::mt19937& rng) {
        for (;;) {
            std::int64_t v;
            const int kind = static_cast<int>(rng() % 10);
            if (kind < 6) {
                // With side 23 this is rng() % 120 - 48, so -48 to 71, about two sides beyond each
                // edge.
                v = static_cast<std::int64_t>(rng() % static_cast<std::uint32_t>(5 * side_ + 5)) - 2 * side_ - 2;
            } else if (kind < 8) {
                v = static_cast<std::int64_t>(rng() % 200001) - 100000;
            } else {
                v = static_cast<std::int32_t>(rng());  // anywhere in the i32 range
            }
            if (v != DibRaster::kKeep) return static_cast<std::int32_t>(v);
        }
    }

private:
    int side_;
};

// Distance from (px, py) to the infinite line through a and b.
long double DistanceToLine(long double ax, long double ay, long double bx, long double by, long double px,
                           long double py) {
    const long double dx = bx - ax, dy = by - ay;
    const long double length = std::sqrt(dx * dx + dy * dy);
    // When a and b are the same point, the distance is to that point.
    if (length == 0) return std::hypot(px - ax, py - ay);
    // The cross product of the direction and (p - a) divided by the length is the perpendicular
    // distance.
    return std::fabs(dx * (py - ay) - dy * (px - ax)) / length;
}

// Checks one drawn solid segment; returns a description of the first fault.
std::string CheckSegment(const DibRaster& r, std::uint32_t background, std::int32_t x1, std::int32_t y1,
                         std::int32_t x2, std::int32_t y2) {
    // An empty result means the whole segment was rejected, and then nothing may be drawn.
    const auto clipped = ClipSegment(x1, y1, x2, y2, r.Clip());
    std::set<std::pair<int, int>> drawn = testing::PixelsNot(r, background);
    if (!clipped) return drawn.empty() ? "" : "a rejected segment drew pixels";
    // The clipped ends lie inside and within one pixel of the segment as given.
    std::int32_t sx1 = clipped->X1, sy1 = clipped->Y1, sx2 = clipped->X2, sy2 = clipped->Y2;
    if (clipped->XOrder < 0) {
        std::swap(sx1, sx2);
        std::swap(sy1, sy2);
    }
    for (auto [px, py] : {std::pair{sx1, sy1}, std::pair{sx2, sy2}}) {
        if (RegionCode(px, py, r.Clip()) != 0) return "clipped end outside";
        // Each clipped end must lie within one pixel of the infinite line through the unclipped
        // ends.
        if (DistanceToLine(x1, y1, x2, y2, px, py) >= 1.0L) return "clipped end off the line";
    }
    const int sx = sx2 >= sx1 ? 1 : -1;
    const int sy = sy2 >= sy1 ? 1 : -1;
    const int nx = std::abs(sx2 - sx1) + 1;
    const int ny = std::abs(sy2 - sy1) + 1;
    // One pixel per step along the major axis; for example, ends (2,3) and (6,5) give nx 5 and ny
    // 3, so exactly 5 pixels.
    if (static_cast<int>(drawn.size()) != std::max(nx, ny)) return "wrong pixel count";
    if (!drawn.count({sx1, sy1}) || !drawn.count({sx2, sy2})) return "an end point is missing";
    // Each pixel is within half a pixel, across the run direction, of the line
    // through the outer corners of the end pixels.
    const long double ax = sx1 - 0.5L * sx, ay = sy1 - 0.5L * sy, bx = sx2 + 0.5L * sx, by = sy2 + 0.5L * sy;
    // Half a pixel plus 1/65536 per pixel of run length and a tiny margin for long double
    // rounding; a 64-pixel run allows 0.5 + 64/65536.
    const long double tolerance = 0.5L + std::max(nx, ny) / 65536.0L + 1e-9L;
    for (auto [x, y] : drawn) {
        if (RegionCode(x, y, r.Clip()) != 0) return "pixel outside the clip rectangle";
        long double off;
        // The offset is measured across the major axis. The divisor cannot be zero: the outer
        // corners differ by nx, which is at least 1.
        if (nx >= ny) {
            off = std::fabs(y - (ay + (x - ax) * (by - ay) / (bx - ax)));
        } else {
            off = std::fabs(x - (ax + (y - ay) * (bx - ax) / (by - ay)));
        }
        if (off > tolerance) return "pixel off the line";
    }
    return "";
}

class RandomSegments : public ::testing::TestWithParam<DibFormat> {};

TEST_P(RandomSegments, StayInsideTheBufferTheClipAndNearTheLine) {
    const DibFormat format = GetParam();
    // The seed differs per format, so each format gets its own repeatable sequence.
    std::mt19937 rng(20261209u + static_cast<unsigned>(format));
    // 1x1 and single-row or single-column surfaces are included beside ordinary sizes.
    const std::pair<int, int> sizes[] = {{23, 17}, {1, 1}, {1, 9}, {9, 1}, {64, 40}};
    int segment = 0;
    for (auto [w, h] : sizes) {
        GuardedRaster g(w, h, format);
        // Filling with 0x5A and then clearing only the pixels means PaddingIntact at the end
        // requires that neither Clear nor LineTo writes row padding.
        std::fill(g.block.begin() + kGuard, g.block.end() - kGuard, std::uint8_t{0x5A});
        g.raster.Clear(0xFFFFFF);
        // The background is read back rather than computed, so it is in the format's own pixel
        // encoding.
        const std::uint32_t background = ReadPixel(g.raster, 0, 0);
        g.raster.SetPenColor(0x203040);
        // The pen must differ from the background, or drawn pixels could not be told apart.
        ASSERT_NE(g.raster.ColorToPixel(0x203040), background);
        RandomCoordinates coordinates(std::max(w, h));
        const int count = kSegmentsPerFormat / static_cast<int>(std::size(sizes));
        for (int i = 0; i < count; ++i, ++segment) {
            const std::int32_t x1 = coordinates.Next(rng), y1 = coordinates.Next(rng);
            const std::int32_t x2 = coordinates.Next(rng), y2 = coordinates.Next(rng);
            g.raster.MoveTo(x1, y1);
            g.raster.LineTo(x2, y2);
            ASSERT_TRUE(g.GuardsIntact())
                << "segment " << segment << ": " << x1 << "," << y1 << " - " << x2 << "," << y2;
            const std::string fault = CheckSegment(g.raster, background, x1, y1, x2, y2);
            ASSERT_EQ(fault, "") << w << "x" << h << " segment " << segment << ": " << x1 << "," << y1 << " - " << x2
                                 << "," << y2;
            g.raster.Clear(0xFFFFFF);
        }
        EXPECT_TRUE(g.PaddingIntact(0x5A));
    }
}

TEST_P(RandomSegments, WideLinesAndOtherOpsStayInsideTheBuffer) {
    const DibFormat format = GetParam();
    std::mt19937 rng(77u + static_cast<unsigned>(format));
    GuardedRaster g(19, 13, format);
    std::fill(g.block.begin() + kGuard, g.block.end() - kGuard, std::uint8_t{0x5A});
    RandomCoordinates coordinates(19);
    for (int i = 0; i < 20000 / kRuns; ++i) {
        // Width 1 to 3, op 0 to 6, and a style with bit 0 set so it is never zero; only memory
        // bounds are checked here, since dashes and ops change which pixels differ.
        g.raster.SetLineWidth(1 + static_cast<int>(rng() % 3));
        g.raster.SetRasterOp(static_cast<std::uint8_t>(rng() % 7));
        g.raster.SetLineStyle(rng() | 1u);
        g.raster.SetPenColor(rng() & 0xFFFFFF);
        g.raster.MoveTo(coordinates.Next(rng), coordinates.Next(rng));
        g.raster.LineTo(coordinates.Next(rng), coordinates.Next(rng));
        ASSERT_TRUE(g.GuardsIntact()) << i;
    }
    EXPECT_TRUE(g.PaddingIntact(0x5A));
}

// An owner keeping a second picture of the pixels hears exactly the pixels a
// call changed: none missed, and none more, so keeping it costs what is drawn.
TEST_P(RandomSegments, AWatchHearsExactlyThePixelsDrawn) {
    std::mt19937 rng(4242u + static_cast<unsigned>(GetParam()));
    testing::OwnedRaster r(23, 17, GetParam());
    std::set<std::pair<int, int>> heard;
    // Rectangles are half-open, Left to Right by Top to Bottom, and overlapping reports merge in
    // the set.
    r.raster.SetWatch({nullptr, [&](const DibRect& a) {
                           for (int y = a.Top; y < a.Bottom; ++y)
                               for (int x = a.Left; x < a.Right; ++x) heard.insert({x, y});
                       }});
    r.raster.SetPenColor(0x203040);
    const std::uint32_t white = r.raster.ColorToPixel(0xFFFFFF);
    RandomCoordinates coordinates(23);
    for (int i = 0; i < 5000 / kRuns; ++i) {
        r.raster.Clear(0xFFFFFF);
        heard.clear();
        if (i % 8 == 0) {
            // The remainder of a negative value is negative, so left and top fall in -39 to 39,
            // and the fill may be empty or partly off the surface.
            const std::int32_t left = coordinates.Next(rng) % 40, top = coordinates.Next(rng) % 40;
            r.raster.FillRect(
                DibRect{left, top, left + static_cast<int>(rng() % 30), top + static_cast<int>(rng() % 30)}, 0x203040);
        } else {
            r.raster.SetLineWidth(1 + static_cast<int>(rng() % 3));
            r.raster.MoveTo(coordinates.Next(rng), coordinates.Next(rng));
            r.raster.LineTo(coordinates.Next(rng), coordinates.Next(rng));
        }
        // Set equality demands both directions: every changed pixel was reported and no unchanged
        // one was.
        ASSERT_EQ(heard, testing::PixelsNot(r.raster, white)) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(AllFormats, RandomSegments, ::testing::ValuesIn(testing::kAllFormats), testing::FormatName());

}  // namespace
}  // namespace dlk
