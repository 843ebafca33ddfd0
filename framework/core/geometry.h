#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

namespace dlk {

// v cut to the int range.
inline int SaturatedInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

// Right and Bottom lie just outside the rectangle: (0, 0, 2, 2) covers four pixels.
// A rectangle may span more than the int range; its width and height then stop
// at INT_MAX, so work wider than int where that matters.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return SaturatedInt(std::int64_t{Right} - Left); }
    int Height() const { return SaturatedInt(std::int64_t{Bottom} - Top); }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Rect(int left, int top, int right, int bottom) {
    return {left, top, right, bottom};
}
// A corner and a size; an edge past the int range stops at its end.
inline TRect Bounds(int left, int top, int width, int height) {
    return {left, top, SaturatedInt(std::int64_t{left} + width), SaturatedInt(std::int64_t{top} + height)};
}
inline TPoint Point(int x, int y) {
    return {x, y};
}

inline void OffsetRect(TRect& r, int dx, int dy) {
    r.Left += dx;
    r.Right += dx;
    r.Top += dy;
    r.Bottom += dy;
}
inline void InflateRect(TRect& r, int dx, int dy) {
    r.Left -= dx;
    r.Right += dx;
    r.Top -= dy;
    r.Bottom += dy;
}
// The common part of a and b; false and an empty rectangle when there is none.
inline bool IntersectRect(TRect& out, const TRect& a, const TRect& b) {
    out = {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
    if (out.IsEmpty()) {
        out = {};
        return false;
    }
    return true;
}

}  // namespace dlk
