// The panel's sliders under the user's hand: a click in the trough moves one step toward the
// pointer and repeats while held, the wheel moves one step per notch, and every change runs
// the slider's command once.
#include "ui/value_slider.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

namespace kb {
namespace {

struct Watched {
    Watched(int minimum, int maximum, int scale, int start)
        : slider(minimum, maximum, scale, 200, nullptr) {
        slider.setValue(start);
        slider.show();
        QObject::connect(&slider, &ValueSlider::userChanged, [this](int steps) {
            ++commands;
            last = steps;
        });
    }
    // A point in the trough near its right end, right of the knob.
    QPoint rightOfKnob() const {
        return {slider.slider()->width() - 5, slider.slider()->height() / 2};
    }
    void wheel(QPoint angle) {
        QWheelEvent e(QPointF(10, 7), slider.slider()->mapToGlobal(QPointF(10, 7)), QPoint(), angle,
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(slider.slider(), &e);
    }
    ValueSlider slider;
    int commands = 0, last = -1;
};

TEST(ValueSlider, ATroughClickMovesOneStepTowardThePointer) {
    for (auto [minimum, maximum, scale, start] :
         {std::tuple{0, 255, 1, 100}, std::tuple{1, 5000, 10, 100}}) {
        Watched w(minimum, maximum, scale, start);
        QTest::mouseClick(w.slider.slider(), Qt::LeftButton, {}, w.rightOfKnob());
        EXPECT_EQ(w.slider.value(), start + 1) << maximum;
        EXPECT_EQ(w.commands, 1);
        EXPECT_EQ(w.last, start + 1);
        QTest::mouseClick(w.slider.slider(), Qt::LeftButton, {}, QPoint(3, 7));
        EXPECT_EQ(w.slider.value(), start) << maximum;
        EXPECT_EQ(w.commands, 2);
    }
}

TEST(ValueSlider, AHeldTroughClickRepeatsRunningTheCommandAtEveryStep) {
    Watched w(0, 255, 1, 100);
    QTest::mousePress(w.slider.slider(), Qt::LeftButton, {}, w.rightOfKnob());
    for (int i = 0; i < 100 && w.slider.value() < 104; ++i) QTest::qWait(50);
    QTest::mouseRelease(w.slider.slider(), Qt::LeftButton, {}, w.rightOfKnob());
    const int moved = w.slider.value() - 100;
    EXPECT_GE(moved, 4);
    EXPECT_EQ(w.commands, moved);
    EXPECT_EQ(w.last, w.slider.value());
    QTest::qWait(200);  // released: no more steps
    EXPECT_EQ(w.slider.value() - 100, moved);
}

TEST(ValueSlider, TheWheelMovesOneStepPerNotch) {
    Watched w(0, 255, 1, 100);
    w.wheel({0, 120});
    EXPECT_EQ(w.slider.value(), 101);
    w.wheel({0, -120});
    w.wheel({0, -120});
    EXPECT_EQ(w.slider.value(), 99);
    EXPECT_EQ(w.commands, 3);
    // Half notches of a fine wheel add up to one step.
    w.wheel({0, 60});
    EXPECT_EQ(w.slider.value(), 99);
    w.wheel({0, 60});
    EXPECT_EQ(w.slider.value(), 100);
    EXPECT_EQ(w.commands, 4);
}

}  // namespace
}  // namespace kb
