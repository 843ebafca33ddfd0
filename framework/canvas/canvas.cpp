#include "framework/canvas/canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QPolygon>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "framework/canvas/canvas_landing.h"
#include "framework/canvas/canvas_painter.h"

namespace dlk {

QColor ToQColor(TColor color) {
    const TColor rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TColor FromQColor(const QColor& color) {
    return RGB(std::uint8_t(color.red()), std::uint8_t(color.green()), std::uint8_t(color.blue()));
}

CanvasPainter::CanvasPainter(TCanvas& canvas) {
    if (!canvas.HandleAllocated()) return;
    canvas.BeforeUse();
    painter_.begin(canvas.image_);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, canvas.Font.Quality != TFontQuality::fqNonAntialiased);
    painter_.translate(canvas.Origin.X, canvas.Origin.Y);
    const TRect c = canvas.ClipBox();  // a clip rectangle may reach past the int range
    const QRect box(c.Left, c.Top, c.Width(), c.Height());
    if (canvas.ClipRegion)
        // Only its part over the image: Qt moves a region by the origin in int.
        painter_.setClipRegion(canvas.ClipRegion->ToQRegion() & box);
    else if (!canvas.ClipRect.IsEmpty())
        painter_.setClipRect(box);
}

QPen ToQPen(const TPen& pen) {
    if (pen.Style == TPenStyle::psClear) return QPen(Qt::NoPen);
    // Width 0 and 1 are both the one-pixel line; with a flat cap Qt leaves the
    // end point out, as the classic LineTo does.
    QPen q(ToQColor(pen.Color), pen.Width <= 1 ? 0 : pen.Width);
    q.setCapStyle(Qt::FlatCap);
    q.setJoinStyle(Qt::MiterJoin);
    switch (pen.Style) {
        case TPenStyle::psDash: q.setStyle(Qt::DashLine); break;
        case TPenStyle::psDot: q.setStyle(Qt::DotLine); break;
        case TPenStyle::psDashDot: q.setStyle(Qt::DashDotLine); break;
        case TPenStyle::psDashDotDot: q.setStyle(Qt::DashDotDotLine); break;
        default: break;
    }
    return q;
}

int TFont::Size() const {
    const int pixels = Height < 0 ? -Height : Height;
    return (pixels * 72 + 48) / 96;
}

void TFont::SetSize(int points) {
    Height = -((points * 96 + 36) / 72);
}

namespace {

// The classic faces the window descriptions name are not installed here. The
// dialog face's stand-in must be as narrow, or texts measured for the fixed
// layouts (labels, 60-pixel list columns, 15-digit IMEIs) are cut off; the
// tab face's is pinned so that no other installed font changes the height
// of a tab strip (13 pixels a line at 11 pixels).
QString InstalledFace(const std::string& name) {
    const QString face = QString::fromStdString(name);
    if (face.compare(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("DejaVu Sans Condensed");
    if (face.compare(QStringLiteral("Verdana"), Qt::CaseInsensitive) == 0) return QStringLiteral("DejaVu Sans");
    return face;
}

}  // namespace

QFont TFont::ToQFont() const {
    QFont f(InstalledFace(Name));
    int pixels = Height < 0 ? -Height : Height;
    if (pixels == 0) pixels = 11;
    f.setPixelSize(pixels);
    f.setBold(Style & fsBold);
    f.setItalic(Style & fsItalic);
    f.setUnderline(Style & fsUnderline);
    f.setStrikeOut(Style & fsStrikeOut);
    if (Quality == TFontQuality::fqNonAntialiased) f.setStyleStrategy(QFont::NoAntialias);
    if (Quality == TFontQuality::fqAntialiased) f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

namespace {

// Texts of one paint share a font; building the Qt font for every one of
// them costs as much as drawing it. The colour plays no part in it. The
// font is never destroyed: a thread's last one would otherwise go after
// the application that resolved it.
const QFont& QtFontOf(const TFont& font) {
    thread_local TFont built;
    thread_local QFont* qt = nullptr;
    if (qt == nullptr || font.Name != built.Name || font.Height != built.Height || font.Style != built.Style ||
        font.Quality != built.Quality) {
        built = font;
        if (qt == nullptr) qt = new QFont();
        *qt = font.ToQFont();
    }
    return *qt;
}

// Fills what lands of (left, top)-(right, bottom).
void FillLanding(QPainter& q, const TCanvas& canvas, std::int64_t left, std::int64_t top, std::int64_t right,
                 std::int64_t bottom, const QColor& color) {
    const QRect area = PaintableArea(canvas, left, top, right, bottom);
    if (!area.isEmpty()) q.fillRect(area, color);
}

}  // namespace

void TCanvas::FillRect(const TRect& r) {
    if (r.IsEmpty() || Brush.Style == TBrushStyle::bsClear) return;
    const QRect area = PaintableArea(*this, r);
    if (area.isEmpty()) return;
    CanvasPainter p(*this);
    if (!p.Active()) return;
    p.Painter().fillRect(area, ToQColor(Brush.Color));
}

void TCanvas::FrameRect(const TRect& r) {
    if (r.IsEmpty() || Brush.Style == TBrushStyle::bsClear) return;
    CanvasPainter p(*this);
    if (!p.Active()) return;
    const QColor c = ToQColor(Brush.Color);
    QPainter& q = p.Painter();
    FillLanding(q, *this, r.Left, r.Top, r.Right, r.Top + 1, c);
    FillLanding(q, *this, r.Left, r.Bottom - 1, r.Right, r.Bottom, c);
    FillLanding(q, *this, r.Left, r.Top, r.Left + 1, r.Bottom, c);
    FillLanding(q, *this, r.Right - 1, r.Top, r.Right, r.Bottom, c);
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    CanvasPainter p(*this);
    if (!p.Active()) return;
    QPainter& q = p.Painter();
    const std::int64_t width = std::int64_t{right} - left;
    const std::int64_t height = std::int64_t{bottom} - top;
    if (Pen.Style == TPenStyle::psClear) {
        // Without a pen the filled area is one pixel smaller to the right and bottom.
        if (Brush.Style != TBrushStyle::bsClear && width > 1 && height > 1)
            FillLanding(q, *this, left, top, right - 1, bottom - 1, ToQColor(Brush.Color));
        return;
    }
    const std::int64_t w = std::max(1, Pen.Width);
    if (Brush.Style != TBrushStyle::bsClear && width > 2 * w && height > 2 * w)
        FillLanding(q, *this, left + w, top + w, right - w, bottom - w, ToQColor(Brush.Color));
    if (Pen.Style == TPenStyle::psSolid) {
        const QColor c = ToQColor(Pen.Color);
        const std::int64_t hw = std::min(w, height);
        const std::int64_t vw = std::min(w, width);
        FillLanding(q, *this, left, top, right, top + hw, c);
        FillLanding(q, *this, left, bottom - hw, right, bottom, c);
        FillLanding(q, *this, left, top, left + vw, bottom, c);
        FillLanding(q, *this, right - vw, top, right, bottom, c);
        return;
    }
    q.setPen(ToQPen(Pen));
    q.setBrush(Qt::NoBrush);
    q.drawRect(QRectF(left, top, qreal(width - 1), qreal(height - 1)));  // in reals: it may pass the int range
}

void TCanvas::LineTo(int x, int y) {
    const TPoint from = pen_pos_;
    pen_pos_ = {x, y};
    if (Pen.Style == TPenStyle::psClear || from == pen_pos_) return;
    if (PlainLine(from, pen_pos_)) return;
    CanvasPainter p(*this);
    if (!p.Active()) return;
    p.Painter().setPen(ToQPen(Pen));
    // Qt rasterises a line the same whichever way it runs, leaving out its
    // right or lower end; a line running left or up must keep its start
    // instead, so it is drawn back to front, one step further back.
    const std::int64_t dx = std::int64_t{x} - from.X;
    const std::int64_t dy = std::int64_t{y} - from.Y;
    const std::int64_t major = std::max(std::abs(dx), std::abs(dy));
    const bool backward = std::abs(dx) >= std::abs(dy) ? dx < 0 : dy < 0;
    if (!backward) {
        p.Painter().drawLine(QPoint(from.X, from.Y), QPoint(x, y));
        return;
    }
    // One step along the major axis (both for a diagonal): exact for straight
    // and diagonal lines, within a pixel for the rest. In reals, since the
    // step back from an end at the int limit leaves the int range.
    const QPointF step(std::abs(dx) == major ? qreal(dx / major) : 0, std::abs(dy) == major ? qreal(dy / major) : 0);
    p.Painter().drawLine(QPointF(x, y) - step, QPointF(from.X, from.Y) - step);
}

void TCanvas::Polygon(const TPoint* points, int count) {
    if (count < 2) return;
    CanvasPainter p(*this);
    if (!p.Active()) return;
    QPolygon poly;
    for (int i = 0; i < count; ++i) poly << QPoint(points[i].X, points[i].Y);
    QPainter& q = p.Painter();
    q.setPen(ToQPen(Pen));
    q.setBrush(Brush.Style == TBrushStyle::bsClear ? QBrush(Qt::NoBrush) : QBrush(ToQColor(Brush.Color)));
    q.drawPolygon(poly, Qt::OddEvenFill);
}

namespace {

// The image pixel under canvas point (x, y); false when there is none, as
// for a point whose image coordinates pass the int range.
bool ImagePixel(const QImage& image, TPoint origin, int x, int y, QPoint& at) {
    const std::int64_t ix = std::int64_t{x} + origin.X;
    const std::int64_t iy = std::int64_t{y} + origin.Y;
    if (ix < 0 || iy < 0 || ix >= image.width() || iy >= image.height()) return false;
    at = QPoint(int(ix), int(iy));
    return true;
}

}  // namespace

TColor TCanvas::Pixel(int x, int y) const {
    QPoint at;
    if (!HandleAllocated() || !ImagePixel(*image_, Origin, x, y, at)) return clNone;
    BeforeUse();
    return FromQColor(QColor(image_->pixel(at)));
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    QPoint at;
    if (!HandleAllocated() || !ImagePixel(*image_, Origin, x, y, at)) return;
    if (!ClipRect.IsEmpty() && !ClipRect.Contains({x, y})) return;
    if (ClipRegion && !ClipRegion->Contains({x, y})) return;
    BeforeUse();
    image_->setPixelColor(at, ToQColor(color));
    Wrote(QRect(at, QSize(1, 1)));
}

namespace {

// Whether text placed at (x, y) may reach what the canvas paints. Turned any
// way, its cell lies within its advance and height of (x, y), and marks and
// slants reach a few heights further. Text far outside is never handed to
// Qt, whose glyph positions wrap round long before the int limits.
bool TextMayLand(const TCanvas& canvas, const QFontMetrics& metrics, int x, int y, const QString& text) {
    const TRect box = canvas.ClipBox();
    const std::int64_t dx = std::max({std::int64_t{box.Left} - x, std::int64_t{x} - box.Right, std::int64_t{0}});
    const std::int64_t dy = std::max({std::int64_t{box.Top} - y, std::int64_t{y} - box.Bottom, std::int64_t{0}});
    constexpr std::int64_t kNear = 1 << 20;  // no text short of a megapixel's reach is measured for this
    if (std::max(dx, dy) < kNear) return true;
    return std::max(dx, dy) < metrics.horizontalAdvance(text) + 8 * std::int64_t{metrics.height()} + 64;
}

// width is the text's advance where the caller has it (TextOut needs it for
// the pen anyway); only an opaque TextOut uses it, so nobody else measures.
void DrawTextAt(TCanvas& canvas, QPainter& q, int x, int y, const QString& text, const TRect* clip, int width) {
    const QFont& font = QtFontOf(canvas.Font);
    q.setFont(font);
    const QFontMetrics metrics(font, canvas.Handle());
    const bool opaque = canvas.Brush.Style != TBrushStyle::bsClear;
    if (clip != nullptr) {
        // Within whatever the painter already clips to (rectangle or region).
        const QRect area = PaintableArea(canvas, *clip);
        q.setClipRect(area, q.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        if (opaque) q.fillRect(area, ToQColor(canvas.Brush.Color));
    }
    if (!TextMayLand(canvas, metrics, x, y, text)) return;
    q.translate(x, y);
    if (canvas.Font.Orientation != 0) q.rotate(-canvas.Font.Orientation / 10.0);
    if (opaque && clip == nullptr && !text.isEmpty())
        q.fillRect(QRect(0, 0, width, metrics.height()), ToQColor(canvas.Brush.Color));
    q.setPen(ToQColor(canvas.Font.Color));
    q.drawText(QPoint(0, metrics.ascent()), text);
}

}  // namespace

void TCanvas::TextOut(int x, int y, const QString& text) {
    const int width = TextExtent(text).cx;
    CanvasPainter p(*this);
    if (p.Active() && !text.isEmpty()) DrawTextAt(*this, p.Painter(), x, y, text, nullptr, width);
    pen_pos_ = {SaturatedInt(std::int64_t{x} + width), y};
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
    TextOut(x, y, QString::fromUtf8(text.data(), qsizetype(text.size())));
}

void TCanvas::TextRect(const TRect& r, int x, int y, const QString& text) {
    if (r.IsEmpty()) return;
    CanvasPainter p(*this);
    if (p.Active()) DrawTextAt(*this, p.Painter(), x, y, text, &r, 0);
}

void TCanvas::TextRect(const TRect& r, int x, int y, std::string_view text) {
    TextRect(r, x, y, QString::fromUtf8(text.data(), qsizetype(text.size())));
}

TSize TCanvas::TextExtent(const QString& text) const {
    if (text.isEmpty()) return {0, 0};
    const QFont& font = QtFontOf(Font);
    if (HandleAllocated()) {
        const QFontMetrics metrics(font, image_);
        return {metrics.horizontalAdvance(text), metrics.height()};
    }
    const QFontMetrics metrics(font);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

TSize TCanvas::TextExtent(std::string_view text) const {
    return TextExtent(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

namespace {

bool SharesMemory(const QImage& a, const QImage& b) {
    const auto start = [](const QImage& image) { return reinterpret_cast<std::uintptr_t>(image.constBits()); };
    return start(a) < start(b) + std::uintptr_t(b.sizeInBytes()) &&
           start(b) < start(a) + std::uintptr_t(a.sizeInBytes());
}

}  // namespace

void TCanvas::Draw(int x, int y, const QImage& picture) {
    CanvasPainter p(*this);
    if (!p.Active() || picture.isNull()) return;
    if (!SharesMemory(picture, *image_)) {
        p.Painter().drawImage(QPoint(x, y), picture);
        return;
    }
    // The image drawn onto itself: Qt would copy its rows in place, over
    // rows it has still to read, so the part that lands is read from a copy.
    const QRect landing =
        PaintableArea(*this, x, y, std::int64_t{x} + picture.width(), std::int64_t{y} + picture.height());
    if (!landing.isEmpty()) p.Painter().drawImage(landing.topLeft(), picture.copy(landing.translated(-x, -y)));
}

void TCanvas::StretchDraw(const TRect& dest, const QImage& picture) {
    if (picture.isNull() || dest.IsEmpty()) return;
    const std::int64_t w = std::int64_t{dest.Right} - dest.Left;
    const std::int64_t h = std::int64_t{dest.Bottom} - dest.Top;
    if (w == picture.width() && h == picture.height()) {
        Draw(dest.Left, dest.Top, picture);  // nothing to stretch; the picture may be the image itself
        return;
    }
    CanvasPainter p(*this);
    if (!p.Active()) return;
    if (AreaAtMost(w, h, std::int64_t{image_->width()} * image_->height())) {
        p.Painter().drawImage(QRect(dest.Left, dest.Top, int(w), int(h)),
                              picture.scaled(int(w), int(h), Qt::IgnoreAspectRatio, Qt::FastTransformation));
        return;
    }
    // Larger than the image: only what lands is stretched.
    const QRect landing = PaintableArea(*this, dest);
    if (landing.isEmpty()) return;
    p.Painter().drawImage(landing.topLeft(), StretchedPart(picture, {dest.Left, w, 0, picture.width(), false},
                                                           {dest.Top, h, 0, picture.height(), false}, landing));
}

namespace {

// The extent a copy from a to b can keep on both sides without an edge
// passing the int range: what lies past it no image holds, and both sides
// must keep one size, or the copy would stretch.
int CommonExtent(int a, int b, int extent) {
    return int(std::clamp<std::int64_t>(extent, std::int64_t{INT_MIN} - std::min(a, b),
                                        std::int64_t{INT_MAX} - std::max(a, b)));
}

}  // namespace

void BitBlt(TCanvas& dest, int x, int y, int w, int h, const TCanvas& source, int sx, int sy, TCopyMode mode) {
    w = CommonExtent(x, sx, w);
    h = CommonExtent(y, sy, h);
    const TCopyMode saved = dest.CopyMode;
    dest.CopyMode = mode;
    dest.CopyRect(Bounds(x, y, w, h), source, Bounds(sx, sy, w, h));
    dest.CopyMode = saved;
}

}  // namespace dlk
