// Writes the 256 x 256 application icon: the common poop sprite, scaled up smoothly and centred
// on a rounded pastel square.
//
//   make_icon OUT.png [COMMON_PREVIEW.png RARE_PREVIEW.png]
//
// The optional extra paths receive both sprites enlarged four times on a checkerboard, for a
// quick look at them.
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <cstdio>
#include <cstring>

#include "core/default_sprites.h"

namespace {

// Copies row by row through scanLine, so the image's stride need not match the sprite's. Source
// rows are packed: row y starts at byte y * width * 4.
QImage toQImage(const kb::RgbaImage& sprite) {
    QImage img(sprite.width(), sprite.height(), QImage::Format_RGBA8888);
    const size_t rowBytes = size_t(sprite.width()) * 4;
    for (int y = 0; y < sprite.height(); ++y)
        std::memcpy(img.scanLine(y), sprite.bytes().data() + size_t(y) * rowBytes, rowBytes);
    return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage makeIcon() {
    QImage icon(256, 256, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels; this clears them and keeps the corners outside the
    // rounded square transparent.
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);

    // The gradient spans the square with its border: the rectangle runs from 11 to 245, and half
    // of the 6-wide pen adds 3 on each side, giving 8 to 248.
    QLinearGradient bg(0, 8, 0, 248);
    bg.setColorAt(0.0, QColor(255, 232, 240));
    bg.setColorAt(1.0, QColor(214, 240, 255));
    p.setPen(QPen(QColor(255, 255, 255, 230), 6));
    p.setBrush(bg);
    p.drawRoundedRect(QRectF(11, 11, 234, 234), 48, 48);

    const QImage sprite = toQImage(kb::makeCommonSprite());
    const QImage big = sprite.scaled(200, 200, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The offsets use the scaled size, since a sprite that is not square has one side below 200.
    // At 200 x 200 it lands at (28, 32), 4 below centre.
    p.drawImage((256 - big.width()) / 2, (256 - big.height()) / 2 + 4, big);
    return icon;
}

QImage preview(const kb::RgbaImage& sprite) {
    const int w = sprite.width() * 4, h = sprite.height() * 4;
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    // The cells cover the whole uninitialised image. Their colour follows the parity of column
    // plus row: (16, 0) gives 1, grey; (16, 16) gives 2, white.
    for (int y = 0; y < h; y += 16)
        for (int x = 0; x < w; x += 16)
            p.fillRect(x, y, 16, 16, ((x + y) / 16) % 2 ? QColor(200, 200, 200) : Qt::white);
    p.drawImage(0, 0, toQImage(sprite).scaled(w, h));  // nearest neighbour: true pixels
    return out;
}

bool save(const QImage& img, const char* path) {
    if (img.save(QString::fromLocal8Bit(path), "PNG")) return true;
    std::fprintf(stderr, "make_icon: cannot write %s\n", path);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: %s OUT.png [COMMON_PREVIEW.png RARE_PREVIEW.png]\n", argv[0]);
        return 2;
    }
    bool ok = save(makeIcon(), argv[1]);
    if (argc == 4) {
        // The save stands before "&& ok" so that an earlier failure does not skip this file.
        ok = save(preview(kb::makeCommonSprite()), argv[2]) && ok;
        ok = save(preview(kb::makeRareSprite()), argv[3]) && ok;
    }
    return ok ? 0 : 1;
}
