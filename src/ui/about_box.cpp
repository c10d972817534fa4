/*
 * Builds the window and leads the OK button, Escape and the close control into finish(), which
 * reports the end through one signal. OK and Escape leave the window open until the signal's
 * receiver acts.
 */
#include "ui/about_box.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace kb {

QString AboutBox::text() {
    return QString::fromUtf8(
        "Kirabonta（キラボンタ）\n"
        "Version 1.3\n"
        "作者: Kirabonta 開発チーム");
}

AboutBox::AboutBox(const AboutLook& look)
    : QWidget(nullptr, Qt::Window),
      label_(new QLabel(text(), this)),
      ok_(new QPushButton("OK", this)) {
    setObjectName("joho_w");
    setWindowTitle(QString::fromUtf8("Kirabonta について"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The first arg() fills %1 and %2 together, the second puts the size into both %3. The escaped
    // dot keeps the button's object name from being read as a name and a class.
    setStyleSheet(QString("QWidget#joho_w { background: %1; }"
                          "QLabel#joho_label { color: %2; background: %1; font-size: %3pt; }"
                          "QPushButton#office\\.TButton { font-size: %3pt; }")
                      .arg(look.background, look.text)
                      .arg(look.fontPoints));
    resize(look.width, look.height);

    // Label and button share the height; each sits centred in its share with 10 pixels of
    // spacing on every side.
    label_->setObjectName("joho_label");
    label_->setAlignment(Qt::AlignCenter);
    ok_->setObjectName("office.TButton");
    // Outside a QDialog, Return presses this button only while it has the focus, which is set
    // below.
    ok_->setAutoDefault(true);
    ok_->setDefault(true);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(10, 10, 10, 10);
    box->setSpacing(20);
    box->addWidget(label_, 1, Qt::AlignCenter);
    box->addWidget(ok_, 1, Qt::AlignCenter);
    connect(ok_, &QPushButton::clicked, this, &AboutBox::finish);
    ok_->setFocus(Qt::OtherFocusReason);
}

void AboutBox::finish() {
    // The flag is set before the signal goes out, so a receiver that closes the box comes back
    // here through closeEvent without a second signal.
    if (finished_) return;
    finished_ = true;
    emit finished();
}

void AboutBox::closeEvent(QCloseEvent* event) {
    event->accept();
    finish();
}

void AboutBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        finish();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace kb
