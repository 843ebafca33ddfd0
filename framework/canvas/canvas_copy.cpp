#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "framework/canvas/canvas.h"
#include "framework/canvas/canvas_landing.h"
#include "framework/canvas/canvas_painter.h"

namespace dlk {

namespace {

// The pixels of image from (left, top), w x h of them; those outside the
// image come out black.
QImage CopiedArea(const QImage& image, std::int64_t left, std::int64_t top, int w, int h) {
    QImage block(w, h, QImage::Format_RGB32);
    block.fill(Qt::black);
    const std::int64_t l = std::max<std::int64_t>(left, 0);
    const std::int64_t t = std::max<std::int64_t>(top, 0);
    const std::int64_t r = std::min<std::int64_t>(left + w, image.width());
    const std::int64_t b = std::min<std::int64_t>(top + h, image.height());
    if (r > l && b > t) {
        QPainter q(&block);
        q.setCompositionMode(QPainter::CompositionMode_Source);
        q.drawImage(QPoint(int(l - left), int(t - top)), image, QRect(int(l), int(t), int(r - l), int(b - t)));
    }
    return block;
}

// The source block for the part `landing` of the destination, mirrored and
// stretched as src onto dest asks, in the destination's pixel format. The
// source is read in image pixels (x and y); pixels outside the source image
// come out black.
QImage PrepareBlock(const QImage& image, const StretchAxis& x, const StretchAxis& y, const QRect& landing,
                    std::int64_t destImageArea, QImage::Format format) {
    QImage block;
    if (x.SourceExtent == x.DestExtent && y.SourceExtent == y.DestExtent) {
        // A plain copy: only the source under the landing part is read.
        const std::int64_t left = std::min(x.SourceOf(landing.left()), x.SourceOf(landing.right()));
        const std::int64_t top = std::min(y.SourceOf(landing.top()), y.SourceOf(landing.bottom()));
        block = CopiedArea(image, left, top, landing.width(), landing.height()).mirrored(x.Mirrored, y.Mirrored);
    } else if (AreaAtMost(x.SourceExtent, y.SourceExtent, std::int64_t{image.width()} * image.height()) &&
               AreaAtMost(x.DestExtent, y.DestExtent, destImageArea)) {
        // Stretched within the size of the images: the whole block, as Qt scales it.
        block = CopiedArea(image, x.SourceStart, y.SourceStart, int(x.SourceExtent), int(y.SourceExtent))
                    .mirrored(x.Mirrored, y.Mirrored)
                    .scaled(int(x.DestExtent), int(y.DestExtent), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QRect whole(int(x.DestStart), int(y.DestStart), int(x.DestExtent), int(y.DestExtent));
        if (landing != whole) block = block.copy(landing.translated(-whole.topLeft()));
    } else {
        block = StretchedPart(image, x, y, landing);
    }
    return block.convertToFormat(format);
}

// Bitwise AND, OR or XOR of the block into target at (x, y), over area (in
// image pixels, inside both). Done on the bytes of the common format, which is exact
// for every RGB layout; the unused byte of 32-bit RGB stays 0xFF.
void CombineBytes(QImage& target, const QImage& block, int x, int y, const QRect& area, TCopyMode mode) {
    const int bytesPerPixel = target.depth() / 8;
    const bool fixAlpha = target.format() == QImage::Format_RGB32;
    for (int row = area.top(); row <= area.bottom(); ++row) {
        uchar* out = target.scanLine(row) + area.left() * bytesPerPixel;
        const uchar* in = block.constScanLine(row - y) + (area.left() - x) * bytesPerPixel;
        const int count = area.width() * bytesPerPixel;
        for (int i = 0; i < count; ++i) {
            switch (mode) {
                case TCopyMode::cmSrcAnd: out[i] &= in[i]; break;
                case TCopyMode::cmSrcPaint: out[i] |= in[i]; break;
                default: out[i] ^= in[i]; break;
            }
        }
        if (fixAlpha) {
            auto* pixels = reinterpret_cast<QRgb*>(target.scanLine(row)) + area.left();
            for (int i = 0; i < area.width(); ++i) pixels[i] |= 0xFF000000u;
        }
    }
}

// One direction of a copy from the source edges (a, b) onto the destination
// edges (c, d), in canvas coordinates of each; the source is taken in image
// pixels. Swapped edges on one side only mirror.
StretchAxis CopyAxis(int a, int b, int origin, int c, int d) {
    return {std::min(c, d), std::abs(std::int64_t{d} - c), std::int64_t{std::min(a, b)} + origin,
            std::abs(std::int64_t{b} - a), (b < a) != (d < c)};
}

}  // namespace

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& src) {
    if (!HandleAllocated() || dest.Width() == 0 || dest.Height() == 0) return;
    const QRect landing = PaintableArea(*this, std::min(dest.Left, dest.Right), std::min(dest.Top, dest.Bottom),
                                        std::max(dest.Left, dest.Right), std::max(dest.Top, dest.Bottom));
    if (landing.isEmpty()) return;
    if (CopyMode == TCopyMode::cmBlackness || CopyMode == TCopyMode::cmWhiteness) {
        CanvasPainter p(*this);
        p.Painter().fillRect(landing, CopyMode == TCopyMode::cmBlackness ? Qt::black : Qt::white);
        return;
    }
    if (!source.HandleAllocated() || src.Width() == 0 || src.Height() == 0) return;
    source.BeforeUse();
    const QImage block =
        PrepareBlock(*source.Handle(), CopyAxis(src.Left, src.Right, source.Origin.X, dest.Left, dest.Right),
                     CopyAxis(src.Top, src.Bottom, source.Origin.Y, dest.Top, dest.Bottom), landing,
                     std::int64_t{image_->width()} * image_->height(), image_->format());
    if (CopyMode == TCopyMode::cmSrcCopy || image_->depth() < 8 || image_->hasAlphaChannel()) {
        CanvasPainter p(*this);
        QPainter& q = p.Painter();
        switch (CopyMode) {
            case TCopyMode::cmSrcAnd: q.setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
            case TCopyMode::cmSrcPaint: q.setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
            case TCopyMode::cmSrcInvert: q.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
            default: q.setCompositionMode(QPainter::CompositionMode_Source); break;
        }
        q.drawImage(landing.topLeft(), block);
        return;
    }
    // The landing part lies inside the image and the clip rectangle already.
    const QRect limit = landing.translated(Origin.X, Origin.Y);
    const int x = limit.left();
    const int y = limit.top();
    // The region is cut to the landing part before it is moved by the origin,
    // so no part of it far off the image leaves the int range.
    QRegion allowed(landing);
    if (ClipRegion) allowed &= ClipRegion->ToQRegion();
    allowed.translate(Origin.X, Origin.Y);
    BeforeUse();
    for (const QRect& area : allowed) CombineBytes(*image_, block, x, y, area, CopyMode);
    Wrote(allowed.boundingRect());
}

}  // namespace dlk
