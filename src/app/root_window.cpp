/*
 * Places the frames by hand, without a Qt layout, and hands closes and drops to the owner's
 * callbacks, which may be unset. Positions come from the frames' size hints, read on setFrames and
 * on each resize; a hint that changes in between needs another layoutFrames call. Frames are held
 * as QPointers, so one already destroyed reads as null and its slice is skipped.
 */
#include "app/root_window.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace kb {

RootWindow::RootWindow() {
    setObjectName("root");
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);  // the frames do not take drops: theirs come here
}

void RootWindow::setFrames(QFrame* menu, QFrame* tool, bool toolOnRight, QFrame* canvas) {
    menu_ = menu;
    tool_ = tool;
    toolOnRight_ = toolOnRight;
    canvas_ = canvas;
    layoutFrames();
}

void RootWindow::layoutFrames() {
    const int W = width(), H = height();
    int top = 0;
    if (menu_) {
        const int mh = menu_->sizeHint().height();
        menu_->setGeometry(0, 0, W, mh);
        top = mh;
    }
    // Zero when the window is shorter than the menu, so no frame gets a negative height.
    const int restH = std::max(0, H - top);
    int sliceX = 0, sliceW = W;
    if (tool_) {
        const int tw = tool_->sizeHint().width();
        if (toolOnRight_) {
            tool_->setGeometry(std::max(0, W - tw), top, tw, restH);
            sliceW = std::max(0, W - tw);
        } else {
            tool_->setGeometry(0, top, tw, restH);
            sliceX = tw;
            sliceW = std::max(0, W - tw);
        }
    }
    if (canvas_) {
        const QSize want = canvas_->sizeHint();
        const int fw = std::min(want.width(), sliceW), fh = std::min(want.height(), restH);
        // Centred across the slice but flush with its top: at W 1000 with a 200 wide tool on the
        // left, a canvas wanting 600 gets x = 200 + (800 - 600) / 2 = 300.
        canvas_->setGeometry(sliceX + (sliceW - fw) / 2, top, fw, fh);
    }
}

void RootWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutFrames();
}

void RootWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (onClose) onClose();
}

void RootWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData() && pictureIn(*event->mimeData())) event->acceptProposedAction();
}

void RootWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData() && pictureIn(*event->mimeData())) event->acceptProposedAction();
}

void RootWindow::dropEvent(QDropEvent* event) {
    const std::optional<DroppedPicture> picture =
        event->mimeData() ? pictureIn(*event->mimeData()) : std::nullopt;
    if (!picture) return;
    event->acceptProposedAction();
    if (onDrop) onDrop(*picture);
}

}  // namespace kb
