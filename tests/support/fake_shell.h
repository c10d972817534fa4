#pragma once
// A stand-in for the window: records what lower code asked of it.
#include <QStringList>

#include "core/shell.h"

namespace kb::test {

struct FakeShell : Shell {
    int relayouts = 0, swatchPaints = 0, focusTaken = 0;
    QStringList messages;
    PixelRect damage;
    void saikido() override { ++relayouts; }
    void rgb_iro() override { ++swatchPaints; }
    void showMessage(const QString& text) override { messages << text; }
    void canvasDamaged(const PixelRect& r) override { damage = damage.united(r); }
    void takeFocus() override { ++focusTaken; }
};

}  // namespace kb::test
