#pragma once
// The tool panel: the colour swatch, the R, G, B and size sliders and one button per tool,
// on a two-column grid. Built anew at every relayout that shows the panel.
#include <QButtonGroup>
#include <QWidget>
#include <array>

#include "core/records.h"
#include "ui/value_slider.h"

namespace kb {

struct PanelLook {
    QString text, background, trough;
    int fontPoints = 20;
    int sliderLength = 200;
};

class ToolPanel : public QWidget {
    Q_OBJECT
  public:
    ToolPanel(const PanelLook& look, const std::array<QString, kToolCount>& labels,
              QWidget* parent);

    // Paints the swatch (rgb_iro).
    void paintSwatch(const QString& colourCode);
    // Shows the chosen tool (the button whose value equals var).
    void showTool(int var);
    // Moves the sliders without running their commands.
    void setValues(double size, int r, int g, int b);

    ValueSlider* red() const { return sliders_[0]; }
    ValueSlider* green() const { return sliders_[1]; }
    ValueSlider* blue() const { return sliders_[2]; }
    ValueSlider* size() const { return sliders_[3]; }
    QAbstractButton* toolButton(int i) const { return group_->button(i); }
    QWidget* swatch() const { return swatch_; }

  signals:
    // A colour slider moved by the user: channel 0 red, 1 green, 2 blue; value 0 to 255.
    void colourMoved(int channel, int value);
    // The size slider moved by the user: the radius, steps / 10.0 (0.1 to 500).
    void sizeMoved(double size);
    void toolClicked(int value);

  private:
    QWidget* swatch_;
    std::array<ValueSlider*, 4> sliders_;
    QButtonGroup* group_;
};

}  // namespace kb
