#pragma once

#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QTextItem>
#include <memory>

namespace dlk {

// Where a text item's glyphs reach, from their outlines, for glyphs placed
// where no font metric of their text goes (marks stacked on marks). Qt's
// own fallback for engines without text turns the item into outlines and
// fills them through a painter; here that painter's engine only measures.
// The outlines are built afresh each time, which costs tens of
// microseconds a glyph.
class GlyphOutlineBounds {
public:
    GlyphOutlineBounds();
    ~GlyphOutlineBounds();
    GlyphOutlineBounds(const GlyphOutlineBounds&) = delete;
    GlyphOutlineBounds& operator=(const GlyphOutlineBounds&) = delete;

    // In the coordinates `p` is given in, not yet rounded to whole pixels.
    QRectF Of(const QPointF& p, const QTextItem& item);

private:
    class Engine;
    class Device;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Device> device_;
    QPainter painter_;
};

}  // namespace dlk
