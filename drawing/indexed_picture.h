#pragma once

#include <QImage>
#include <cstdint>
#include <memory>

#include "drawing/core/dib_format.h"
#include "drawing/core/dib_palette.h"
#include "drawing/core/index_mirror.h"
#include "drawing/core/pixel_fill.h"
#include "drawing/painted_area_engine.h"

namespace dlk {

// What the canvas of a 4- or 8-bit indexed surface paints on, since Qt cannot
// paint on indexes: a true-colour image kept the same as the indexes, both
// ways, at a cost that follows what is drawn. Drawing on the indexes reaches
// the image through Show. What a painter paints on the image reaches the
// indexes when the painter ends; writes straight into the image's pixels (the
// canvas's pixel-by-pixel paths) are seen only as a change of the image's
// cache key, and TakeStraightWrites then goes over the whole image.
class IndexedPicture {
public:
    IndexedPicture(const PixelRows& indexes, int width, int height, const LogPalette& palette);
    ~IndexedPicture();
    IndexedPicture(const IndexedPicture&) = delete;
    IndexedPicture& operator=(const IndexedPicture&) = delete;

    QImage& Image();
    void Show(const DibRect& area) { mirror_.Show(area); }
    void TakeStraightWrites();

private:
    class Device;
    class RedirectedImage;

    std::unique_ptr<std::uint32_t[]> pixels_;
    IndexMirror mirror_;
    QImage plain_;  // over the same pixels: where the engine's own painter paints
    PaintedAreaEngine engine_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<RedirectedImage> image_;  // declared last: it goes before what it points to
    qint64 key_ = 0;
};

}  // namespace dlk
