#include "framework/canvas/region.h"

#include <QPolygon>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace dlk {

namespace {

// The edges [low, high) cut to the int range of a size, keeping the end
// nearer 0, where the pixels drawn on mostly lie.
void KeepSizeInInt(int& low, int& high) {
    if (std::int64_t{high} - low <= INT_MAX) return;
    if (std::abs(std::int64_t{low}) > std::abs(std::int64_t{high}))
        low = high - INT_MAX;
    else
        high = low + INT_MAX;
}

}  // namespace

TRegion TRegion::FromRect(const TRect& r) {
    if (r.IsEmpty()) return {};
    TRect kept = r;
    KeepSizeInInt(kept.Left, kept.Right);
    KeepSizeInInt(kept.Top, kept.Bottom);
    return TRegion(QRegion(kept.Left, kept.Top, kept.Width(), kept.Height()));
}

TRegion TRegion::FromPolygon(const TPoint* points, int count) {
    if (count < 3) return {};
    QPolygon polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i) polygon << QPoint(points[i].X, points[i].Y);
    return TRegion(QRegion(polygon, Qt::OddEvenFill));
}

}  // namespace dlk
