#pragma once
// The canvas widget shown as a window of its own over the model below the window, so that
// mouse, touch and tablet events reach it as the window system delivers them, and what it
// shows can be read from the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <vector>

#include "support/model_fixture.h"
#include "ui/canvas_widget.h"

namespace kb::test {

inline constexpr int kW = 400, kH = 300;  // the picture
inline constexpr Rgba kBlack{0, 0, 0, 255};

// A model whose canvas widget is shown, with tool `tool` chosen and a brush of radius 4, in a
// view of 600 x rootH.
struct ShownCanvas {
    explicit ShownCanvas(int tool = kNormalBrush, int rootH = 250) : m(kW, kH, 600, rootH) {
        setToolIndex(m.records.moji_haikei, tool);
        m.engine->brush_byoga();
        setBrushRadius(m.records.brush, 4);
        canvas.resize(600, 500);
        canvas.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    }
    Model m;
    CanvasWidget canvas{m.view, *m.engine, Qt::black, nullptr};
    // What the window shows now, once the paints Qt has waiting are made.
    QImage screen() {
        QCoreApplication::processEvents();
        return canvas.screen()
            ->grabWindow(canvas.winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // Canvas point of picture point (x, y).
    QPoint at(int x, int y) const { return {x + m.view.cx, y + m.view.cy}; }

    void mouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(p), canvas.mapToGlobal(QPointF(p)), button, held, {});
        QApplication::sendEvent(&canvas, &e);
    }
    void mouseStroke(const std::vector<QPoint>& path) {
        mouse(QEvent::MouseButtonPress, at(path[0].x(), path[0].y()), Qt::LeftButton,
              Qt::LeftButton);
        for (size_t i = 1; i < path.size(); ++i)
            mouse(QEvent::MouseMove, at(path[i].x(), path[i].y()), Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, at(path.back().x(), path.back().y()), Qt::LeftButton,
              Qt::NoButton);
    }
    // A touch event as the window system delivers it, stamped `ms`: each finger's id, state
    // and canvas point.
    struct Finger {
        int id;
        QEventPoint::State state;
        QPoint at;
    };
    void touch(QEvent::Type type, quint64 ms, std::initializer_list<Finger> fingers);
    void tablet(QEvent::Type type, const QPointingDevice* device, QPoint picturePoint,
                Qt::MouseButton button, Qt::MouseButtons held) {
        const QPointF p(at(picturePoint.x(), picturePoint.y()));
        QTabletEvent e(type, device, p, canvas.mapToGlobal(p), 0.5, 0, 0, 0, 0, 0, {}, button,
                       held);
        QApplication::sendEvent(&canvas, &e);
    }
};

inline QPointingDevice* touchScreen() {
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
}

inline void ShownCanvas::touch(QEvent::Type type, quint64 ms,
                               std::initializer_list<Finger> fingers) {
    QList<QEventPoint> points;
    for (const Finger& f : fingers)
        points.append(QEventPoint(f.id, f.state, QPointF(f.at), canvas.mapToGlobal(QPointF(f.at))));
    QTouchEvent e(type, touchScreen(), {}, points);
    e.setTimestamp(ms);
    QApplication::sendEvent(&canvas, &e);
}

inline const QPointingDevice* pen(QPointingDevice::PointerType end) {
    static QPointingDevice tip("pen", 1001, QInputDevice::DeviceType::Stylus,
                               QPointingDevice::PointerType::Pen,
                               QInputDevice::Capability::Position, 1, 3);
    static QPointingDevice eraser("pen eraser", 1001, QInputDevice::DeviceType::Stylus,
                                  QPointingDevice::PointerType::Eraser,
                                  QInputDevice::Capability::Position, 1, 3);
    return end == QPointingDevice::PointerType::Eraser ? &eraser : &tip;
}

inline std::vector<Rgba> pixels(const TiledLayer& layer) {
    std::vector<Rgba> all;
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x) all.push_back(layer.pixel(x, y));
    return all;
}

}  // namespace kb::test
