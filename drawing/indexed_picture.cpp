#include "drawing/indexed_picture.h"

#include "drawing/core/dib_error.h"

namespace dlk {

// The image the canvas holds. Painters on it are sent to the device, whose
// engine paints on the plain image over the same pixels and notes the area;
// the image itself, and so its cache key, is left alone by them.
class IndexedPicture::RedirectedImage : public QImage {
public:
    RedirectedImage(std::uint32_t* pixels, int width, int height, QPaintDevice* device)
        : QImage(reinterpret_cast<uchar*>(pixels), width, height, qsizetype{width} * 4, QImage::Format_RGB32),
          device_(device) {}
    int MetricOf(PaintDeviceMetric metric) const { return QImage::metric(metric); }

protected:
    QPaintDevice* redirected(QPoint* offset) const override {
        if (offset != nullptr) *offset = QPoint();
        return device_;
    }

private:
    QPaintDevice* device_;
};

// Measures as the image does, so fonts come out the same size, and paints
// through the engine.
class IndexedPicture::Device : public QPaintDevice {
public:
    explicit Device(PaintedAreaEngine* engine) : engine_(engine) {}
    void SetImage(const RedirectedImage* image) { image_ = image; }
    QPaintEngine* paintEngine() const override { return engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override { return image_->MetricOf(metric); }

private:
    PaintedAreaEngine* engine_;
    const RedirectedImage* image_ = nullptr;
};

namespace {

std::uint32_t* AllocatePicture(int width, int height) {
    auto* pixels = new (std::nothrow) std::uint32_t[static_cast<std::size_t>(width) * static_cast<std::size_t>(height)];
    if (pixels == nullptr) throw DIB_ERROR(kDibCreateErrorText);
    return pixels;
}

}  // namespace

IndexedPicture::IndexedPicture(const PixelRows& indexes, int width, int height, const LogPalette& palette)
    : pixels_(AllocatePicture(width, height)),
      mirror_(indexes, width, height, palette, pixels_.get(), static_cast<std::size_t>(width)),
      plain_(reinterpret_cast<uchar*>(pixels_.get()), width, height, qsizetype{width} * 4, QImage::Format_RGB32),
      engine_(&plain_, [this](const QRect& area) { Take(area); }),
      device_(std::make_unique<Device>(&engine_)),
      image_(std::make_unique<RedirectedImage>(pixels_.get(), width, height, device_.get())) {
    if (plain_.isNull() || image_->isNull()) throw DIB_ERROR(kDibCreateErrorText);
    device_->SetImage(image_.get());
    mirror_.Show(DibRect{0, 0, width, height});
}

IndexedPicture::~IndexedPicture() = default;

QImage& IndexedPicture::Image() {
    return *image_;
}

DibRaster::Watch IndexedPicture::RasterWatch() {
    return {[this] { TakeHandedOut(); }, [this](const DibRect& area) { mirror_.Show(area); }};
}

TCanvas::Watch IndexedPicture::CanvasWatch() {
    return {[this] { TakeHandedOut(); }, [this](const QRect& area) { Take(area); },
            [this](const QRect& area) { handed_out_ = area; }};
}

void IndexedPicture::TakeHandedOut() {
    if (handed_out_.isEmpty()) return;
    Take(handed_out_);
    handed_out_ = QRect();
}

void IndexedPicture::Take(const QRect& area) {
    mirror_.Take(DibRect{area.left(), area.top(), area.right() + 1, area.bottom() + 1});
}

}  // namespace dlk
