#pragma once
// A horizontal slider with its value shown as text above the trough. Its size never depends
// on the value it shows. userChanged is emitted, with the new value in steps, only for changes
// the user makes, never for setValue.
#include <QLabel>
#include <QSlider>
#include <QWidget>

namespace kb {

class ValueSlider : public QWidget {
    Q_OBJECT
  public:
    // Values are whole steps from `minimum` to `maximum`; `scale` divides them for display
    // (10 shows one decimal).
    ValueSlider(int minimum, int maximum, int scale, int length, QWidget* parent);
    void setValue(int steps);  // does not emit userChanged
    int value() const { return slider_->value(); }
    QSlider* slider() const { return slider_; }
    QLabel* valueLabel() const { return label_; }

  signals:
    void userChanged(int steps);

  private:
    void showValue();

    QSlider* slider_;
    QLabel* label_;
    int scale_;
    bool settingValue_ = false;
};

}  // namespace kb
