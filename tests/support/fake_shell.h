#pragma once
// A stand-in for the window: records what lower code asked of it.
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "core/shell.h"

namespace kb::test {

struct FakeShell : Shell {
    int relayouts = 0, swatchPaints = 0, focusTaken = 0;
    QStringList messages;
    std::vector<Rgba> picks;         // each colour the eyedropper showed (alpha 255)
    QStringList openedUrls;          // every address asked for, in order
    PixelRect damage;                // the union of what was damaged
    std::vector<PixelRect> damaged;  // each damaged rectangle
    void pictureSizeChanged() override { ++relayouts; }
    void rgb_iro() override { ++swatchPaints; }
    void colourPicked(int r, int g, int b) override {
        picks.push_back({uint8_t(r), uint8_t(g), uint8_t(b), 255});
        ++swatchPaints;
    }
    void showMessage(const QString& text) override { messages << text; }
    void canvasDamaged(const PixelRect& r) override {
        damage = damage.united(r);
        damaged.push_back(r);
        if (forwardDamage) forwardDamage(r);
    }
    // Where the window would hand each damaged rectangle as it comes (a canvas widget).
    std::function<void(const PixelRect&)> forwardDamage;
    // Whether the stand-in window moves what the canvas shows when asked (canvasScrolled),
    // and each move asked for.
    bool scrolls = false;
    std::vector<std::pair<int, int>> scrolled;
    bool canvasScrolled(int dx, int dy) override {
        if (scrolls) scrolled.push_back({dx, dy});
        return scrolls;
    }
    void takeFocus() override { ++focusTaken; }
    void openUrl(const QString& address) override { openedUrls << address; }
    // The file dialogs answer with the next scripted path ("" cancels) and remember what
    // they were asked.
    QStringList openAnswers, saveAnswers;
    QString dialogTitle, defaultSuffix;
    QStringList dialogTypes;
    QString askOpenFileName(const QString& title, const QStringList& types) override {
        dialogTitle = title, dialogTypes = types;
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }
    QString askSaveFileName(const QString& title, const QStringList& types,
                            const QString& suffix) override {
        dialogTitle = title, dialogTypes = types, defaultSuffix = suffix;
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
    // The rectangles damaged since the last call.
    std::vector<PixelRect> take() {
        std::vector<PixelRect> r;
        r.swap(damaged);
        damage = {};
        return r;
    }
};

}  // namespace kb::test
