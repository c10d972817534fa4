#pragma once
// The main window. Lays its frames out as slices, in the order they were made: the menu frame
// along the top edge at its own height; below it the tool frame at its own width against the
// left or right edge; the canvas frame gets the rest of the width and, no larger than its
// contents, is centred in that slice.
#include <QFrame>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/picture_drop.h"

namespace kb {

class RootWindow : public QWidget {
    Q_OBJECT
  public:
    RootWindow();
    // The frames of the current build (tool may be null: the panel is hidden).
    void setFrames(QFrame* menu, QFrame* tool, bool toolOnRight, QFrame* canvas);
    void layoutFrames();
    std::function<void()> onClose;
    // A picture dropped onto the window (a file, or picture data without one).
    std::function<void(const DroppedPicture&)> onDrop;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Drops: a file or picture data is taken (its opening decides whether it is a picture);
    // anything else is refused.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    QPointer<QFrame> menu_, tool_, canvas_;
    bool toolOnRight_ = false;
};

}  // namespace kb
