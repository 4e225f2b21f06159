// Every caption of every window fits its control with this platform's fonts:
// each window of the program is opened as the user reaches it, and every
// label and button shown is measured against the room its control gives the
// text, inside what its window lets be seen.
#include "Control.h"
#include "ProgramFixture.h"

#include "diary/AppointHistWin.h"
#include "diary/Calendar.h"
#include "diary/DiaryWindow.h"
#include "diary/StudAppointWindow.h"
#include "help/AboutBox.h"
#include "help/HelpWindow.h"
#include "invoices/InvoiceWindow.h"
#include "invoices/NewInvoiceWindow.h"
#include "invoices/Paymentwindow.h"
#include "ledger/AttendanceWindow.h"
#include "ledger/NewAttendanceWindow.h"
#include "shell/Agreement.h"
#include "shell/App.h"
#include "shell/BackupWindow.h"
#include "shell/Dialog1.h"
#include "students/BillingDetails.h"
#include "students/ClientWindow.h"
#include "students/DeleteClientDialog.h"
#include "students/FindDialog.h"
#include "students/SelectionErrorDialog.h"
#include "students/SelectionWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextDocumentFragment>

#include <climits>
#include <ostream>

namespace velmora::test {
namespace {

// Where a control's text is drawn and where it may be seen.
struct Room {
    QRect box;  // the rectangle the control lays its text out in
    QRect seen; // the part of the control its parents and window let show
};

// The control's own rectangle, cut by every parent up to the window.
QRect seenPart(const QWidget *control)
{
    QRect seen = control->rect();
    for (const QWidget *parent = control->parentWidget(); parent; parent = parent->parentWidget()) {
        const QPoint offset = control->mapTo(parent, QPoint(0, 0));
        seen &= parent->rect().translated(-offset);
        if (parent->isWindow())
            break;
    }
    return seen;
}

Room roomOf(const QLabel *label, const QFontMetrics &metrics)
{
    QRect box = label->contentsRect();
    const int margin = label->margin();
    box.adjust(margin, margin, -margin, -margin);
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = metrics.horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent > 0) {
        const Qt::Alignment align = label->alignment();
        if (align & Qt::AlignLeft)
            box.setLeft(box.left() + indent);
        if (align & Qt::AlignRight)
            box.setRight(box.right() - indent);
        if (align & Qt::AlignTop)
            box.setTop(box.top() + indent);
        if (align & Qt::AlignBottom)
            box.setBottom(box.bottom() - indent);
    }
    return {box, seenPart(label)};
}

Room roomOf(const QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QRect box = button->rect();
    if (auto *push = qobject_cast<const QPushButton *>(button)) {
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        box = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    } else if (qobject_cast<const QCheckBox *>(button)) {
        box = button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button);
    } else if (qobject_cast<const QRadioButton *>(button)) {
        box = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
    }
    if (!button->icon().isNull())
        box.setLeft(box.left() + button->iconSize().width() + 4);
    return {box, seenPart(button)};
}

// The text as it is drawn: rich text as the words it shows, a button's
// mnemonic marks left out.
QString shownText(const QLabel *label)
{
    const QString text = label->text();
    const bool rich = label->textFormat() == Qt::RichText
                      || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    return rich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

QString shownText(const QAbstractButton *button)
{
    QString text = button->text();
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

struct Cut {
    QString control, text;
    QSize needed, available;
};

// Where the ink of the text falls when the control draws it in its box, at
// the control's resolution, with nothing cut away.
QRect inkOf(const QWidget *control, const QRect &box, int flags, const QString &text)
{
    const QFont font = control->font();
    const QRect laidOut = QFontMetrics(font, control).boundingRect(box, flags, text);
    const QRect area = laidOut.united(box).adjusted(-16, -16, 16, 16);
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = qRound(control->logicalDpiY() / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.translate(-area.topLeft());
        painter.drawText(box, flags | Qt::TextDontClip, text);
    }
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (left > right)
        return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom)).translated(area.topLeft());
}

// Whether the text drawn in the room shows whole: none of its ink falls
// outside the box (the control draws nothing past it) or outside what can be
// seen. The width needed is the widest line's advance (or, wrapped, the
// widest line it wraps into), or the ink's where that is wider.
std::optional<Cut> measure(const QWidget *control, const QString &text, const Room &room, Qt::Alignment align,
                           bool wraps)
{
    const QFontMetrics metrics(control->font(), control);
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    const QString drawn = lines.join(QLatin1Char('\n'));
    const int flags = int(align) | (wraps ? int(Qt::TextWordWrap) : 0);
    int widest = 0;
    if (wraps) {
        widest = metrics.boundingRect(room.box, flags, drawn).width();
    } else {
        for (const QString &line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    const QRect ink = inkOf(control, room.box, flags, drawn);
    const QRect shown = room.box & room.seen;
    // The text may reach past its box by a glyph's empty side, never by ink.
    if (ink.isNull() || shown.contains(ink))
        return std::nullopt;
    return Cut{control->objectName(), text, QSize(std::max(widest, ink.width()), ink.height()), shown.size()};
}

// Every visible label and button of the window whose caption is cut.
QList<Cut> cutCaptions(QWidget *window)
{
    QList<Cut> cuts;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(window) || label->text().isEmpty())
            continue;
        label->ensurePolished();
        const QString text = shownText(label);
        if (text.trimmed().isEmpty())
            continue;
        const QFontMetrics metrics(label->font());
        if (auto cut = measure(label, text, roomOf(label, metrics), label->alignment(), label->wordWrap()))
            cuts << *cut;
    }
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(window) || button->text().trimmed().isEmpty())
            continue;
        button->ensurePolished();
        const bool push = qobject_cast<QPushButton *>(button) != nullptr;
        const Qt::Alignment align = push ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
        if (auto cut = measure(button, shownText(button), roomOf(button), align, false))
            cuts << *cut;
    }
    return cuts;
}

class CaptionsTest : public ProgramTest, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // One student with a billing contact, an invoice, a ledger row and a
        // booked diary page, so every page has its student and rows to show.
        file().exec("INSERT INTO ClientDB (ClientID, LastName, FirstName, City, appnt, BillFirstName, BillLastName) "
                    "VALUES ('500', 'Adams', 'Ann', 'Kew', '4-Jan-2010', 'Peter', 'Adams');"
                    "INSERT INTO InvoiceDB (RefID, ClientID, Name, Description, Quantity, UnitPrice, SubTotal, Total, "
                    "DateDue) VALUES ('200', '500', 'Adams', 'Piano lessons', '4', '30', '120', '$120.00', '1-Feb-2010');"
                    "INSERT INTO AttendanceDB (RefID, ClientID, Date, Amount, Method, Show, Comments) "
                    "VALUES ('1', '500', '4-Jan-2010', '30', 'Cash', 'Yes', 'Scales');"
                    "INSERT INTO DiaryDB (Date, NineAM) VALUES ('4-Jan-2010', 'Ann Adams');");
        ASSERT_TRUE(startProgram());
    }

    // Presses a button of a window, as the user would.
    static void press(QWidget *window, const char *button)
    {
        activate(window);
        QTest::mouseClick(control<QPushButton>(window, button), Qt::LeftButton);
        settle();
    }

    // The Front Page, then Student Details showing Ann Adams.
    static ClientWindow *hub()
    {
        if (ClientWindow *open = ClientWindow::ifOpen()) {
            open->showInFront();
            return open;
        }
        Agreement::ifOpen()->PushButton1_Action();
        settle();
        press(Dialog1::ifOpen(), "PushButton5");
        return ClientWindow::ifOpen();
    }

    // Opens the window with that title as the user reaches it.
    static QWidget *open(const QString &name)
    {
        if (name == "Agreement")
            return Agreement::ifOpen();
        if (name == "Front Page") {
            Agreement::ifOpen()->PushButton1_Action();
            settle();
            return Dialog1::ifOpen();
        }
        if (name == "Backup page") {
            Agreement::ifOpen()->PushButton1_Action();
            settle();
            press(Dialog1::ifOpen(), "PushButton4");
            return BackupWindow::ifOpen();
        }
        if (name == "Student Details")
            return hub();
        if (name == "Find") {
            press(hub(), "FindButton");
            return FindDialog::ifOpen();
        }
        if (name == "Notice") {
            press(hub(), "NewClientButton");
            press(hub(), "DeleteClientButton"); // no last name: the notice
            return SelectionErrorDialog::ifOpen();
        }
        // The notice as the other pages ask for it, each with its own texts.
        if (name == "Notice for a ledger row")
            return SelectionErrorDialog::open(CallerStudentDetails);
        if (name == "Notice for an invoice")
            return SelectionErrorDialog::open(CallerInvoiceList);
        if (name == "Notice for a list")
            return SelectionErrorDialog::open(CallerAttendance);
        if (name == "Delete") {
            press(hub(), "DeleteClientButton");
            return DeleteClientDialog::ifOpen();
        }
        if (name == "Billing Details") {
            press(hub(), "ClntBillbtt");
            return BillingDetails::ifOpen();
        }
        if (name == "Students at a Glance") {
            press(hub(), "AtaGlancebttn");
            return SelectionWindow::ifOpen();
        }
        if (name == "Scheduler") {
            press(hub(), "Schedbttn");
            return DiaryWindow::ifOpen();
        }
        if (name == "Calendar") {
            // Its own GetDate waits for a pick; shown the way it shows.
            Calendar *calendar = Calendar::instance();
            calendar->showInFront();
            return calendar;
        }
        if (name == "Pick list") {
            press(hub(), "ClinetAppoint");
            return StudAppointWindow::ifOpen();
        }
        if (name == "Appointment History") {
            press(hub(), "ClinetAppoint");
            press(StudAppointWindow::ifOpen(), "StudentHISTBttn");
            return AppointHistWin::ifOpen();
        }
        if (name == "New Invoice") {
            press(hub(), "InvNewBtt");
            return NewInvoiceWindow::ifOpen();
        }
        if (name == "Invoice List") {
            press(hub(), "Invoicebttn");
            return InvoiceWindow::ifOpen();
        }
        if (name == "Payment Totals") {
            press(hub(), "Incomebttn");
            return Paymentwindow::ifOpen();
        }
        if (name == "Ledger") {
            press(hub(), "Attenbut");
            return AttendanceWindow::ifOpen();
        }
        if (name == "Ledger entry") {
            press(hub(), "Attenbut");
            AttendanceWindow *ledger = AttendanceWindow::ifOpen();
            if (!ledger)
                return nullptr;
            NewAttendanceWindow *form = NewAttendanceWindow::openNew();
            settle();
            return form;
        }
        if (name == "Help") {
            hub();
            App().CallerWIndow = CallerStudentDetails;
            showHelpWindow();
            settle();
            return HelpWindow::ifOpen();
        }
        if (name == "About") {
            AboutBox *about = AboutBox::instance();
            about->showInFront();
            return about;
        }
        ADD_FAILURE() << "no way to open " << name.toStdString();
        return nullptr;
    }
};

TEST_P(CaptionsTest, EveryLabelAndButtonShowsItsWholeCaption)
{
    const QString name = QString::fromLatin1(GetParam());
    QWidget *window = open(name);
    ASSERT_NE(window, nullptr) << name.toStdString();
    activate(window);
    settle();
    ASSERT_TRUE(window->isVisible());
    for (const Cut &cut : cutCaptions(window)) {
        ADD_FAILURE() << name.toStdString() << ": " << cut.control.toStdString() << " \""
                      << cut.text.toStdString() << "\" needs " << cut.needed.width() << " x " << cut.needed.height()
                      << ", has " << cut.available.width() << " x " << cut.available.height();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, CaptionsTest,
                         ::testing::Values("Agreement", "Front Page", "Backup page", "Student Details", "Find",
                                           "Notice", "Notice for a ledger row", "Notice for an invoice",
                                           "Notice for a list", "Delete", "Billing Details", "Students at a Glance",
                                           "Scheduler", "Calendar", "Appointment History", "Pick list",
                                           "New Invoice", "Invoice List", "Payment Totals", "Ledger",
                                           "Ledger entry", "Help", "About"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             QString name = QString::fromLatin1(info.param);
                             name.remove(QLatin1Char(' '));
                             return name.toStdString();
                         });

} // namespace
} // namespace velmora::test
