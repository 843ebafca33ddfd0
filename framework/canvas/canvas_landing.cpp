/*
 * Clips requested rectangles to what the canvas may paint, using 64-bit arithmetic, and renders
 * only the visible part of a nearest-pixel stretch. PaintableArea narrows a request to ClipBox
 * before it becomes a QRect. StretchedPart maps each destination pixel back through one
 * StretchAxis per direction, working out the source columns once and copying a whole row when its
 * source row repeats.
 */
#include "framework/canvas/canvas_landing.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace dlk {

QRect PaintableArea(const TCanvas& canvas, std::int64_t left, std::int64_t top, std::int64_t right,
                    std::int64_t bottom) {
    const TRect box = canvas.ClipBox();
    left = std::max<std::int64_t>(left, box.Left);
    top = std::max<std::int64_t>(top, box.Top);
    right = std::min<std::int64_t>(right, box.Right);
    bottom = std::min<std::int64_t>(bottom, box.Bottom);
    if (right <= left || bottom <= top) return {};
    return QRect(int(left), int(top), int(right - left), int(bottom - top));
}

bool AreaAtMost(std::int64_t w, std::int64_t h, std::int64_t limit) {
    // Dividing instead of multiplying w by h avoids overflow: w=5, h=4, limit=20 gives 20/4=5 and
    // 5<=5, so true; h=0 means no area and is always within.
    return h == 0 || w <= limit / h;
}

std::int64_t StretchAxis::SourceOf(std::int64_t d) const {
    // Both extents may pass the int range, and so their product the 64 bits.
    const __int128 twice = 2 * __int128{d - DestStart} + 1;
    // Uses the centre of the pixel. With DestExtent 4 and SourceExtent 2, offsets 0..3 give twice
    // 1, 3, 5, 7, and times 2 over 8 these map to source 0, 0, 1, 1.
    const auto along = static_cast<std::int64_t>(twice * SourceExtent / (2 * __int128{DestExtent}));
    // Mirrored counts from the far end, so along 0 maps to SourceStart+SourceExtent-1.
    return Mirrored ? SourceStart + SourceExtent - 1 - along : SourceStart + along;
}

QImage StretchedPart(const QImage& image, const StretchAxis& x, const StretchAxis& y, const QRect& landing) {
    QImage part(landing.size(), QImage::Format_ARGB32);
    std::vector<std::int64_t> columns(std::size_t(landing.width()));
    for (int i = 0; i < landing.width(); ++i) columns[std::size_t(i)] = x.SourceOf(landing.left() + i);
    std::int64_t previous = -1;
    for (int row = 0; row < landing.height(); ++row) {
        auto* out = reinterpret_cast<QRgb*>(part.scanLine(row));
        const std::int64_t sy = y.SourceOf(landing.top() + row);
        // Stretched up, neighbouring rows come from the same source row.
        if (row > 0 && sy == previous) {
            std::memcpy(out, part.constScanLine(row - 1), std::size_t(landing.width()) * sizeof(QRgb));
            continue;
        }
        previous = sy;
        const bool rowInside = sy >= 0 && sy < image.height();
        for (int i = 0; i < landing.width(); ++i) {
            const std::int64_t sx = columns[std::size_t(i)];
            out[i] = rowInside && sx >= 0 && sx < image.width() ? image.pixel(int(sx), int(sy)) : qRgb(0, 0, 0);
        }
    }
    return part;
}

}  // namespace dlk
