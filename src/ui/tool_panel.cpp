/*
 * Turns user input on the sliders and tool buttons into signals, and lets the owner push state
 * back in without echoing it. Slider moves arrive through userChanged, which stays silent for
 * setValue, and tool choices through idClicked, which a programmatic setChecked does not fire. So
 * showTool and setValues can mirror stored values without setting off another round of signals.
 */
#include "ui/tool_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

namespace kb {

ToolPanel::ToolPanel(const PanelLook& look, const std::array<QString, kToolCount>& labels,
                     QWidget* parent)
    : QWidget(parent), swatch_(new QWidget(this)), group_(new QButtonGroup(this)) {
    setObjectName("toolPanel");
    const QString font = QString("font-size: %1pt;").arg(look.fontPoints);
    // The first rule matches the panel by its object name, so the swatch, a plain QWidget, is left
    // out and keeps its palette colour.
    setStyleSheet(QString("QWidget#toolPanel, QLabel, QRadioButton { color: %1; background: %2;"
                          " %3 }"
                          "QRadioButton::indicator { width: 12px; height: 12px;"
                          " border: 2px solid %1; border-radius: 8px; background: %2; }"
                          "QRadioButton::indicator:checked { background: %4; }"
                          "QSlider::groove:horizontal { background: %4; height: 15px; }"
                          "QSlider::handle:horizontal { background: %2; border: 1px solid %1;"
                          " width: 15px; }")
                      .arg(look.text, look.background, font, look.trough));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(2);

    swatch_->setObjectName("brush_color");
    swatch_->setAutoFillBackground(true);
    swatch_->setFixedHeight(15);
    grid->addWidget(swatch_, 0, 0, 1, 2);

    const char* names[3] = {"R", "G", "B"};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(names[i], this);
        grid->addWidget(label, 1 + i, 0, Qt::AlignRight);
        sliders_[i] = new ValueSlider(0, 255, 1, look.sliderLength, this);
        grid->addWidget(sliders_[i], 1 + i, 1, Qt::AlignLeft);
        connect(sliders_[i], &ValueSlider::userChanged, this,
                [this, i](int value) { emit colourMoved(i, value); });
    }
    grid->addWidget(new QLabel(QString::fromUtf8("ブラシサイズ"), this), 4, 0, 1, 2, Qt::AlignLeft);
    // Steps are tenths: 1 to 5000 stands for 0.1 to 500.0, so step 123 is emitted as 12.3.
    sliders_[3] = new ValueSlider(1, 5000, 10, look.sliderLength, this);
    grid->addWidget(sliders_[3], 5, 1, Qt::AlignLeft);
    connect(sliders_[3], &ValueSlider::userChanged, this,
            [this](int steps) { emit sizeMoved(steps / 10.0); });

    for (int i = 0; i < kToolCount; ++i) {
        auto* button = new QRadioButton(labels[i], this);
        button->setObjectName("office.TRadiobutton");
        button->setFocusPolicy(Qt::NoFocus);
        // The id is the tool index: idClicked reports it and showTool looks the button up by it.
        group_->addButton(button, i);
        grid->addWidget(button, 6 + i, 0, 1, 2, Qt::AlignLeft);
    }
    // clicked, not toggled: a click on the button already chosen still chooses it again.
    connect(group_, &QButtonGroup::idClicked, this, &ToolPanel::toolClicked);
}

void ToolPanel::paintSwatch(const QString& colourCode) {
    QPalette p = swatch_->palette();
    // Shows only because the swatch fills its own background from the Window role.
    p.setColor(QPalette::Window, QColor(colourCode));
    swatch_->setPalette(p);
    swatch_->update();
}

void ToolPanel::showTool(int var) {
    if (QAbstractButton* b = group_->button(var)) {
        b->setChecked(true);
    } else if (QAbstractButton* checked = group_->checkedButton()) {
        // An exclusive group won't let its checked button be unchecked, so exclusivity is lifted
        // while an index without a button clears the choice.
        group_->setExclusive(false);
        checked->setChecked(false);
        group_->setExclusive(true);
    }
}

void ToolPanel::setValues(double size, int r, int g, int b) {
    // Rounds because a product such as 77.7 * 10 may land just below 777, which truncation would
    // turn into 776.
    sliders_[3]->setValue(int(std::lround(size * 10)));
    sliders_[0]->setValue(r);
    sliders_[1]->setValue(g);
    sliders_[2]->setValue(b);
}

}  // namespace kb
