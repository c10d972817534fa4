/*
 * Sets style, palette and font for the whole application; if Fusion cannot be created, only the
 * font is set.
 */
#include "app/program_look.h"

#include <QFont>
#include <QStyle>
#include <QStyleFactory>

namespace kb {

void pinProgramLook(QApplication&) {
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(fusion);
        QApplication::setPalette(fusion->standardPalette());
    }
    QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 9));
}

}  // namespace kb
