#include "ui/value_slider.h"

#include <QVBoxLayout>

namespace kb {

ValueSlider::ValueSlider(int minimum, int maximum, int scale, int length, QWidget* parent)
    : QWidget(parent),
      slider_(new QSlider(Qt::Horizontal, this)),
      label_(new QLabel(this)),
      scale_(scale) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(label_);
    box->addWidget(slider_);
    slider_->setRange(minimum, maximum);
    slider_->setSingleStep(1);
    slider_->setPageStep(scale > 1 ? 10 : 16);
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
