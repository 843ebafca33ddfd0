/*
 * Keeps a true-colour picture in step with the indexes of a 4- or 8-bit surface. The constructor
 * turns each palette entry into its opaque 0xFFRRGGBB form once. Show copies indexes out to the
 * picture, and Take turns painted picture pixels back into indexes. Both first clip the area to
 * the surface.
 */
#include "drawing/core/index_mirror.h"

#include <algorithm>

namespace dlk {
namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

std::uint32_t Shown(const PaletteEntry& e) {
    return kOpaque | (std::uint32_t{e.Red} << 16) | (std::uint32_t{e.Green} << 8) | e.Blue;
}

// 0xFFRRGGBB as the 0x00BBGGRR colour the palette search takes.
std::uint32_t AsColor(std::uint32_t shown) {
    // Example: 0xFF112233 becomes 0x00332211.
    return ((shown & 0xFF) << 16) | (shown & 0xFF00) | ((shown >> 16) & 0xFF);
}

}  // namespace

IndexMirror::IndexMirror(const PixelRows& indexes, int width, int height, const LogPalette& palette,
                         std::uint32_t* picture, std::size_t picture_stride)
    : indexes_(indexes),
      width_(width),
      height_(height),
      nibbles_(indexes.Format == DibFormat::Indexed4),
      picture_(picture),
      picture_stride_(picture_stride),
      palette_(palette),
      usable_(PaletteTableSize(indexes.Format)) {
    // All 256 entries are converted, not only Count, so every index a pixel holds has a colour.
    for (std::size_t i = 0; i < shown_.size(); ++i) shown_[i] = Shown(palette_.Entries[i]);
}

bool IndexMirror::Limit(const DibRect& area, DibRect& inside) const {
    inside = DibRect{std::max(area.Left, 0), std::max(area.Top, 0), std::min(area.Right, width_),
                     std::min(area.Bottom, height_)};
    return inside.Left < inside.Right && inside.Top < inside.Bottom;
}

std::uint32_t IndexMirror::Index(std::uint8_t* row, std::int32_t x) const {
    if (!nibbles_) return row[x];
    // Example: x 5 reads byte 2, low nibble; x 4 reads the high nibble of that byte.
    return (row[x / 2] >> ((x & 1) != 0 ? 0 : 4)) & 0xF;  // the left pixel in the high nibble
}

void IndexMirror::SetIndex(std::uint8_t* row, std::int32_t x, std::uint32_t index) const {
    if (!nibbles_) {
        row[x] = static_cast<std::uint8_t>(index);
        return;
    }
    const int shift = (x & 1) != 0 ? 0 : 4;
    // Only this pixel's nibble is cleared and rewritten; its neighbour is kept.
    row[x / 2] = static_cast<std::uint8_t>((row[x / 2] & ~(0xF << shift)) | ((index & 0xF) << shift));
}

void IndexMirror::Show(const DibRect& area) {
    DibRect r;
    if (!Limit(area, r)) return;
    for (std::int32_t y = r.Top; y < r.Bottom; ++y) {
        std::uint8_t* row = IndexRow(y);
        std::uint32_t* picture = PictureRow(y);
        for (std::int32_t x = r.Left; x < r.Right; ++x) picture[x] = shown_[Index(row, x)];
    }
}

void IndexMirror::Take(const DibRect& area) {
    DibRect r;
    if (!Limit(area, r)) return;
    for (std::int32_t y = r.Top; y < r.Bottom; ++y) {
        std::uint8_t* row = IndexRow(y);
        std::uint32_t* picture = PictureRow(y);
        for (std::int32_t x = r.Left; x < r.Right; ++x) {
            // Alpha is forced on, so a painter's alpha alone never counts as a change against
            // shown_.
            const std::uint32_t shown = picture[x] | kOpaque;
            if (shown == shown_[Index(row, x)]) continue;
            const std::uint32_t nearest = Nearest(shown);
            SetIndex(row, x, nearest);
            // The picture then shows the matched colour, so a later Take finds the pixel
            // unchanged.
            picture[x] = shown_[nearest];
        }
    }
}

std::uint32_t IndexMirror::Nearest(std::uint32_t shown) {
    // The top kRecentBits bits of the product pick the slot; a colour landing on a taken slot
    // replaces it.
    const std::uint32_t slot = (shown * 0x9E3779B1u) >> (32 - kRecentBits);
    if (recent_colour_[slot] == shown) return recent_index_[slot];
    const std::uint32_t nearest = NearestPaletteIndex(palette_, usable_, AsColor(shown));
    recent_colour_[slot] = shown;
    recent_index_[slot] = static_cast<std::uint8_t>(nearest);
    return nearest;
}

}  // namespace dlk
