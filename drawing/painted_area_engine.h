#pragma once

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRect>
#include <functional>

#include "drawing/glyph_outline_bounds.h"

namespace dlk {

// A paint engine that paints on `target` through a painter of Qt's own and
// adds up, in image pixels, the area each call could have changed; when the
// painter ends, `painted` hears the whole of it. For an image whose every
// change must be carried elsewhere without looking at all its pixels. The
// area errs on the large side: a pixel outside it was not painted.
class PaintedAreaEngine : public QPaintEngine {
public:
    PaintedAreaEngine(QImage* target, std::function<void(const QRect&)> painted);

    bool begin(QPaintDevice* device) override;
    bool end() override;
    void updateState(const QPaintEngineState& state) override;
    Type type() const override { return User; }

    void drawRects(const QRect* rects, int count) override;
    void drawRects(const QRectF* rects, int count) override;
    void drawLines(const QLine* lines, int count) override;
    void drawLines(const QLineF* lines, int count) override;
    void drawEllipse(const QRectF& r) override;
    void drawEllipse(const QRect& r) override;
    void drawPath(const QPainterPath& path) override;
    void drawPoints(const QPointF* points, int count) override;
    void drawPoints(const QPoint* points, int count) override;
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& source) override;
    void drawTiledPixmap(const QRectF& r, const QPixmap& pixmap, const QPointF& offset) override;
    void drawImage(const QRectF& r, const QImage& image, const QRectF& source, Qt::ImageConversionFlags flags) override;
    void drawTextItem(const QPointF& p, const QTextItem& item) override;

private:
    // `logical` in the painter's coordinates; `stroked`: the pen draws around it.
    void Add(const QRectF& logical, bool stroked);

    QImage* target_;
    std::function<void(const QRect&)> painted_;
    QPainter painter_;
    GlyphOutlineBounds outlines_;
    QRect area_;
};

}  // namespace dlk
