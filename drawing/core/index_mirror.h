#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "drawing/core/dib_format.h"
#include "drawing/core/dib_palette.h"
#include "drawing/core/pixel_fill.h"

namespace dlk {

// A true-colour picture (0xFFRRGGBB a pixel) kept beside the pixel memory of a
// 4- or 8-bit indexed surface, for painters that cannot paint on indexes.
// Each call carries one area across, at a cost that follows the area.
class IndexMirror {
public:
    // `picture` holds height rows of `picture_stride` values; both it and the
    // indexes outlive the mirror.
    IndexMirror(const PixelRows& indexes, int width, int height, const LogPalette& palette, std::uint32_t* picture,
                std::size_t picture_stride);

    // The picture shows the colours of the indexes in `area`.
    void Show(const DibRect& area);
    // A picture pixel in `area` that no longer shows its index's colour was
    // painted: its index becomes the nearest palette entry, and the picture
    // shows that entry, as the surface would after drawing the index.
    void Take(const DibRect& area);

private:
    std::uint8_t* IndexRow(std::int32_t y) const { return indexes_.TopRow + std::ptrdiff_t{y} * indexes_.RowStep; }
    std::uint32_t* PictureRow(std::int32_t y) const { return picture_ + static_cast<std::size_t>(y) * picture_stride_; }
    std::uint32_t Index(std::uint8_t* row, std::int32_t x) const;
    void SetIndex(std::uint8_t* row, std::int32_t x, std::uint32_t index) const;
    std::uint32_t Nearest(std::uint32_t shown);
    bool Limit(const DibRect& area, DibRect& inside) const;

    PixelRows indexes_;
    int width_;
    int height_;
    bool nibbles_;
    std::uint32_t* picture_;
    std::size_t picture_stride_;
    LogPalette palette_;
    int usable_;
    std::array<std::uint32_t, 256> shown_{};  // each entry as the picture holds it

    // Painted text brings a handful of blended colours again and again; each
    // costs a search of the whole palette the first time only.
    static constexpr int kRecentBits = 9;
    std::array<std::uint32_t, 1u << kRecentBits> recent_colour_{};  // 0: empty, as every shown colour is opaque
    std::array<std::uint8_t, 1u << kRecentBits> recent_index_{};
};

}  // namespace dlk
