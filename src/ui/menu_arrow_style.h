#pragma once
// The arrow that marks a menu entry opening a cascade, drawn at the size of the entry's text.
// The widget style draws a small arrow of a fixed size, which all but vanishes beside the large
// text of the bigger looks.
#include <QProxyStyle>

namespace kb {

class MenuArrowStyle : public QProxyStyle {
    Q_OBJECT
  public:
    // Draws through the application's style, but for the cascade arrows of menus.
    MenuArrowStyle();

    // A solid triangle pointing right (left for right-to-left text), its height half the
    // height of a line of the entry's text, centred in the place the style gives the arrow,
    // in the entry's text colour.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace kb
