#pragma once

#include <QImage>
#include <cstdint>
#include <memory>

#include "drawing/core/dib_format.h"
#include "drawing/core/dib_palette.h"
#include "drawing/core/dib_raster.h"
#include "drawing/core/index_mirror.h"
#include "drawing/core/pixel_fill.h"
#include "drawing/painted_area_engine.h"
#include "framework/canvas/canvas.h"

namespace dlk {

// What the canvas of a 4- or 8-bit indexed surface paints on, since Qt cannot
// paint on indexes: a true-colour image kept the same as the indexes, both
// ways, at a cost that follows what is drawn. Drawing on the indexes reaches
// the image through the raster's watch. What the canvas paints on the image
// reaches the indexes as each call ends: a painter's area when the painter
// ends, the area a pixel-by-pixel call reports through the canvas's watch;
// an area DirectPixels hands out, as the next call starts.
class IndexedPicture {
public:
    IndexedPicture(const PixelRows& indexes, int width, int height, const LogPalette& palette);
    ~IndexedPicture();
    IndexedPicture(const IndexedPicture&) = delete;
    IndexedPicture& operator=(const IndexedPicture&) = delete;

    QImage& Image();
    DibRaster::Watch RasterWatch();
    TCanvas::Watch CanvasWatch();
    // Takes what was written into the area DirectPixels last handed out.
    void TakeHandedOut();

private:
    class Device;
    class RedirectedImage;
    void Take(const QRect& area);

    std::unique_ptr<std::uint32_t[]> pixels_;
    IndexMirror mirror_;
    QImage plain_;  // over the same pixels: where the engine's own painter paints
    PaintedAreaEngine engine_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<RedirectedImage> image_;  // declared last: it goes before what it points to
    QRect handed_out_;
};

}  // namespace dlk
