/*
 * Tests how colours become pixel values and how a DibRaster starts. ColorToPixel packs a colour
 * whose low byte is red into each true-colour layout, and MakePenPixel repeats one pixel value
 * across the wider fields the plotters write. Further tests check the built-in palettes,
 * ChoosePalette with a short caller palette, and NearestPaletteIndex, which only returns indexes
 * the format can hold. The raster tests cover default pen, brush, style, width and clip, row
 * strides, rejected sizes and formats, and whether colour setters report a change.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "drawing/core/dib_error.h"
#include "drawing/core/pen_pixel.h"
#include "drawing/tests/raster_fixture.h"

namespace dlk {
namespace {

using testing::OwnedRaster;

TEST(ColorToPixel, RedInEveryTrueColourFormat) {
    const LogPalette none;
    // Red (low byte 0xFF) fills bits 10 to 14 in Rgb555 and bits 11 to 15 in Rgb565.
    EXPECT_EQ(ColorToPixel(DibFormat::Rgb555, none, 0x0000FF), 0x7C00u);
    EXPECT_EQ(ColorToPixel(DibFormat::Rgb565, none, 0x0000FF), 0xF800u);
    EXPECT_EQ(ColorToPixel(DibFormat::Rgb24, none, 0x0000FF), 0xFF0000u);
    EXPECT_EQ(ColorToPixel(DibFormat::Rgb32, none, 0x0000FF), 0xFF0000u);
    // Blue and green land in their own fields; the top byte of the colour is dropped.
    EXPECT_EQ(ColorToPixel(DibFormat::Rgb555, none, 0xFF00FF00), 0x03E0u);
    EXPECT_EQ(ColorToPixel(DibFormat::Rgb565, none, 0x00FF0000), 0x001Fu);
    // Red 0x56, green 0x34 and blue 0x12 are reordered so that red is the high byte of the pixel.
    EXPECT_EQ(ColorToPixel(DibFormat::Rgb24, none, 0x80123456), 0x563412u);
}

TEST(PenPixel, ReplicatedForThePlotters) {
    EXPECT_EQ(MakePenPixel(DibFormat::Rgb24, 0xFF0000).Value32, 0x00FF0000u);  // bytes 00 00 FF 00
    const PenPixel p24 = MakePenPixel(DibFormat::Rgb24, 0x123456);
    EXPECT_EQ(p24.Value32, 0x56123456u);  // blue, green, red, blue in memory order
    EXPECT_EQ(std::tie(p24.Blue, p24.Green, p24.Red), std::make_tuple(0x56, 0x34, 0x12));
    // The top byte of a 32-bit pixel is cleared.
    EXPECT_EQ(MakePenPixel(DibFormat::Rgb32, 0xAB123456).Value32, 0x00123456u);
    // The value is masked to 15 bits, so 0xFFFF becomes 0x7FFF, then repeated in both halves.
    EXPECT_EQ(MakePenPixel(DibFormat::Rgb555, 0xFFFF).Value32, 0x7FFF7FFFu);
    EXPECT_EQ(MakePenPixel(DibFormat::Rgb565, 0xF800).Value16, 0xF800u);
    // Only the low byte of the index is kept, repeated in all four bytes; in the next line a 4-bit
    // index fills both nibbles.
    EXPECT_EQ(MakePenPixel(DibFormat::Indexed8, 0x1A5).Value32, 0xA5A5A5A5u);
    EXPECT_EQ(MakePenPixel(DibFormat::Indexed4, 0x3).Value8, 0x33u);
    // Only bit 0 of a 1-bit index counts: 1 sets every bit, and 2 clears them all.
    EXPECT_EQ(MakePenPixel(DibFormat::Indexed1, 1).Value32, 0xFFFFFFFFu);
    EXPECT_EQ(MakePenPixel(DibFormat::Indexed1, 2).Value32, 0u);
}

TEST(BuiltInPalette, FixedEntriesAndAFullColourCube) {
    const LogPalette& mono = BuiltInPalette(DibFormat::Indexed1);
    ASSERT_EQ(mono.Count, 2);
    EXPECT_EQ(mono.Entries[1].Red, 0xFF);
    const LogPalette& sixteen = BuiltInPalette(DibFormat::Indexed4);
    ASSERT_EQ(sixteen.Count, 16);
    EXPECT_EQ(sixteen.Entries[7].Green, 0x80);
    EXPECT_EQ(sixteen.Entries[8].Blue, 0xC0);

    const LogPalette& full = BuiltInPalette(DibFormat::Indexed8);
    ASSERT_EQ(full.Count, 256);
    EXPECT_EQ(full.Version, 0x300);
    auto rgb = [&](int i) {
        const PaletteEntry& e = full.Entries[i];
        // Packs red into the high byte, the reverse of the colour argument's order, to compare
        // with hex literals.
        return (e.Red << 16) | (e.Green << 8) | e.Blue;
    };
    EXPECT_EQ(rgb(7), 0xC0C0C0);
    EXPECT_EQ(rgb(9), 0xA6CAF0);
    EXPECT_EQ(rgb(15), 0x1C1C1C);
    EXPECT_EQ(rgb(24), 0xD60093);
    EXPECT_EQ(rgb(31), 0x990000);
    EXPECT_EQ(rgb(240), 0xD7D7D7);
    EXPECT_EQ(rgb(247), 0xA0A0A4);
    EXPECT_EQ(rgb(248), 0x808080);
    EXPECT_EQ(rgb(255), 0x48F966);
    std::set<int> all;
    for (int i = 0; i < 256; ++i) {
        all.insert(rgb(i));
        EXPECT_EQ(full.Entries[i].Flags, 0);
    }
    // Six levels per channel (0, 0x33 up to 0xFF) give 216 colours, and every one must appear
    // among the 256 entries.
    for (int r = 0; r <= 0xFF; r += 0x33)
        for (int g = 0; g <= 0xFF; g += 0x33)
            for (int b = 0; b <= 0xFF; b += 0x33) EXPECT_TRUE(all.count((r << 16) | (g << 8) | b)) << r << g << b;
}

TEST(ChoosePalette, ShortPaletteKeepsItsCountAndShowsBlackBeyondIt) {
    LogPalette given;
    given.Count = 3;
    given.Entries[0] = {10, 20, 30, 0};
    // Entries past Count get non-zero values, so the checks below show that only Count entries are
    // copied and the rest read as zero.
    std::fill(given.Entries.begin() + 3, given.Entries.end(), PaletteEntry{9, 9, 9, 0});  // stale memory
    const LogPalette p = ChoosePalette(DibFormat::Indexed4, &given);
    EXPECT_EQ(p.Count, 3);
    EXPECT_EQ(p.Entries[0].Red, 10);
    EXPECT_EQ(p.Entries[3].Red, 0);
    EXPECT_EQ(p.Entries[15].Blue, 0);
}

TEST(NearestPaletteIndex, OnlyIndexesTheFormatCanHold) {
    // A 256-colour palette on a 16-colour surface: pure red sits at entry 249,
    // which a 4-bit pixel cannot hold, so the nearest of the first 16 wins.
    OwnedRaster r(4, 4, DibFormat::Indexed4, &BuiltInPalette(DibFormat::Indexed8));
    // The palette has 256 entries, but a 4-bit pixel limits the search to indexes below 16.
    const std::uint32_t red = r.raster.ColorToPixel(0x0000FF);
    EXPECT_LT(red, 16u);
    EXPECT_EQ(red, 1u);  // 800000, the darker red of the first sixteen
    EXPECT_EQ(NearestPaletteIndex(BuiltInPalette(DibFormat::Indexed8), 256, 0x0000FF), 249u);
    // Mid-grey goes to whichever end is nearer.
    EXPECT_EQ(NearestPaletteIndex(BuiltInPalette(DibFormat::Indexed1), 2, 0x808080), 1u);
    EXPECT_EQ(NearestPaletteIndex(BuiltInPalette(DibFormat::Indexed1), 2, 0x7F7F7F), 0u);
}

TEST(NearestPaletteIndex, OnlyTheCallersEntries) {
    // No entry of these is black; the nearest to black is entry 5 (0B0D04).
    LogPalette fifteen;
    fifteen.Count = 15;
    // Red runs 0x40, 0x48 up to 0xB0 with fixed green and blue, and entry 5 is then replaced by
    // the near-black one.
    for (int i = 0; i < 15; ++i) fifteen.Entries[i] = {static_cast<std::uint8_t>(0x40 + 8 * i), 0x60, 0x80, 0};
    fifteen.Entries[5] = {0x0B, 0x0D, 0x04, 0};
    LogPalette one;
    one.Count = 1;
    one.Entries[0] = {0xFF, 0xFF, 0xFF, 0};
    const struct {
        DibFormat format;
        const LogPalette* palette;
        std::uint32_t color;
        std::uint32_t index;
    } rows[] = {
        {DibFormat::Indexed4, &fifteen, 0x000000, 5},  // not the black that fills up the table
        {DibFormat::Indexed8, &fifteen, 0x000000, 5},
        {DibFormat::Indexed8, &one, 0x000000, 0},
    };
    for (const auto& row : rows) {
        OwnedRaster r(4, 1, row.format, row.palette);
        EXPECT_EQ(r.raster.ColorToPixel(row.color), row.index) << static_cast<int>(row.format) << " " << row.color;
    }
}

TEST(DibRasterCreate, StartsWithBlackPenWhiteBrushAndFullClip) {
    OwnedRaster r(300, 20, DibFormat::Rgb24);
    // 300 pixels at 3 bytes is 900, already a multiple of 4, so no padding is added.
    EXPECT_EQ(r.raster.Stride(), 900u);
    EXPECT_EQ(r.raster.PenColor(), 0u);
    EXPECT_EQ(r.raster.BrushColor(), 0xFFFFFFu);
    EXPECT_EQ(r.raster.LineStyle(), 0xFFFFFFFFu);
    EXPECT_EQ(r.raster.LineWidth(), 1);
    EXPECT_EQ(r.raster.RasterOp(), 0);
    // The clip rectangle is inclusive: Right is width - 1 and Bottom is height - 1.
    EXPECT_EQ(r.raster.Clip().Right, 299);
    EXPECT_EQ(r.raster.Clip().Bottom, 19);
    EXPECT_EQ(r.raster.CurrentX(), 0);
    // A palette given to a true-colour format is not used.
    LogPalette given;
    given.Count = 1;
    given.Entries[0] = {1, 2, 3, 0};
    OwnedRaster t(2, 2, DibFormat::Rgb565, &given);
    EXPECT_EQ(t.raster.Palette().Count, 0);
    // Rows round up to 4 bytes: 9 bytes becomes 12, 33 bits (5 bytes) becomes 8, 36 bits (5 bytes)
    // becomes 8, and 6 bytes becomes 8.
    EXPECT_EQ(RowStride(3, DibFormat::Rgb24), 12u);
    EXPECT_EQ(RowStride(33, DibFormat::Indexed1), 8u);
    EXPECT_EQ(RowStride(9, DibFormat::Indexed4), 8u);
    EXPECT_EQ(RowStride(3, DibFormat::Rgb555), 8u);
}

TEST(DibRasterCreate, BlackPenIsBlackWhateverEntryZeroHolds) {
    LogPalette given;
    given.Count = 2;
    given.Entries[0] = {255, 255, 255, 0};
    given.Entries[1] = {0, 0, 0, 0};
    OwnedRaster r(8, 1, DibFormat::Indexed8, &given);
    // The default black pen is looked up by colour, so it lands on entry 1, the black one, not on
    // entry 0.
    EXPECT_EQ(r.raster.Pen().Value8, 1);
    r.raster.MoveTo(0, 0);
    r.raster.LineTo(7, 0);
    EXPECT_EQ(testing::ReadPixel(r.raster, 3, 0), 1u);
}

TEST(DibRasterCreate, RejectsSizesTheEngineCannotWalkAndUnknownFormats) {
    std::vector<std::uint8_t> memory(64);
    EXPECT_THROW(DibRaster(memory.data(), 0, 4, DibFormat::Rgb24), DIB_ERROR);
    EXPECT_THROW(DibRaster(memory.data(), 4, 0, DibFormat::Rgb24), DIB_ERROR);
    // 32768 is rejected in either dimension while 32767 is accepted, as the last line shows.
    EXPECT_THROW(DibRaster(memory.data(), 32768, 1, DibFormat::Indexed1), DIB_ERROR);
    EXPECT_THROW(DibRaster(memory.data(), 1, 32768, DibFormat::Indexed1), DIB_ERROR);
    EXPECT_THROW(DibRaster(memory.data(), 2, 2, static_cast<DibFormat>(7)), DIB_ERROR);
    try {
        DibRaster(memory.data(), 0, 0, DibFormat::Rgb24);
    } catch (const DIB_ERROR& e) {
        EXPECT_STREQ(e.what(), "DIB ERROR :\rCan NOT create DIB ? ? !\rImpossible de crйer une image tampon ? ? !");
    }
    EXPECT_NO_THROW(DibRaster(memory.data(), 32767, 1, DibFormat::Indexed1));
}

TEST(DibRasterColors, UnchangedColourReportsNoChange) {
    OwnedRaster r(2, 2, DibFormat::Rgb24);
    // The pen starts black, so setting black again reports no change; the brush starts white, so
    // the same holds at the first brush call.
    EXPECT_FALSE(r.raster.SetPenColor(0));
    EXPECT_TRUE(r.raster.SetPenColor(0x0000FF));
    EXPECT_EQ(r.raster.Pen().Value32, 0x00FF0000u);
    EXPECT_FALSE(r.raster.SetPenColor(0x0000FF));
    EXPECT_FALSE(r.raster.SetBrushColor(0xFFFFFF));
    EXPECT_TRUE(r.raster.SetBrushColor(0x00FF00));
    EXPECT_EQ(r.raster.BrushColor(), 0x00FF00u);
}

}  // namespace
}  // namespace dlk
