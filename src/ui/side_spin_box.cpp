#include "ui/side_spin_box.h"

#include <QLineEdit>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>

namespace kb {

namespace {
constexpr int kMin = 1, kMax = 50000, kStep = 10;
}

SideSpinBox::SideSpinBox(const QString& text, QWidget* parent) : QAbstractSpinBox(parent) {
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    setAccelerated(false);
    lineEdit()->setText(text);
}

QString SideSpinBox::text() const { return lineEdit()->text(); }

void SideSpinBox::stepBy(int steps) {
    bool number = false;
    const qlonglong v = text().trimmed().toLongLong(&number);
    const qlonglong next =
        number ? std::clamp<qlonglong>(v + qlonglong(steps) * kStep, kMin, kMax) : kMin;
    lineEdit()->setText(QString::number(next));
    emit stepped(int(next));
}

// Every text stands: nothing is refused or corrected.
QValidator::State SideSpinBox::validate(QString&, int&) const { return QValidator::Acceptable; }
void SideSpinBox::fixup(QString&) const {}

// Ten characters of the font, plus the arrows.
QSize SideSpinBox::sizeHint() const {
    QSize s = QAbstractSpinBox::sizeHint();
    const int chars = fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10;
    s.setWidth(chars + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 12);
    return s;
}

// The wheel does not step a field (only its arrows and keys do).
void SideSpinBox::wheelEvent(QWheelEvent* event) { event->ignore(); }

}  // namespace kb
