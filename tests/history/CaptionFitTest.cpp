// Every text of the diary, the calendar, the history and its pick list fits
// its control in the fonts this platform draws them in, and none is drawn in
// a fallback font where the pages use Arial's stand-in.
#include "HistoryFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontInfo>
#include <QStyle>
#include <QStyleOptionButton>

namespace velmora::test {
namespace {

class CaptionFitTest : public HistoryTest {};

// The room a button's style leaves for its caption.
QRect captionRoom(const QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
}

// The controls of a window whose text does not fit them, each with the room
// it has and the room its text needs.
QStringList cutTexts(const QWidget *window)
{
    QStringList cut;
    const auto check = [&cut](const QWidget *control, const QString &text, QRect room, int flags) {
        if (text.isEmpty())
            return;
        const QRect need = QFontMetrics(control->font()).boundingRect(room, flags, text);
        if (need.width() > room.width() || need.height() > room.height())
            cut << QStringLiteral("%1 \"%2\": %3x%4 for %5x%6")
                       .arg(control->objectName(), text)
                       .arg(room.width())
                       .arg(room.height())
                       .arg(need.width())
                       .arg(need.height());
    };
    for (const QLabel *label : window->findChildren<QLabel *>())
        check(label, label->text(), label->contentsRect(),
              int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0));
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
        check(button, button->text(), captionRoom(button), Qt::AlignCenter | Qt::TextShowMnemonic);
    return cut;
}

// The controls of a window drawn in another family than Arial's stand-in.
QStringList otherFonts(const QWidget *window)
{
    const QString standIn = QFontInfo(QFont(QStringLiteral("Arial"))).family();
    QStringList other;
    for (const QWidget *control : window->findChildren<QWidget *>()) {
        const bool showsText = qobject_cast<const QLabel *>(control) || qobject_cast<const QAbstractButton *>(control)
                               || qobject_cast<const QLineEdit *>(control) || qobject_cast<const QTextEdit *>(control)
                               || qobject_cast<const QComboBox *>(control)
                               || qobject_cast<const QAbstractItemView *>(control);
        if (const QString family = QFontInfo(control->font()).family(); showsText && family != standIn)
            other << control->objectName() + ": " + family;
    }
    return other;
}

TEST_F(CaptionFitTest, EveryTextFitsItsControlInArialsStandIn)
{
    openHub();
    pressRecentAppointments();
    const QList<Window *> windows = {DiaryWindow::instance(), Calendar::instance(), AppointHistWin::instance(),
                                     pickList()};
    for (const Window *window : windows) {
        const std::string title = window->windowTitle().toStdString();
        for (const QString &cut : cutTexts(window->content()))
            ADD_FAILURE() << title << ": " << cut.toStdString();
        for (const QString &other : otherFonts(window->content()))
            ADD_FAILURE() << title << ": " << other.toStdString();
    }
}

} // namespace
} // namespace velmora::test
