#include "app/window_events.h"

#include <QApplication>
#include <QKeyEvent>

#include "ui/pointer_router.h"

namespace kb {

WindowEvents::WindowEvents(QWidget& window, QWidget* note, const CommandTable& commands,
                           CanvasView& view, std::function<PointerRouter*()> router,
                           std::function<void()> configured, std::function<void()> focusOff,
                           std::function<void()> keyDone)
    : window_(&window),
      note_(note),
      commands_(commands),
      view_(view),
      router_(std::move(router)),
      configured_(std::move(configured)),
      focusOff_(std::move(focusOff)),
      keyDone_(std::move(keyDone)) {
    qApp->installEventFilter(this);
}

WindowEvents::~WindowEvents() {
    if (qApp) qApp->removeEventFilter(this);
}

bool WindowEvents::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !window_ || widget->window() != window_) return false;
    switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Move:
            if (widget != note_) configured_();
            break;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Space) {
                // A repeat starts a pan too when none runs: the space bar was held while
                // another window had the keyboard, and the focus came back.
                if (!key->isAutoRepeat() || !panning()) {
                    window_->setFocus(Qt::OtherFocusReason);
                    spaceBar(true);
                }
                keyDone_();
                return true;
            }
            // The shortcuts: every press of a key runs its command, a held key's repeats too.
            if (const Command* c = commands_.match(*key)) {
                c->action();
                keyDone_();
                return true;
            }
            break;
        }
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->isAutoRepeat()) break;
            if (key->key() == Qt::Key_Space) {
                spaceBar(false);
                keyDone_();
                return true;
            }
            if (key->key() == Qt::Key_Tab) {
                focusOff_();
                return true;
            }
            break;
        }
        // The focus rule runs here, once per motion: this filter sees each motion as Qt hands it
        // to the widget under the pointer, before that widget does. The canvas takes its
        // motions, so Qt hands them to no parent after it.
        case QEvent::MouseMove:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TabletMove:
            focusOff_();  // fingers and pens take the mouse's place
            break;
        case QEvent::WindowDeactivate:
            // The keyboard went to another window (a dialog, another program): a space
            // release would go there, so the pan ends now, as that release would end it.
            if (widget == window_ && panning()) {
                spaceBar(false);
                keyDone_();
            }
            break;
        default:
            break;
    }
    return false;
}

// The space bar's pan begins and ends where every pan of the canvas does: in its pointer router
// (the view's own pan state before the canvas is made).
bool WindowEvents::panning() const {
    const PointerRouter* r = router_();
    return r ? r->panning() : view_.pan.press_space;
}

void WindowEvents::spaceBar(bool down) {
    if (PointerRouter* r = router_())
        r->spaceBar(down);
    else if (down)
        view_.tenohira_oshita();
    else
        view_.tenohira_hanashita();
}

}  // namespace kb
