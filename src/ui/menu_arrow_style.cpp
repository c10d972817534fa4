/*
 * A proxy style that takes over the left and right arrow primitives when a menu asks for them and
 * passes the rest to the style it wraps.
 */
#include "ui/menu_arrow_style.h"

#include <QMenu>
#include <QPainter>
#include <QPolygonF>
#include <QStyleOption>

namespace kb {

MenuArrowStyle::MenuArrowStyle() : QProxyStyle() {}

void MenuArrowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
    const bool arrow = element == PE_IndicatorArrowRight || element == PE_IndicatorArrowLeft;
    // Other widgets draw with these same primitives, so the widget must be a QMenu; a null widget
    // fails the cast and gets the ordinary arrow.
    if (!arrow || !qobject_cast<const QMenu*>(widget)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // With a line height of 30, h is 15 and w is 9.
    const double h = option->fontMetrics.height() / 2.0;  // the triangle's height
    const double w = h * 0.6;                             // and its depth
    const QPointF c = QRectF(option->rect).center();
    // The sign mirrors the triangle: with w 9 a right arrow has its base at x - 4.5 and its tip at
    // x + 4.5, a left arrow the reverse.
    const double tip = element == PE_IndicatorArrowRight ? w / 2 : -w / 2;
    const QPolygonF triangle{
        {c.x() - tip, c.y() - h / 2}, {c.x() + tip, c.y()}, {c.x() - tip, c.y() + h / 2}};
    const bool selected = option->state & State_Selected;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(option->palette.brush(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawPolygon(triangle);
    painter->restore();
}

}  // namespace kb
