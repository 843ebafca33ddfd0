/*
 * Writes straight into the canvas's 32-bit image without the painter: one-pixel solid straight or
 * diagonal lines, a raw pointer into a clipped rectangle, and copies of a block of 32-bit pixels.
 * Each path checks for an allocated image in a 32-bit RGB format, calls BeforeUse before touching
 * memory, shifts canvas coordinates by Origin to reach image pixels, and reports the changed area
 * through Wrote. When the fast path cannot serve, PlainLine returns false for the caller to paint,
 * DirectPixels returns null, and DrawPixels wraps the data in a QImage and passes it to Draw.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "framework/canvas/canvas.h"

namespace dlk {

namespace {

bool Is32BitRgb(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// Narrows the steps [first, last) of a walk from start by step (-1, 0 or 1)
// to those inside [low, high).
void KeepStepsWithin(std::int64_t start, int step, int low, int high, std::int64_t& first, std::int64_t& last) {
    if (step == 0) {
        // A zero step never moves, so either every step stays (start inside) or none does.
        if (start < low || start >= high) last = first;
        return;
    }
    const std::int64_t toLow = step * (low - start);  // the steps that reach low and high
    const std::int64_t toHigh = step * (high - start);
    // Example: start 10, step -1, low 0, high 5 gives toLow 10 and toHigh 5, so steps 6..10
    // remain, at positions 4 down to 0.
    first = std::max(first, step > 0 ? toLow : toHigh + 1);
    last = std::min(last, step > 0 ? toHigh : toLow + 1);
}

}  // namespace

// Straight and diagonal one-pixel solid lines are set pixel by pixel: the
// same pixels as the painter's, without the cost of one per line.
bool TCanvas::PlainLine(TPoint from, TPoint to) {
    const std::int64_t dx = std::int64_t{to.X} - from.X;
    const std::int64_t dy = std::int64_t{to.Y} - from.Y;
    const std::int64_t major = std::max(std::abs(dx), std::abs(dy));
    // Only horizontal, vertical or exact 45-degree lines take this path.
    if (Pen.Style != TPenStyle::psSolid || Pen.Width > 1 || (dx != 0 && dy != 0 && std::abs(dx) != std::abs(dy)))
        return false;
    if (!HandleAllocated()) return true;
    if (!Is32BitRgb(image_->format())) return false;
    BeforeUse();
    const QRgb rgb = ToQColor(Pen.Color).rgb();
    const TRect box = ClipBox();
    auto* pixels = reinterpret_cast<QRgb*>(image_->bits());
    const qsizetype stride = image_->bytesPerLine() / 4;
    const int sx = int(dx / major);
    const int sy = int(dy / major);
    // Only the steps inside the clip box are walked: a line may run from one
    // end of the int range to the other.
    std::int64_t first = 0;
    std::int64_t last = major;
    KeepStepsWithin(from.X, sx, box.Left, box.Right, first, last);
    KeepStepsWithin(from.Y, sy, box.Top, box.Bottom, first, last);
    if (first >= last) return true;
    for (std::int64_t k = first; k < last; ++k) {
        const TPoint p{int(from.X + k * sx), int(from.Y + k * sy)};
        if (ClipRegion && !ClipRegion->Contains(p)) continue;
        pixels[(qsizetype{p.Y} + Origin.Y) * stride + p.X + Origin.X] = rgb;
    }
    // The reported rectangle spans the first and last walked steps, including pixels the
    // ClipRegion skipped.
    const std::int64_t x1 = from.X + first * sx, x2 = from.X + (last - 1) * sx;
    const std::int64_t y1 = from.Y + first * sy, y2 = from.Y + (last - 1) * sy;
    Wrote(QRect(int(std::min(x1, x2)) + Origin.X, int(std::min(y1, y2)) + Origin.Y, int(std::abs(x2 - x1)) + 1,
                int(std::abs(y2 - y1)) + 1));
    return true;
}

std::uint32_t* TCanvas::DirectPixels(const TRect& r, int& stride) {
    if (!HandleAllocated() || ClipRegion || !Is32BitRgb(image_->format()) || r.IsEmpty()) return nullptr;
    TRect inside;
    // Only a rectangle lying wholly inside the clip box is handed out; a partial overlap gets
    // null.
    if (!IntersectRect(inside, r, ClipBox()) || inside != r) return nullptr;
    BeforeUse();
    if (watch_.HandedOut) watch_.HandedOut(ImageArea(r));
    stride = int(image_->bytesPerLine() / 4);
    return reinterpret_cast<std::uint32_t*>(image_->scanLine(r.Top + Origin.Y)) + r.Left + Origin.X;
}

void TCanvas::DrawPixels(int x, int y, const std::uint32_t* pixels, int w, int h, int stride) {
    if (!HandleAllocated() || pixels == nullptr || w <= 0 || h <= 0) return;
    if (ClipRegion || !Is32BitRgb(image_->format())) {
        const QImage picture(reinterpret_cast<const uchar*>(pixels), w, h, qsizetype(stride) * 4, QImage::Format_RGB32);
        Draw(x, y, picture);
        return;
    }
    TRect target;
    if (!IntersectRect(target, Bounds(x, y, w, h), ClipBox())) return;
    // How far the clipped target starts inside the source block, used to offset each source row.
    const int sx = target.Left - x;
    const int sy = target.Top - y;
    const std::size_t bytes = std::size_t(target.Width()) * sizeof(std::uint32_t);
    BeforeUse();
    for (int row = 0; row < target.Height(); ++row) {
        const std::uint32_t* in = pixels + std::size_t(sy + row) * std::size_t(stride) + std::size_t(sx);
        auto* out = reinterpret_cast<std::uint32_t*>(image_->scanLine(target.Top + Origin.Y + row));
        std::memcpy(out + target.Left + Origin.X, in, bytes);
    }
    Wrote(ImageArea(target));
}

}  // namespace dlk
