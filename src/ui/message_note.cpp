#include "ui/message_note.h"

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
    setText(text);
    adjustSize();
    follow();
    show();
    raise();
    timer_.start();
}

void MessageNote::follow() {
    QWidget* w = parentWidget();
    if (!w) return;
    const int visibleH = std::min(w->height(), 2000);
    move((w->width() - width()) / 2, std::max(0, visibleH - height() - 16));
}

}  // namespace kb
