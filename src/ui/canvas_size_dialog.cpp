#include "ui/canvas_size_dialog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>

#include "ui/side_spin_box.h"

namespace kb {

namespace {
// A cell's widget with space around it (left, top, right, bottom) and an alignment.
QWidget* padded(QWidget* w, int lr, int tb, Qt::Alignment align, QWidget* parent) {
    auto* cell = new QWidget(parent);
    auto* box = new QHBoxLayout(cell);
    box->setContentsMargins(lr, tb, lr, tb);
    box->addWidget(w, 0, align);
    return cell;
}

void printValue(int value) {
    std::printf("%d\n", value);
    std::fflush(stdout);
}
}  // namespace

CanvasSizeDialog::CanvasSizeDialog(const QString& widthText, const QString& heightText,
                                   const DialogLook& look, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName("canvas_win");
    setWindowTitle(QString::fromUtf8("キャンバスサイズ"));
    setAttribute(Qt::WA_DeleteOnClose);
    const QRegularExpressionMatch m =
        QRegularExpression(R"(^(\d+)x(\d+)(?:([+-]\d+)([+-]\d+))?$)").match(look.geometry);
    if (m.hasMatch()) {
        resize(m.captured(1).toInt(), m.captured(2).toInt());
        if (m.lastCapturedIndex() >= 4) move(m.captured(3).toInt(), m.captured(4).toInt());
    }
    setStyleSheet(QString("QWidget#canvas_win { background: %1; }"
                          "QLabel { color: %2; background: %1; font-size: %3pt; }"
                          // A class in a namespace is named with "--" in a style sheet.
                          "kb--SideSpinBox { font-size: %3pt; }"
                          "QPushButton#office\\.TButton { font-size: %3pt; }")
                      .arg(look.background, look.text)
                      .arg(look.fontPoints));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    width_ = new SideSpinBox(widthText, this);
    height_ = new SideSpinBox(heightText, this);
    auto* ok = new QPushButton("OK", this);
    auto* cancel = new QPushButton(QString::fromUtf8("キャンセル"), this);
    for (QPushButton* b : {ok, cancel}) {
        b->setObjectName("office.TButton");
        b->setAutoDefault(true);  // Return on a focused button presses it, as Space does
    }
    // Japanese text is drawn in a font with taller lines than the Latin one, which would make
    // "キャンセル" taller than "OK" and fill it: both take the height of the taller text and
    // half as much again (or their own, where that is more), and each half a line of room
    // beside its text.
    int height = 0;
    for (QPushButton* b : {ok, cancel}) {
        b->ensurePolished();  // the text size of the style sheet
        const QSize text = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
        height = std::max({height, b->sizeHint().height(), text.height() * 3 / 2});
        b->setMinimumWidth(std::max(b->sizeHint().width(), text.width() + text.height()));
    }
    for (QPushButton* b : {ok, cancel}) b->setMinimumHeight(height);
    grid->addWidget(padded(new QLabel(QString::fromUtf8("幅"), this), 30, 30, Qt::AlignRight, this),
                    0, 0);
    grid->addWidget(padded(width_, 0, 30, Qt::AlignLeft, this), 0, 1);
    grid->addWidget(
        padded(new QLabel(QString::fromUtf8("高さ"), this), 30, 0, Qt::AlignRight, this), 1, 0);
    grid->addWidget(padded(height_, 0, 0, Qt::AlignLeft, this), 1, 1);
    grid->addWidget(padded(ok, 30, 30, Qt::AlignHCenter, this), 2, 0);
    grid->addWidget(padded(cancel, 0, 30, Qt::AlignLeft, this), 2, 1);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(2, 1);

    setTabOrder(width_, height_);
    setTabOrder(height_, ok);
    setTabOrder(ok, cancel);
    connect(width_, &SideSpinBox::stepped, this, printValue);
    connect(height_, &SideSpinBox::stepped, this, printValue);
    connect(ok, &QPushButton::clicked, this, &CanvasSizeDialog::okClicked);
    connect(cancel, &QPushButton::clicked, this, &CanvasSizeDialog::cancelled);
    width_->setFocus(Qt::OtherFocusReason);
}

void CanvasSizeDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        emit cancelled();
        return;
    }
    // Return or Enter in a field acts as OK (a field passes the key on to its window).
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QWidget* focus = focusWidget();
    const auto inField = [focus](const QWidget* field) {
        return focus && (focus == field || field->isAncestorOf(focus));
    };
    if (enter && (inField(width_) || inField(height_))) {
        emit okClicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The close control acts as Cancel; whoever handles cancelled() destroys the window.
void CanvasSizeDialog::closeEvent(QCloseEvent* event) {
    event->ignore();
    emit cancelled();
}

}  // namespace kb
