#pragma once
// The colours several pages share, named once.

#include <QColor>

namespace velmora {

// The fill of the pages' "Help !" areas, and the border of a field being edited.
inline const QColor kHelpAreaPurple = QColor(78, 9, 95);
// The help window's heading until a page on screen lends it its help area's colour.
inline const QColor kHelpHeadingRed = QColor(0xCC, 0x33, 0x00);

} // namespace velmora
