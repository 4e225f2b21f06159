/*
 * Gives plain widgets their look without subclassing them. A filled rectangle keeps its colour in
 * a dynamic property, which one shared event filter reads at each paint; one-line fields share a
 * proxy style for each frame colour. The filter and the styles are made on first use, belong to
 * qApp and are held through QPointer, so they are made anew if they have been destroyed.
 */
#include "platform/Controls.h"

#include "platform/Dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

namespace velmora {

namespace {
constexpr char kFillProperty[] = "fillColour";

// Paints a filled rectangle's fill and border before the rectangle paints
// what it holds.
class FillPainter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            auto *rectangle = static_cast<QWidget *>(watched);
            // This painter ends with the block, before the widget opens its own; Qt allows one
            // active painter on a widget at a time.
            QPainter painter(rectangle);
            painter.fillRect(rectangle->rect(), fillColour(rectangle));
            painter.setPen(Qt::black);
            painter.setBrush(Qt::NoBrush);
            // A one-pixel outline reaches one pixel past the size it is given, so a 100 by 20
            // rectangle is drawn as 99 by 19 to keep its right and bottom lines visible.
            painter.drawRect(rectangle->rect().adjusted(0, 0, -1, -1));
        }
        // False lets the widget's own painting follow, on top of the fill.
        return false;
    }
};

FillPainter *fillPainter()
{
    static QPointer<FillPainter> painter;
    if (!painter)
        painter = new FillPainter(qApp);
    return painter;
}

// The fields' look: a white panel with a one-pixel border, clear until the
// field has the caret; the text sits inside the border.
class FieldLookStyle final : public QProxyStyle {
public:
    // A proxy style takes ownership of its base, so it gets a fresh style of the same name and not
    // the application's own object.
    explicit FieldLookStyle(const QColor &caretFrame)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), m_caretFrame(caretFrame)
    {
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_PanelLineEdit) {
            painter->fillRect(option->rect, Qt::white);
            if (option->state & State_HasFocus) {
                painter->save();
                painter->setPen(m_caretFrame);
                painter->setBrush(Qt::NoBrush);
                painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
                painter->restore();
            }
            return;
        }
        // The panel above has already drawn the border, so the separate frame draws nothing.
        if (element == PE_FrameLineEdit)
            return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override
    {
        if (element == SE_LineEditContents)
            return option->rect.adjusted(1, 1, -1, -1);
        return QProxyStyle::subElementRect(element, option, widget);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_DefaultFrameWidth && qobject_cast<const QLineEdit *>(widget))
            return 1;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    QColor m_caretFrame;
};

// One style for every field of a frame colour (the pages use one).
QStyle *fieldLookStyle(const QColor &caretFrame)
{
    static QHash<QRgb, QPointer<QStyle>> styles;
    // A new colour gets a null entry here, and a destroyed style leaves one, so both cases are
    // filled in below.
    QPointer<QStyle> &style = styles[caretFrame.rgba()];
    if (!style) {
        style = new FieldLookStyle(caretFrame);
        // QWidget::setStyle does not take ownership, so the application has to own the shared
        // style.
        style->setParent(qApp);
    }
    return style;
}

} // namespace

void setFillColour(QWidget *rectangle, const QColor &fill)
{
    rectangle->setProperty(kFillProperty, fill);
    // Installing the same filter again moves it and does not add a second one, so a changed colour
    // is still painted once.
    rectangle->installEventFilter(fillPainter());
    rectangle->update();
}

void setFieldLook(QLineEdit *field, const QColor &caretFrame)
{
    // Black text on white in every state, the field's own or disabled.
    QPalette palette = field->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Text, Qt::black);
        palette.setColor(group, QPalette::Base, Qt::white);
    }
    field->setPalette(palette);
    field->setStyle(fieldLookStyle(caretFrame));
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
    // Set to plain text so that angle brackets in the text are shown and not read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(displayText(text));
}

} // namespace velmora
