#include "drawing/painted_area_engine.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace dlk {
namespace {

template <typename Point>
QRectF PointBounds(const Point* points, int count) {
    QPolygonF polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i) polygon << QPointF(points[i]);
    return polygon.boundingRect();
}

template <typename Line>
QRectF LineBounds(const Line* lines, int count) {
    QRectF r;
    for (int i = 0; i < count; ++i) r |= QRectF(QPointF(lines[i].p1()), QPointF(lines[i].p2())).normalized();
    return r;
}

template <typename Point>
void DrawPolygon(QPainter& painter, const Point* points, int count, QPaintEngine::PolygonDrawMode mode) {
    switch (mode) {
        case QPaintEngine::PolylineMode: painter.drawPolyline(points, count); break;
        case QPaintEngine::ConvexMode: painter.drawConvexPolygon(points, count); break;
        case QPaintEngine::WindingMode: painter.drawPolygon(points, count, Qt::WindingFill); break;
        default: painter.drawPolygon(points, count, Qt::OddEvenFill); break;
    }
}

}  // namespace

PaintedAreaEngine::PaintedAreaEngine(QImage* target, std::function<void(const QRect&)> painted)
    : QPaintEngine(AllFeatures), target_(target), painted_(std::move(painted)) {}

bool PaintedAreaEngine::begin(QPaintDevice*) {
    area_ = QRect();
    return painter_.begin(target_);
}

bool PaintedAreaEngine::end() {
    const bool ended = painter_.end();
    if (!area_.isEmpty() && painted_) painted_(area_);
    area_ = QRect();
    return ended;
}

// The outer painter's state, passed on as it changes. The transform goes
// first: a clip comes in the coordinates of the transform sent with it.
void PaintedAreaEngine::updateState(const QPaintEngineState& state) {
    const DirtyFlags dirty = state.state();
    if (dirty & DirtyTransform) painter_.setTransform(state.transform());
    if (dirty & DirtyPen) painter_.setPen(state.pen());
    if (dirty & DirtyBrush) painter_.setBrush(state.brush());
    if (dirty & DirtyBrushOrigin) painter_.setBrushOrigin(state.brushOrigin());
    if (dirty & DirtyBackground) painter_.setBackground(state.backgroundBrush());
    if (dirty & DirtyBackgroundMode) painter_.setBackgroundMode(state.backgroundMode());
    if (dirty & DirtyFont) painter_.setFont(state.font());
    if (dirty & DirtyHints) {
        painter_.setRenderHints(painter_.renderHints(), false);
        painter_.setRenderHints(state.renderHints(), true);
    }
    if (dirty & DirtyCompositionMode) painter_.setCompositionMode(state.compositionMode());
    if (dirty & DirtyOpacity) painter_.setOpacity(state.opacity());
    if (dirty & DirtyClipRegion) painter_.setClipRegion(state.clipRegion(), state.clipOperation());
    if (dirty & DirtyClipPath) painter_.setClipPath(state.clipPath(), state.clipOperation());
    if (dirty & DirtyClipEnabled) painter_.setClipping(state.isClipEnabled());
}

void PaintedAreaEngine::Add(const QRectF& logical, bool stroked) {
    QRectF r = logical.normalized();
    const QPen& pen = painter_.pen();
    if (stroked && pen.style() != Qt::NoPen) {
        // A mitre cut at the limit runs that many pen widths along the edge
        // from where it leaves the line, half a width off the corner; caps
        // reach less far. A cosmetic pen of width 0 is one pixel.
        const qreal reach =
            std::max<qreal>(pen.widthF(), 1.0) * std::hypot(std::max<qreal>(pen.miterLimit(), 1.0), 0.5);
        r.adjust(-reach, -reach, reach, reach);
    }
    // One pixel more for rounding and for the blended edge. Limited to the
    // image before it becomes whole pixels: coordinates may lie anywhere.
    QRectF device = painter_.transform().mapRect(r).adjusted(-1, -1, 1, 1) & QRectF(target_->rect());
    if (painter_.hasClipping())
        device &= painter_.transform().mapRect(painter_.clipBoundingRect()).adjusted(-1, -1, 1, 1);
    if (!device.isEmpty()) area_ |= device.toAlignedRect();
}

void PaintedAreaEngine::drawRects(const QRect* rects, int count) {
    for (int i = 0; i < count; ++i) Add(QRectF(rects[i]), true);
    painter_.drawRects(rects, count);
}

void PaintedAreaEngine::drawRects(const QRectF* rects, int count) {
    for (int i = 0; i < count; ++i) Add(rects[i], true);
    painter_.drawRects(rects, count);
}

void PaintedAreaEngine::drawLines(const QLine* lines, int count) {
    Add(LineBounds(lines, count), true);
    painter_.drawLines(lines, count);
}

void PaintedAreaEngine::drawLines(const QLineF* lines, int count) {
    Add(LineBounds(lines, count), true);
    painter_.drawLines(lines, count);
}

void PaintedAreaEngine::drawEllipse(const QRectF& r) {
    Add(r, true);
    painter_.drawEllipse(r);
}

void PaintedAreaEngine::drawEllipse(const QRect& r) {
    Add(QRectF(r), true);
    painter_.drawEllipse(r);
}

void PaintedAreaEngine::drawPath(const QPainterPath& path) {
    Add(path.controlPointRect(), true);
    painter_.drawPath(path);
}

void PaintedAreaEngine::drawPoints(const QPointF* points, int count) {
    Add(PointBounds(points, count), true);
    painter_.drawPoints(points, count);
}

void PaintedAreaEngine::drawPoints(const QPoint* points, int count) {
    Add(PointBounds(points, count), true);
    painter_.drawPoints(points, count);
}

void PaintedAreaEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) {
    Add(PointBounds(points, count), true);
    DrawPolygon(painter_, points, count, mode);
}

void PaintedAreaEngine::drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) {
    Add(PointBounds(points, count), true);
    DrawPolygon(painter_, points, count, mode);
}

void PaintedAreaEngine::drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& source) {
    Add(r, false);
    painter_.drawPixmap(r, pixmap, source);
}

void PaintedAreaEngine::drawTiledPixmap(const QRectF& r, const QPixmap& pixmap, const QPointF& offset) {
    Add(r, false);
    painter_.drawTiledPixmap(r, pixmap, offset);
}

void PaintedAreaEngine::drawImage(const QRectF& r, const QImage& image, const QRectF& source,
                                  Qt::ImageConversionFlags flags) {
    Add(r, false);
    painter_.drawImage(r, image, source, flags);
}

// The item goes to Qt's own engine as the caller's painter laid it out, so
// it is drawn once, its underline and strike-out left to that painter. Its
// glyphs reach past the advance and the line (italics, accents) as far as
// the font's box of the same text does. Marks may be stacked further off,
// and a piece without an advance of its own (marks from another font) sits
// on glyphs before it: those are measured by their outlines instead.
void PaintedAreaEngine::drawTextItem(const QPointF& p, const QTextItem& item) {
    const QString text = item.text();
    const QRectF advance(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
    const bool placed_off =
        item.width() <= 0 || std::any_of(text.begin(), text.end(), [](QChar c) { return c.isMark(); });
    const QRectF glyphs =
        placed_off ? outlines_.Of(p, item) : QFontMetricsF(item.font(), target_).boundingRect(text).translated(p);
    Add(advance | glyphs, false);
    painter_.paintEngine()->drawTextItem(p, item);
}

}  // namespace dlk
