#include "ui/value_slider.h"

#include <QVBoxLayout>
#include <QWheelEvent>

namespace kb {

namespace {
// A slider that moves one step per notch of the wheel, whatever the system's wheel setting.
class StepSlider : public QSlider {
  public:
    using QSlider::QSlider;

  protected:
    void wheelEvent(QWheelEvent* e) override {
        // A turn up (or to the left) raises the value; a fine wheel's part-notches add up.
        const QPoint angle = e->angleDelta();
        int delta = angle.y() != 0 ? angle.y() : -angle.x();
        if (e->inverted()) delta = -delta;
        wheelRest_ += delta;
        const int notches = wheelRest_ / QWheelEvent::DefaultDeltasPerStep;
        wheelRest_ -= notches * QWheelEvent::DefaultDeltasPerStep;
        if (notches != 0) setValue(value() + notches * singleStep());
        e->accept();
    }

  private:
    int wheelRest_ = 0;
};
}  // namespace

ValueSlider::ValueSlider(int minimum, int maximum, int scale, int length, QWidget* parent)
    : QWidget(parent),
      slider_(new StepSlider(Qt::Horizontal, this)),
      label_(new QLabel(this)),
      scale_(scale) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(label_);
    box->addWidget(slider_);
    slider_->setRange(minimum, maximum);
    // One step per trough click toward the pointer, repeated while the button is held.
    slider_->setSingleStep(1);
    slider_->setPageStep(1);
    slider_->setFixedWidth(length);
    slider_->setFixedHeight(15);
    slider_->setFocusPolicy(Qt::ClickFocus);
    label_->setAlignment(Qt::AlignCenter);
    // A fixed width: the panel never resizes as the shown value changes.
    label_->setFixedWidth(length);
    setFixedWidth(length);
    connect(slider_, &QSlider::valueChanged, this, [this](int steps) {
        showValue();
        if (!settingValue_) emit userChanged(steps);
    });
    showValue();
}

void ValueSlider::setValue(int steps) {
    settingValue_ = true;
    slider_->setValue(steps);
    settingValue_ = false;
    showValue();
}

void ValueSlider::showValue() {
    label_->setText(scale_ > 1 ? QString::number(slider_->value() / double(scale_), 'f', 1)
                               : QString::number(slider_->value()));
}

}  // namespace kb
