#pragma once
// The colours several pages share, named once.

#include <QColor>
#include <QString>

namespace velmora {

// The fill of the pages' "Help !" areas, and the border of a field being edited.
inline const QColor kHelpAreaPurple = QColor(78, 9, 95);
// The help window's heading until a page on screen lends it its help area's colour.
inline const QColor kHelpHeadingRed = QColor(0xCC, 0x33, 0x00);

// The look of the one-line fields on the pages whose fields save themselves:
// black on white, borderless until the field has the caret. Written as the
// rules a style sheet takes; a page set up with exactly this look has it drawn
// by the one shared field style (setFieldLook), with no sheet to match.
inline QString fieldStyle()
{
    return QStringLiteral("QLineEdit { background: white; color: black; border: 1px solid transparent; }"
                          "QLineEdit:focus { border: 1px solid %1; }")
        .arg(kHelpAreaPurple.name());
}

} // namespace velmora
