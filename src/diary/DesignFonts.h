#pragma once
// The diary's forms give their font sizes in the design's points, one point
// a pixel, and use Geneva and the system font; on a screen of more pixels a
// point those texts would outgrow their controls.

class QWidget;

namespace velmora {

// Sets every control's font to its design size in pixels; a family the
// platform lacks (Geneva) is drawn in Arial, the nearest it has.
void fitDesignFonts(QWidget *content);

} // namespace velmora
