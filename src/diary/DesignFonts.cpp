/*
 * Rewrites fonts on the widgets already below the given one, so controls must exist before the
 * call.
 */
#include "diary/DesignFonts.h"

#include <QFontDatabase>
#include <QWidget>

namespace velmora {

void fitDesignFonts(QWidget *content)
{
    for (QWidget *control : content->findChildren<QWidget *>()) {
        QFont font = control->font();
        if (!QFontDatabase::hasFamily(font.family()))
            font.setFamily(QStringLiteral("Arial"));
        // A font sized in pixels reports -1 here and keeps its size.
        if (font.pointSizeF() > 0)
            font.setPixelSize(qRound(font.pointSizeF()));
        control->setFont(font);
    }
}

} // namespace velmora
