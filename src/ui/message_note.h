#pragma once
// One short message over the bottom edge of the main window, gone after a few seconds. It
// takes no part in the frames' layout and lets the pointer through.
#include <QLabel>
#include <QTimer>

namespace kb {

class MessageNote : public QLabel {
    Q_OBJECT
  public:
    explicit MessageNote(QWidget* window);
    void showText(const QString& text);
    // Keeps the note at the window's bottom edge.
    void follow();

  private:
    QTimer timer_;
};

}  // namespace kb
