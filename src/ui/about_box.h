#pragma once
// The about box "Kirabonta について": a small window of its own, not modal, with three lines
// about the program and an OK button. Its look and size are taken when it is made and do
// not follow later changes.
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace kb {

struct AboutLook {
    QString text = "#ffffff";        // text colour of the label
    QString background = "#000000";  // background of the window and the label
    int fontPoints = 20;
    int width = 500, height = 300;  // the dialogs' size
};

class AboutBox : public QWidget {
    Q_OBJECT
  public:
    explicit AboutBox(const AboutLook& look);

    QLabel* label() const { return label_; }
    QPushButton* okButton() const { return ok_; }

    // The three lines the label shows.
    static QString text();

  signals:
    // OK was pressed, or the box was closed by its window's close control or by Escape,
    // which count as OK. Emitted once; the owner destroys the box.
    void finished();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void finish();

    QLabel* label_;
    QPushButton* ok_;
    bool finished_ = false;
};

}  // namespace kb
