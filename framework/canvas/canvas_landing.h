#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>

#include "framework/canvas/canvas.h"

namespace dlk {

// A call may name any int coordinates, so sizes are taken wider than int and
// only the part of a call that lands on the image is worked on: a rectangle
// past the int range is clipped, never wrapped, and a stretch far larger than
// the image costs what its visible part costs.

// The rectangle (left, top)-(right, bottom) limited to what the canvas may
// paint (the image within the clip rectangle), in canvas coordinates; empty
// when nothing is left.
QRect PaintableArea(const TCanvas& canvas, std::int64_t left, std::int64_t top, std::int64_t right,
                    std::int64_t bottom);
inline QRect PaintableArea(const TCanvas& canvas, const TRect& r) {
    return PaintableArea(canvas, r.Left, r.Top, r.Right, r.Bottom);
}

// w x h is at most limit (all of them 0 or more), however large w and h.
bool AreaAtMost(std::int64_t w, std::int64_t h, std::int64_t limit);

// One direction of a stretch: DestExtent pixels from DestStart take the
// SourceExtent pixels from SourceStart, backwards when Mirrored.
struct StretchAxis {
    std::int64_t DestStart;
    std::int64_t DestExtent;
    std::int64_t SourceStart;
    std::int64_t SourceExtent;
    bool Mirrored;
    // The source pixel under the centre of destination pixel d.
    std::int64_t SourceOf(std::int64_t d) const;
};

// The part `landing` of image stretched as x and y say (source in image
// pixels, destination in landing's coordinates), nearest pixel; what comes
// from outside the image is black.
QImage StretchedPart(const QImage& image, const StretchAxis& x, const StretchAxis& y, const QRect& landing);

}  // namespace dlk
