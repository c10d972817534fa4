// A pan step of two fingers against one of the space bar, through the canvas widget, over the
// same picture: a touch update moving both fingers, and a mouse motion with the space bar
// held. Both end in the same pan step of the view; the fingers add their midpoint.
#include <benchmark/benchmark.h>

#include <QMouseEvent>
#include <QPointingDevice>
#include <QTouchEvent>
#include <memory>

#include "bench_model.h"
#include "offscreen_app.h"
#include "raster/fill.h"
#include "ui/canvas_widget.h"

namespace kb::bench {
namespace {

// A side x side picture painted all over, and the canvas widget on it. The event loop does
// not run between the steps, so the repaint they ask for (the same for both, measured in
// view_bench.cpp) is not made.
struct PanCanvas {
    explicit PanCanvas(int side) : m(side, side) {
        ensureApplication();
        const PixelRect all{0, 0, side, side};
        fillRect(m.layers.img.write(all), all, {230, 180, 90, 255});
        m.history->undo_redo_ok();
        m.view.canvas_img();
        canvas = std::make_unique<CanvasWidget>(m.view, *m.engine, Qt::black, nullptr);
        canvas->resize(kViewW, 2 * kViewH);
        canvas->show();  // Qt gives a hidden widget no mouse motion
        // A step places the layers again and asks for their repaint, as the model alone
        // would: the widget's move of its pixels is left out of both pans alike.
        m.view.panMovesPixels = false;
        m.takeDamage();
    }
    BenchModel m;
    std::unique_ptr<CanvasWidget> canvas;
};

// Pointer positions: 16 by 8 pixels per event toward the top left, then back.
struct Path {
    int x = 960, y = 500, dir = -1, steps = 0;
    void next() {
        x += dir * 16;
        y += dir * 8;
        if (++steps == 60) {
            steps = 0;
            dir = -dir;
        }
    }
};

void BM_PanStepSpaceBar(benchmark::State& state) {
    PanCanvas c(int(state.range(0)));
    c.m.view.tenohira_oshita();
    Path path;
    auto moveTo = [&](QPointF at) {
        QMouseEvent move(QEvent::MouseMove, at, c.canvas->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, {});
        QApplication::sendEvent(c.canvas.get(), &move);
    };
    moveTo(QPointF(path.x, path.y));  // the pan's first motion: its start, as the fingers'
    const int from = c.m.view.cx;
    bool moved = false;
    for (auto _ : state) {
        path.next();
        moveTo(QPointF(path.x, path.y));
        moved |= c.m.view.cx != from;
    }
    if (!moved) state.SkipWithError("the space bar did not pan");
}

QEventPoint finger(const QWidget& w, int id, QEventPoint::State s, QPointF at) {
    return QEventPoint(id, s, at, w.mapToGlobal(at));
}

void BM_PanStepTwoFingers(benchmark::State& state) {
    PanCanvas c(int(state.range(0)));
    // Owned by the application, which lives to the process's end: a device of static storage
    // would be destroyed by the exit handlers after Qt's own state, and crash there.
    static const QPointingDevice& screen = *new QPointingDevice(
        "bench touch screen", 4001, QInputDevice::DeviceType::TouchScreen,
        QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 2, 0, QString(),
        QPointingDeviceUniqueId(), QCoreApplication::instance());
    const QWidget& w = *c.canvas;
    Path path;
    const QPointF apart(60, 0);  // each finger from the midpoint
    auto send = [&](QEvent::Type type, QList<QEventPoint> points) {
        QTouchEvent e(type, &screen, {}, points);
        QApplication::sendEvent(c.canvas.get(), &e);
    };
    const QPointF start(path.x, path.y);
    send(QEvent::TouchBegin, {finger(w, 0, QEventPoint::Pressed, start - apart)});
    send(QEvent::TouchUpdate, {finger(w, 0, QEventPoint::Stationary, start - apart),
                               finger(w, 1, QEventPoint::Pressed, start + apart)});
    const int from = c.m.view.cx;
    bool moved = false;
    for (auto _ : state) {
        path.next();
        const QPointF mid(path.x, path.y);
        send(QEvent::TouchUpdate, {finger(w, 0, QEventPoint::Updated, mid - apart),
                                   finger(w, 1, QEventPoint::Updated, mid + apart)});
        moved |= c.m.view.cx != from;
    }
    if (!moved) state.SkipWithError("the fingers did not pan");
    send(QEvent::TouchEnd, {finger(w, 0, QEventPoint::Released, QPointF(path.x, path.y) - apart),
                            finger(w, 1, QEventPoint::Released, QPointF(path.x, path.y) + apart)});
}

// Both on the same pictures, timed alike.
void pictures(benchmark::internal::Benchmark* b) {
    b->Arg(4000)->Arg(10000)->MinTime(0.2)->Repetitions(3)->ReportAggregatesOnly(true);
    b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_PanStepSpaceBar)->Apply(pictures);
BENCHMARK(BM_PanStepTwoFingers)->Apply(pictures);

}  // namespace
}  // namespace kb::bench
