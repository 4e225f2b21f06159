#include "platform/Controls.h"

#include "platform/Dialogs.h"

#include <QLabel>
#include <QWidget>

namespace velmora {

namespace {
constexpr char kFillProperty[] = "fillColour";
}

void setFillColour(QWidget *rectangle, const QColor &fill)
{
    rectangle->setProperty(kFillProperty, fill);
    rectangle->setStyleSheet(QStringLiteral("#%1 { background-color: %2; border: 1px solid black; }")
                                 .arg(rectangle->objectName(), fill.name()));
    rectangle->setAttribute(Qt::WA_StyledBackground);
}

QColor fillColour(const QWidget *rectangle)
{
    return rectangle ? rectangle->property(kFillProperty).value<QColor>() : QColor();
}

void setBackdrop(QLabel *canvas, const QPixmap &picture)
{
    canvas->setScaledContents(true);
    if (picture.isNull())
        canvas->clear();
    else
        canvas->setPixmap(picture);
}

void setLabelText(QLabel *label, const QString &text)
{
    label->setTextFormat(Qt::PlainText);
    label->setText(displayText(text));
}

} // namespace velmora
