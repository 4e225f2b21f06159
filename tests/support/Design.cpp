/*
 * Checks a built window against a table of expected values and walks its Tab order. expectDesigned
 * finds each row's control by object name, reads its text, editability and colours through the
 * helpers, and reports all of that control's differences as one failure before going on to the
 * next row. A control of a kind that shownText or editingOf does not know counts as a difference
 * too. expectTabOrder sends key presses, so it activates the window and moves its focus.
 */
#include "Design.h"

#include "kit/Drive.h"
#include "platform/Controls.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>


namespace velmora::test {
namespace {

// The text the control shows, and whether it has one at all.
bool shownText(const QWidget *control, QString &text)
{
    if (auto *label = qobject_cast<const QLabel *>(control))
        text = label->text();
    else if (auto *button = qobject_cast<const QAbstractButton *>(control))
        text = button->text();
    else if (auto *line = qobject_cast<const QLineEdit *>(control))
        text = line->text();
    else if (auto *box = qobject_cast<const QTextEdit *>(control))
        text = box->toPlainText();
    else if (auto *plain = qobject_cast<const QPlainTextEdit *>(control))
        text = plain->toPlainText();
    else if (auto *popup = qobject_cast<const QComboBox *>(control)) {
        QStringList items;
        for (int i = 0; i < popup->count(); ++i)
            items << popup->itemText(i);
        // Items A, B and C read as "A|B|C", so their order is checked along with their wording.
        text = items.join(QLatin1Char('|'));
    } else
        return false;
    return true;
}

// Whether the field takes typing; false when the control is no field.
bool editingOf(const QWidget *control, Editing &editing)
{
    bool readOnly = false;
    if (auto *line = qobject_cast<const QLineEdit *>(control))
        readOnly = line->isReadOnly();
    else if (auto *box = qobject_cast<const QTextEdit *>(control))
        readOnly = box->isReadOnly();
    else if (auto *plain = qobject_cast<const QPlainTextEdit *>(control))
        readOnly = plain->isReadOnly();
    else
        return false;
    editing = readOnly ? Editing::ReadOnly : Editing::Editable;
    return true;
}

// What the control draws as its fill: a filled rectangle's inside just over
// its border and clear of what it holds, or a field's background.
QColor drawnFill(QWidget *control)
{
    if (fillColour(control).isValid()) {
        const QImage drawn = control->grab().toImage();
        const qreal scale = drawn.devicePixelRatio();
        // The image is measured in device pixels, the control's height in logical ones. A control
        // 20 high at a ratio of 2 is read at x = 3 * 2 = 6 and y = 16 * 2 = 32, near its lower
        // left corner.
        return drawn.pixelColor(int(3 * scale), int((control->height() - 4) * scale));
    }
    // A text area draws its background in its viewport.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(control))
        control = area->viewport();
    // The Active group is named so that the answer is the same whether or not the window is in
    // front.
    return control->palette().color(QPalette::Active, control->backgroundRole());
}

// The colour the control writes its text in; a text area or a list writes
// in its viewport.
QColor drawnTextColour(const QWidget *control)
{
    if (auto *area = qobject_cast<const QAbstractScrollArea *>(control))
        control = area->viewport();
    return control->palette().color(QPalette::Active, control->foregroundRole());
}

QString hex(const QColor &colour)
{
    return colour.isValid() ? colour.name() : QStringLiteral("none");
}

QString hex(int rgb)
{
    // fromRgb ignores the top byte, so 0x0000ff, whose alpha bits are zero, still prints as
    // "#0000ff".
    return QColor::fromRgb(QRgb(rgb)).name();
}

const char *editingName(Editing editing)
{
    return editing == Editing::ReadOnly ? "read-only" : "editable";
}

} // namespace

void expectDesigned(const QWidget *window, std::span<const Designed> rows, const std::source_location &where)
{
    // Failures below carry the caller's file and line and the window's title, since a row's name
    // alone would not tell which check it belongs to.
    const ::testing::ScopedTrace trace(where.file_name(), int(where.line()), window->windowTitle().toStdString());
    for (const Designed &row : rows) {
        QWidget *control = window->findChild<QWidget *>(QString::fromLatin1(row.name));
        if (!control) {
            ADD_FAILURE() << "no control named " << row.name;
            continue;
        }
        // Polishing lets the style settle the control's palette, which may otherwise wait until
        // the control is first shown.
        control->ensurePolished();
        QStringList differences;
        // Only a null pointer skips this check: an empty string demands a control that can show
        // text and shows none.
        if (row.text) {
            QString text;
            if (!shownText(control, text))
                differences << QStringLiteral("shows no text");
            else if (text != QString::fromUtf8(row.text))
                differences << QStringLiteral("text \"%1\", designed \"%2\"").arg(text, QString::fromUtf8(row.text));
        }
        if (row.editing != Editing::Unchecked) {
            Editing editing = Editing::Unchecked;
            if (!editingOf(control, editing))
                differences << QStringLiteral("is no field");
            else if (editing != row.editing)
                differences << QStringLiteral("is %1, designed %2")
                                   .arg(QLatin1String(editingName(editing)), QLatin1String(editingName(row.editing)));
        }
        if (row.colour != kAnyColour) {
            const QColor colour = drawnTextColour(control);
            if (colour.rgb() != QColor::fromRgb(QRgb(row.colour)).rgb())
                differences << QStringLiteral("text colour %1, designed %2").arg(hex(colour), hex(row.colour));
        }
        if (row.fill != kAnyColour) {
            const QColor fill = drawnFill(control);
            // rgb() of an invalid colour is black, so without the validity test a fill that could
            // not be read would pass for a designed 0x000000.
            if (!fill.isValid() || fill.rgb() != QColor::fromRgb(QRgb(row.fill)).rgb())
                differences << QStringLiteral("fill %1, designed %2").arg(hex(fill), hex(row.fill));
        }
        if (differences.isEmpty())
            continue;
        ADD_FAILURE() << row.name << ": " << differences.join(QStringLiteral("; ")).toStdString();
    }
}

void expectTabOrder(QWidget *window, const QStringList &order, const std::source_location &where)
{
    const ::testing::ScopedTrace trace(where.file_name(), int(where.line()), window->windowTitle().toStdString());
    ASSERT_FALSE(order.isEmpty());
    kit::activate(window);
    QWidget *first = window->findChild<QWidget *>(order.first());
    ASSERT_NE(first, nullptr) << "no control named " << order.first().toStdString();
    first->setFocus(Qt::TabFocusReason);
    // The list starts from where the focus really landed, so a first control that refuses it shows
    // up as a difference.
    QStringList visited{QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString()};
    // One Tab for each name: for A, B and C three presses give A, B, C, A, which is the order with
    // its first name added again.
    for (int i = 0; i < order.size(); ++i) {
        QWidget *focused = QApplication::focusWidget();
        // With no focused control there is nothing to send the key to; the list stays short and
        // the comparison below fails.
        if (!focused)
            break;
        QTest::keyClick(focused, Qt::Key_Tab);
        visited << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    EXPECT_EQ(visited, QStringList(order) << order.first());
}

int firstShownPosition(QLineEdit *field)
{
    // Drawing the field settles how far it is scrolled.
    field->grab();
    const QRect inside = field->contentsRect();
    return field->cursorPositionAt(QPoint(inside.left() + 1, inside.center().y()));
}

} // namespace velmora::test
