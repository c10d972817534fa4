#pragma once
// The non-modal dialog of New picture and Canvas size: a width and a height field, OK and
// Cancel. Closing it with the window's close control or Escape acts as Cancel; Return or
// Enter in a field acts as OK.
#include <QWidget>

namespace kb {

class SideSpinBox;

struct DialogLook {
    QString text, background;  // colour strings
    int fontPoints = 20;
    QString geometry;  // "WxH" or "WxH+X+Y"
};

class CanvasSizeDialog : public QWidget {
    Q_OBJECT
  public:
    CanvasSizeDialog(const QString& widthText, const QString& heightText, const DialogLook& look,
                     QWidget* parent = nullptr);

    SideSpinBox* widthField() const { return width_; }
    SideSpinBox* heightField() const { return height_; }

  signals:
    void okClicked();
    void cancelled();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    SideSpinBox *width_, *height_;
};

}  // namespace kb
