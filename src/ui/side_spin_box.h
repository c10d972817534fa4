#pragma once
// A size field: a spin box whose text is whatever the user typed (letters and numbers out of
// range included: the dialog's OK judges the text). Its arrows step a number by 10 within
// 1 to 50000 and announce the new value.
#include <QAbstractSpinBox>

namespace kb {

class SideSpinBox : public QAbstractSpinBox {
    Q_OBJECT
  public:
    explicit SideSpinBox(const QString& text, QWidget* parent = nullptr);

    QString text() const;
    // Arrows (and the Up and Down keys): a text that is a whole number moves by `steps`
    // increments of 10, kept within 1 to 50000; any other text becomes 1. Emits stepped.
    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  signals:
    void stepped(int value);

  protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
    void wheelEvent(QWheelEvent* event) override;
};

}  // namespace kb
