/*
 * Measures how far a text item's glyphs reach by letting Qt's base drawTextItem turn the item into
 * outlines and paint them on a private device. That device's engine paints nothing and only unions
 * the areas it is handed. The engine tracks the painter's transform, so each path or image
 * rectangle is mapped into the caller's coordinates. Of begins the painter on the device on first
 * use and leaves it active for later calls.
 */
#include "drawing/glyph_outline_bounds.h"

#include <QPaintEngine>
#include <QPainterPath>

namespace dlk {

class GlyphOutlineBounds::Engine : public QPaintEngine {
public:
    Engine() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState& state) override {
        // Only the transform matters here; every other state change is dropped, since nothing is
        // drawn.
        if (state.state() & DirtyTransform) transform_ = state.transform();
    }
    // Outlines come as paths; colour glyphs as images.
    void drawPath(const QPainterPath& path) override { bounds_ |= transform_.mapRect(path.controlPointRect()); }
    void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
        bounds_ |= transform_.mapRect(r);
    }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { bounds_ |= transform_.mapRect(r); }

    QRectF Measure(const QPointF& p, const QTextItem& item) {
        // Reset for each item, so each call reports only that item's glyphs.
        bounds_ = QRectF();
        QPaintEngine::drawTextItem(p, item);
        return bounds_;
    }

private:
    QTransform transform_;
    QRectF bounds_;
};

// Nothing is painted on it; a painter only needs it to begin.
class GlyphOutlineBounds::Device : public QPaintDevice {
public:
    explicit Device(Engine* engine) : engine_(engine) {}
    QPaintEngine* paintEngine() const override { return engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmDepth: return 32;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY: return 96;
            case PdmDevicePixelRatio: return 1;
            case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
            default: return 1;
        }
    }

private:
    Engine* engine_;
};

GlyphOutlineBounds::GlyphOutlineBounds()
    : engine_(std::make_unique<Engine>()), device_(std::make_unique<Device>(engine_.get())) {}

GlyphOutlineBounds::~GlyphOutlineBounds() = default;

QRectF GlyphOutlineBounds::Of(const QPointF& p, const QTextItem& item) {
    // Begun only once; the painter stays active, so the transform it last sent stays in the
    // engine.
    if (!painter_.isActive()) painter_.begin(device_.get());
    return engine_->Measure(p, item);
}

}  // namespace dlk
