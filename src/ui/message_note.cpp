/*
 * A label laid over its parent window that starts hidden, is sized and placed anew for each
 * message, and is hidden again by a single-shot timer.
 */
#include "ui/message_note.h"

#include <QScreen>

namespace kb {

MessageNote::MessageNote(QWidget* window) : QLabel(window) {
    setObjectName("messageNote");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAlignment(Qt::AlignCenter);
    setStyleSheet(
        "QLabel#messageNote { background: rgba(40, 40, 40, 220); color: #ffffff;"
        " border-radius: 8px; padding: 8px 18px; font-size: 16pt; }");
    hide();
    timer_.setSingleShot(true);
    timer_.setInterval(4000);
    connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
}

void MessageNote::showText(const QString& text) {
    // The size must be settled before follow(), which places the note by its own width and height.
    setText(text);
    adjustSize();
    follow();
    show();
    raise();
    // Starting a running timer restarts it, so a new message gets its full four seconds.
    timer_.start();
}

void MessageNote::follow() {
    QWidget* w = parentWidget();
    if (!w) return;
    // The window may be taller or wider than its screen: keep the note on the visible part.
    int visibleW = w->width(), visibleH = w->height();
    if (QScreen* screen = w->screen()) {
        const QRect avail = screen->availableGeometry();
        const QPoint origin = w->mapToGlobal(QPoint(0, 0));
        // QRect's right() is the last pixel inside, hence the + 1. With a right() of 1919 and a
        // window 1200 wide at x 1000, 920 remain, and a note 200 wide goes to x 360.
        visibleW = std::min(visibleW, avail.right() + 1 - origin.x());
        visibleH = std::min(visibleH, avail.bottom() + 1 - origin.y());
    }
    // The lower bound of 0 keeps the note's top left corner inside the window when the visible
    // part is smaller than the note.
    move(std::max(0, (visibleW - width()) / 2), std::max(0, visibleH - height() - 16));
}

}  // namespace kb
