#include "drawing/dib_surface.h"

#include <cstdlib>

#include "drawing/indexed_picture.h"

namespace dlk {
namespace {

QImage::Format SharedImageFormat(DibFormat format) {
    switch (format) {
        case DibFormat::Indexed1: return QImage::Format_Mono;
        case DibFormat::Rgb555: return QImage::Format_RGB555;
        case DibFormat::Rgb565: return QImage::Format_RGB16;
        case DibFormat::Rgb24: return QImage::Format_BGR888;
        case DibFormat::Rgb32: return QImage::Format_RGB32;
        default: return QImage::Format_RGB32;  // indexed 4 and 8 paint on a picture of their own
    }
}

QRgb EntryRgb(const PaletteEntry& e) {
    return qRgb(e.Red, e.Green, e.Blue);
}

}  // namespace

TDibSurface::PixelMemory TDibSurface::AllocatePixels(std::uint16_t width, std::uint16_t height, DibFormat format) {
    if (!IsValidDibShape(width, height, format)) throw DIB_ERROR(kDibCreateErrorText);
    // Zeroed, as a fresh system bitmap is; calloc gets large blocks as untouched
    // zero pages, so a big surface costs no time until it is drawn on.
    auto* bytes = static_cast<std::uint8_t*>(std::calloc(ImageSize(width, height, format), 1));
    if (bytes == nullptr) throw DIB_ERROR(kDibCreateErrorText);
    return PixelMemory(bytes);
}

TDibSurface::TDibSurface(std::uint16_t width, std::uint16_t height, DibFormat format, const LogPalette* palette)
    : memory_(AllocatePixels(width, height, format)), raster_(memory_.get(), width, height, format, palette) {
    CreateSurface();
    // Pen black, brush white, as the canvas starts; the raster agrees already.
    canvas_.Brush.Color = raster_.BrushColor();
    raster_.SetWideLine([this](std::int32_t w, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
        canvas_.Pen.Width = w;
        canvas_.MoveTo(x1, y1);
        canvas_.LineTo(x2, y2);
    });
}

// The Qt image the canvas paints on: over the pixel memory itself, or for the
// indexed formats Qt cannot paint on, a true-colour picture kept the same as it.
void TDibSurface::CreateSurface() {
    const int width = raster_.Width();
    const int height = raster_.Height();
    if (raster_.Format() == DibFormat::Indexed4 || raster_.Format() == DibFormat::Indexed8) {
        indexed_ = std::make_unique<IndexedPicture>(raster_.Rows(), width, height, raster_.Palette());
        raster_.SetWatch(indexed_->RasterWatch());
        canvas_.SetWatch(indexed_->CanvasWatch());
        canvas_.SetImage(&indexed_->Image());
        return;
    }
    image_ = QImage(memory_.get(), width, height, static_cast<qsizetype>(raster_.Stride()),
                    SharedImageFormat(raster_.Format()));
    if (raster_.Format() == DibFormat::Indexed1) {
        const LogPalette& p = raster_.Palette();
        image_.setColorTable({EntryRgb(p.Entries[0]), EntryRgb(p.Entries[1])});
    }
    if (image_.isNull()) throw DIB_ERROR(kDibCreateErrorText);
    canvas_.SetImage(&image_);
}

TDibSurface::~TDibSurface() {
    // The canvas lets go of the image before the memory under it goes.
    canvas_.SetImage(nullptr);
}

const QImage& TDibSurface::Image() {
    if (indexed_ == nullptr) return image_;
    indexed_->TakeHandedOut();
    return indexed_->Image();
}

void TDibSurface::Clear() {
    canvas_.Brush.Color = raster_.BrushColor();
    raster_.Clear(ColorToRGB(raster_.BrushColor()));
}

void TDibSurface::FillRect(const TRect& r) {
    if (canvas_.Brush.Style == TBrushStyle::bsClear) return;
    raster_.FillRect(DibRect{r.Left, r.Top, r.Right, r.Bottom}, ColorToRGB(canvas_.Brush.Color));
}

void TDibSurface::SetPenColor(TColor color) {
    if (raster_.SetPenColor(color)) canvas_.Pen.Color = color;
}

void TDibSurface::SetBrushColor(TColor color) {
    if (raster_.SetBrushColor(color)) canvas_.Brush.Color = color;
}

void TDibSurface::LineTo(std::int32_t x, std::int32_t y) {
    raster_.LineTo(x, y);
}

}  // namespace dlk
