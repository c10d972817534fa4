#pragma once
// The frames of the main window that size themselves from what they hold.
#include <QFrame>
#include <QPointer>

namespace kb {

// A frame whose wanted size is its one child's size plus the border (the canvas frame).
class CanvasFrame : public QFrame {
  public:
    using QFrame::QFrame;
    QSize sizeHint() const override;
};

// The tool panel's frame: as wide as the look says (the slider length plus the panel's extra
// width), as tall as its slice. The panel inside keeps its natural height: where the window is
// shorter, the panel is cut off at the bottom edge rather than squeezed.
class PanelFrame : public QFrame {
  public:
    PanelFrame(int width, QWidget* parent) : QFrame(parent), width_(width) {}
    QSize sizeHint() const override { return {width_, 2}; }
    void setPanel(QWidget* panel);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void placePanel();
    int width_;
    QPointer<QWidget> panel_;
};

}  // namespace kb
