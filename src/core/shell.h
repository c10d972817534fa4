#pragma once
// What lower code may ask of the window. The application implements it; tests use a fake.
#include <QString>
#include <QStringList>

#include "raster/image_view.h"

namespace kb {

class Shell {
  public:
    virtual ~Shell() = default;
    // The picture was remade at another size (new picture, canvas size, open, an undo step
    // across sizes): the window runs the relayout, which saves the settings and rebuilds
    // every frame for the new picture.
    virtual void pictureSizeChanged() = 0;
    // Paints the tool panel's swatch in the current colour code (nothing while it is hidden).
    virtual void rgb_iro() = 0;
    // The eyedropper put colour (r, g, b) into the brush record: the colour sliders move to it
    // without running their commands, R, G, B and the colour code follow, and the swatch is
    // painted (rgb_iro, which does nothing while the panel is hidden).
    virtual void colourPicked(int r, int g, int b) = 0;
    // Shows one short message in the note over the window's bottom edge.
    virtual void showMessage(const QString& text) = 0;
    // Canvas pixels (canvas coordinates) whose look changed and must be repainted.
    virtual void canvasDamaged(const PixelRect& canvasRect) = 0;
    // Moves everything the canvas shows by (dx, dy) canvas pixels, the strips that come into
    // view to be repainted (a pan step, when nothing but the moving layers shows). Returns
    // false when the window cannot; the caller then reports the damage instead.
    virtual bool canvasScrolled(int dx, int dy) {
        (void)dx, (void)dy;
        return false;
    }
    // The main window takes the keyboard focus.
    virtual void takeFocus() = 0;
    // Asks the system's browser to open a web address and returns at once; whether a
    // browser could open it is not reported.
    virtual void openUrl(const QString& address) = 0;
    // The platform's file dialogs. `types` are file types in order, each "label (*.ext ...)".
    // Each returns the chosen path, or an empty text when the user cancels.
    virtual QString askOpenFileName(const QString& title, const QStringList& types) = 0;
    // `defaultSuffix` is added to a typed name that has no extension.
    virtual QString askSaveFileName(const QString& title, const QStringList& types,
                                    const QString& defaultSuffix) = 0;
};

}  // namespace kb
