// The poop brush's two built-in sprites, painted with QPainter shapes only (no fonts, no files),
// so they work headless and come out the same on every run.
#include "core/default_sprites.h"

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstring>

namespace kb {
namespace {

// Colours for one poop. Everything else (shape, face) is shared by both sprites.
struct PoopPalette {
    QColor light;      // top of each tier
    QColor mid;        // middle of each tier
    QColor dark;       // bottom of each tier
    QColor seam;       // line where one tier sits on the one below
    QColor outline;    // outer contour
    QColor highlight;  // glossy streak on each tier
};

// The three stacked tiers plus the curled tip, in a 100 x 100 design box, bottom to top.
struct PoopShape {
    QPainterPath tiers[3];
    QPainterPath tip;
    QPainterPath silhouette;
};

QPainterPath roundedTier(double x0, double y0, double x1, double y1) {
    QPainterPath p;
    const double h = y1 - y0;
    p.addRoundedRect(QRectF(x0, y0, x1 - x0, h), h * 0.5, h * 0.5);
    return p;
}

PoopShape poopShape() {
    PoopShape s;
    s.tiers[0] = roundedTier(6, 60, 94, 94);
    s.tiers[1] = roundedTier(16, 38, 84, 68);
    s.tiers[2] = roundedTier(27, 20, 73, 46);
    // A soft swirl rising from the top tier and leaning to the right.
    QPainterPath tip;
    tip.moveTo(35, 28);
    tip.cubicTo(36, 17, 48, 16, 54, 12);
    tip.cubicTo(58, 9, 59, 5, 58, 3);
    tip.cubicTo(66, 6, 70, 14, 67, 22);
    tip.cubicTo(66, 26, 64, 28, 62, 29);
    tip.closeSubpath();
    s.tip = tip;
    s.silhouette = s.tiers[0].united(s.tiers[1]).united(s.tiers[2]).united(tip).simplified();
    return s;
}

void fillPiece(QPainter& p, const QPainterPath& piece, const PoopPalette& pal) {
    const QRectF r = piece.boundingRect();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, pal.light);
    g.setColorAt(0.55, pal.mid);
    g.setColorAt(1.0, pal.dark);
    p.setPen(QPen(pal.seam, 2.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(piece);
}

void highlightPiece(QPainter& p, const QRectF& r, const PoopPalette& pal) {
    // A short glossy streak near the upper left of a tier.
    QColor c = pal.highlight;
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    const double w = r.width() * 0.2, h = r.height() * 0.18;
    p.drawRoundedRect(QRectF(r.left() + r.height() * 0.42, r.top() + r.height() * 0.16, w, h),
                      h * 0.5, h * 0.5);
    p.drawEllipse(
        QRectF(r.left() + r.height() * 0.42 + w + h * 0.6, r.top() + r.height() * 0.16, h, h));
}

void drawFace(QPainter& p) {
    const QColor ink(52, 26, 10);
    // Rosy cheeks.
    for (double cx : {25.0, 75.0}) {
        QRadialGradient g(QPointF(cx, 71), 8);
        g.setColorAt(0.0, QColor(255, 120, 140, 190));
        g.setColorAt(0.6, QColor(255, 120, 140, 110));
        g.setColorAt(1.0, QColor(255, 120, 140, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QPointF(cx, 71), 8, 6);
    }
    // Eyes: big dark ovals with two white glints each.
    for (double cx : {38.0, 62.0}) {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(QPointF(cx, 56), 6.2, 7.8);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(cx - 1.8, 52.8), 2.6, 2.8);
        p.drawEllipse(QPointF(cx + 2.4, 59.4), 1.2, 1.2);
    }
    // An open smile with a little tongue.
    QPainterPath mouth;
    mouth.moveTo(40, 70);
    mouth.cubicTo(42, 69, 58, 69, 60, 70);
    mouth.cubicTo(60, 78, 55, 83, 50, 83);
    mouth.cubicTo(45, 83, 40, 78, 40, 70);
    mouth.closeSubpath();
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(110, 30, 30));
    p.drawPath(mouth);
    p.save();
    p.setClipPath(mouth);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 100, 110));
    p.drawEllipse(QPointF(50, 84), 7, 5.5);
    p.restore();
}

// Paints one poop into the 100 x 100 design box (the caller sets up the transform).
void drawPoop(QPainter& p, const PoopPalette& pal) {
    const PoopShape s = poopShape();
    // Outer contour first, as a wide stroke; the fills cover its inner half.
    p.setPen(QPen(pal.outline, 6.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(pal.outline);
    p.drawPath(s.silhouette);
    // Tip behind the top tier, then the tiers bottom up, so each seam shows where a tier rests
    // on the one below.
    fillPiece(p, s.tip, pal);
    for (const QPainterPath& tier : s.tiers) fillPiece(p, tier, pal);
    for (const QPainterPath& tier : s.tiers) highlightPiece(p, tier.boundingRect(), pal);
    // Glint on the tip.
    p.setPen(Qt::NoPen);
    p.setBrush(pal.highlight);
    p.drawEllipse(QPointF(60.5, 13), 1.8, 3.2);
    drawFace(p);
}

QImage blankCanvas(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

RgbaImage toRgba(const QImage& painted) {
    const QImage src = painted.convertToFormat(QImage::Format_RGBA8888);
    RgbaImage out(src.width(), src.height());
    std::vector<uint8_t>& dst = out.bytes();
    const size_t rowBytes = size_t(src.width()) * 4;
    for (int y = 0; y < src.height(); ++y)
        std::memcpy(dst.data() + size_t(y) * rowBytes, src.constScanLine(y), rowBytes);
    return out;
}

// A four-point star: long thin rays with a soft glow behind.
void drawSparkle(QPainter& p, QPointF c, double r, const QColor& core) {
    QRadialGradient glow(c, r * 0.9);
    glow.setColorAt(0.0, QColor(255, 250, 200, 170));
    glow.setColorAt(1.0, QColor(255, 240, 150, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, r * 0.9, r * 0.9);

    const double k = r * 0.2;  // waist of the star
    QPainterPath star;
    star.moveTo(c.x(), c.y() - r);
    star.quadTo(c.x() + k * 0.35, c.y() - k * 0.35, c.x() + r, c.y());
    star.quadTo(c.x() + k * 0.35, c.y() + k * 0.35, c.x(), c.y() + r);
    star.quadTo(c.x() - k * 0.35, c.y() + k * 0.35, c.x() - r, c.y());
    star.quadTo(c.x() - k * 0.35, c.y() - k * 0.35, c.x(), c.y() - r);
    star.closeSubpath();
    p.setPen(QPen(QColor(230, 160, 20, 200), r * 0.08, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(core);
    p.drawPath(star);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(c, r * 0.14, r * 0.14);
}

RgbaImage drawCommonSprite() {
    const PoopPalette pal{
        QColor(176, 112, 64), QColor(140, 82, 42), QColor(104, 58, 28),
        QColor(74, 38, 16),   QColor(58, 28, 10),  QColor(255, 236, 210, 170),
    };
    QImage img = blankCanvas(64, 64);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, true);
        // 100-unit design box onto 64 px, leaving room for the outline.
        p.translate(2.0, 2.0);
        p.scale(0.6, 0.6);
        drawPoop(p, pal);
    }
    return toRgba(img);
}

RgbaImage drawRareSprite() {
    const PoopPalette pal{
        QColor(255, 244, 140), QColor(250, 200, 40), QColor(218, 142, 10),
        QColor(176, 108, 8),   QColor(130, 78, 4),   QColor(255, 255, 240, 220),
    };
    QImage img = blankCanvas(80, 80);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, true);
        // A warm halo behind the body.
        QRadialGradient halo(QPointF(40, 44), 38);
        halo.setColorAt(0.0, QColor(255, 236, 120, 80));
        halo.setColorAt(0.7, QColor(255, 220, 90, 28));
        halo.setColorAt(1.0, QColor(255, 220, 90, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(QPointF(40, 44), 38, 36);

        p.save();
        p.translate(10.0, 11.0);
        p.scale(0.6, 0.6);
        drawPoop(p, pal);
        p.restore();

        const QColor core(255, 252, 215);
        drawSparkle(p, QPointF(11, 13), 8.5, core);
        drawSparkle(p, QPointF(68, 17), 6.5, core);
        drawSparkle(p, QPointF(72, 52), 5.0, core);
        drawSparkle(p, QPointF(7, 50), 4.5, core);
        drawSparkle(p, QPointF(54, 38), 3.2, core);  // a glint on the body itself
    }
    return toRgba(img);
}

}  // namespace

// Drawn once per run: start-up needs them for the default brush record more than once.
RgbaImage makeCommonSprite() {
    static const RgbaImage sprite = drawCommonSprite();
    return sprite;
}

RgbaImage makeRareSprite() {
    static const RgbaImage sprite = drawRareSprite();
    return sprite;
}

}  // namespace kb
