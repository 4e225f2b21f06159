#pragma once
// Small helpers for the controls the pages share: filled rectangles (the help
// areas), canvases with a backdrop picture, labels whose text has character-13
// line breaks.

#include <QColor>
#include <QPixmap>

class QLabel;
class QLineEdit;
class QWidget;

namespace velmora {

// Gives a rectangle its fill colour and a one-pixel black border.
void setFillColour(QWidget *rectangle, const QColor &fill);
// The fill colour a rectangle was given; invalid when none.
QColor fillColour(const QWidget *rectangle);

// Gives a one-line field the look of the fields that save themselves: black
// on white, borderless until the field has the caret, then framed in the help
// given colour (the help areas' purple). One style draws every such field.
void setFieldLook(QLineEdit *field, const QColor &caretFrame);

// Shows a picture as the canvas's backdrop; a null picture leaves it empty.
void setBackdrop(QLabel *canvas, const QPixmap &picture);

// Sets a label's text with its character-13 line breaks shown as new lines, as plain text.
void setLabelText(QLabel *label, const QString &text);

} // namespace velmora
