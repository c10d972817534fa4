/*
 * Keeps a one-pixel border around the held widget, placing the panel again whenever it is set or
 * its frame is resized.
 */
#include "app/window_frames.h"

namespace kb {

QSize CanvasFrame::sizeHint() const {
    QSize s(2, 2);
    if (!children().isEmpty())
        if (auto* w = qobject_cast<QWidget*>(children().first())) s += w->size();
    return s;
}

void PanelFrame::setPanel(QWidget* panel) {
    panel_ = panel;
    placePanel();
}

void PanelFrame::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    placePanel();
}

void PanelFrame::placePanel() {
    // In a frame 202 wide the panel gets 200. A deleted panel reads as null here.
    if (panel_) panel_->setGeometry(1, 1, width() - 2, panel_->sizeHint().height());
}

}  // namespace kb
