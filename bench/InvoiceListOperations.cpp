// The invoice list and Payment Totals: the list of every invoice opened from
// the Student Details page, its refill for the student shown, and the income
// between two dates, beside the statements each step runs. The list is held
// cell by cell and the income to the cent against plain SQL on the file.
#include "Bench.h"
#include "Checks.h"
#include "Drive.h"
#include "Program.h"

#include "invoices/InvoiceWindow.h"
#include "invoices/Paymentwindow.h"
#include "shell/App.h"
#include "shell/Dialog1.h"
#include "students/ClientWindow.h"

#include <sqlite3.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

#include "ui_InvoiceWindow.h"

namespace velmora::bench {

namespace {

// The list reads the row ids in its order, then the rows the view shows, a
// block of them at a time, by their ids; the row id names the row the list
// acts on later.
const QString kOrder = QStringLiteral(" ORDER BY CAST(RefID AS INTEGER), RefID");
const QString kIds = QStringLiteral("SELECT rowid FROM InvoiceDB");
const QString kBlock = QStringLiteral(
    "SELECT rowid AS ListRowId, RefID, ClientID, Name, Total, DateDue, Paid, Paidate FROM InvoiceDB"
    " WHERE rowid IN (SELECT CAST(value AS INTEGER) FROM json_each(?))");
// A block the list reads: the ids of its last rows, as one JSON array.
Sql lastBlock(Studio &studio, const QString &where = QString(), const QStringList &values = {})
{
    QStringList ids;
    for (const QStringList &row : studio.sql().rows(kIds + where + kOrder, values))
        ids << row.value(0);
    return {kBlock, {QLatin1Char('[') + ids.mid(std::max<qsizetype>(0, ids.size() - 64)).join(QLatin1Char(',')) + QLatin1Char(']')}};
}
// The list's eight cells in the list's order; Days Overdue stays empty until the overdue check.
const QString kCells =
    QStringLiteral("SELECT Name, ClientID, Total, DateDue, RefID, '', Paid, Paidate FROM InvoiceDB");
// The list's row ids in its order, and one row's cells by its id under the list's
// headings: the floor of a list that reads only the rows it shows.
const QString kListIds = QStringLiteral("SELECT rowid FROM InvoiceDB ORDER BY CAST(RefID AS INTEGER), RefID");
const QString kCellsById = QStringLiteral(
    "SELECT Name AS \"Name\", ClientID AS \"Student ID\", Total AS \"Amount\", DateDue AS \"Date Due\","
    " RefID AS \"Invoice #\", '' AS \"Days Overdue\", Paid AS \"Pay Status\", Paidate AS \"Date Paid\""
    " FROM InvoiceDB WHERE rowid = ?");
// The hub's save of the student shown, before or after the page.
const QString kStudent = QStringLiteral("Select * From ClientDB WHERE ClientID = ?");
const QString kPaid = QStringLiteral("SELECT Paidate, Total FROM InvoiceDB WHERE Paidate <> ''");

// The program at the Student Details page with nothing else open, on a
// student spread over the list by the run.
ClientWindow *atHub(Run &run, Student *shown)
{
    ensureFrontPage();
    // The list and the income page hide the hub: it comes back before they
    // close, as their Close buttons bring it, so a page stays on screen.
    if (ClientWindow *hidden = ClientWindow::ifOpen())
        hidden->show();
    ClientWindow *hub = hubAlone();
    hub->showInFront();
    activate(hub);
    const auto list = run.studio.listOrder();
    const int row = spreadRow(run, int(list.size()));
    hub->setListIndex(row);
    settle();
    *shown = list[size_t(row)];
    return hub;
}

// The list's columns as the page sets them: shares of its 885 pixels.
std::vector<int> listWidths()
{
    std::vector<int> widths;
    for (int share : {20, 10, 12, 10, 10, 12, 16, 11})
        widths.push_back(885 * share / 100);
    return widths;
}

InvoiceWindow *invoiceList()
{
    return mustBeOpen(InvoiceWindow::ifOpen(), "invoice list");
}

// The list shows the rows of the statement, every cell in order, the last row selected.
QString listShows(Studio &studio, const QString &sql, const QStringList &values)
{
    InvoiceWindow *page = invoiceList();
    const QAbstractItemModel *model = control<QTableView>(page, "List")->model();
    if (QString wrong = listHolds(QStringLiteral("the invoice list"), model, studio.sql(), sql, values); !wrong.isEmpty())
        return wrong;
    if (page->listIndex() != model->rowCount() - 1)
        return QStringLiteral("row %1 is selected, not the last, %2").arg(page->listIndex()).arg(model->rowCount() - 1);
    return QString();
}

Operation openList()
{
    auto student = std::make_shared<Student>();
    Operation op{
        QStringLiteral("Invoice List (every invoice)"), Kind::PageOpen, Grows::WithInvoices, 5,
        [student](Run &run) { atHub(run, student.get()); },
        [](Run &) { click(control<QPushButton>(ClientWindow::ifOpen(), "Invoicebttn")); },
        [](Run &run) { return listShows(run.studio, kCells + kOrder, {}); },
        [student](Run &run) { return std::vector<Sql>{{kIds + kOrder}, lastBlock(run.studio), {kStudent, {student->id}}}; },
    };
    // The list reads the ids in its order and the cells of the rows on screen.
    op.best = [student](Run &) {
        Sql list{kListIds, {}, QStringLiteral("List"), nullptr, kCellsById};
        list.widths = listWidths();
        list.rowNumbers = false;
        list.atEnd = true;
        return std::vector<Sql>{list, {kStudent, {student->id}}};
    };
    op.forms = {designerForm<Ui::InvoiceWindowForm>("InvoiceWindow")};
    op.floorFactor = 1.5;
    return op;
}

// How the list orders its rows by a column, in plain SQL: the key the column
// sorts by, cells that give none first.
struct SortedBy {
    int column;
    QString key;
    const char *stored; // the column the list reads of every row for it
};
const QString kDayKey = QStringLiteral(
    "(SELECT CASE WHEN m > 0 AND substr(r, 4, 1) = '-' THEN CAST(substr(r, 5) AS INTEGER) * 10000 + m * 100 + CAST(d AS INTEGER)"
    " ELSE -1 END FROM (SELECT %1 AS d, substr(%1, instr(%1, '-') + 1) AS r,"
    " (instr('JanFebMarAprMayJunJulAugSepOctNovDec', substr(substr(%1, instr(%1, '-') + 1), 1, 3)) + 2) / 3 AS m))");
const SortedBy kSorts[] = {
    {0, QStringLiteral("lower(ifnull(Name, ''))"), "Name"},
    {2, QStringLiteral("CAST(round(CAST(replace(replace(ifnull(Total, ''), '$', ''), ',', '') AS REAL) * 100) AS INTEGER)"), "Total"},
    {3, kDayKey.arg(QStringLiteral("DateDue")), "DateDue"},
    {1, QStringLiteral("CAST(ClientID AS INTEGER)"), "ClientID"},
    {6, QStringLiteral("lower(ifnull(Paid, ''))"), "Paid"},
    {7, kDayKey.arg(QStringLiteral("Paidate")) + QStringLiteral(", ifnull(Paidate, '')"), "Paidate"},
};

// A click on the column's heading, as the user sorts.
void clickHeading(QTableView *list, int column)
{
    QHeaderView *headings = list->horizontalHeader();
    QTest::mouseClick(headings->viewport(), Qt::LeftButton, {},
                      QPoint(headings->sectionViewportPosition(column) + headings->sectionSize(column) / 2,
                             headings->height() / 2));
}

Operation sortList()
{
    struct State {
        QString selected; // the invoice selected before the sort
    };
    auto state = std::make_shared<State>();
    auto student = std::make_shared<Student>();
    Operation op{
        QStringLiteral("Sort the invoice list by a heading"), Kind::Action, Grows::WithInvoices, 7,
        [state, student](Run &run) {
            ClientWindow *hub = atHub(run, student.get());
            click(control<QPushButton>(hub, "Invoicebttn"));
            settle();
            InvoiceWindow *page = invoiceList();
            activate(page);
            const QAbstractItemModel *model = control<QTableView>(page, "List")->model();
            state->selected = model->index(page->listIndex(), 4).data().toString();
        },
        [](Run &run) {
            clickHeading(control<QTableView>(invoiceList(), "List"), kSorts[size_t(run.index) % std::size(kSorts)].column);
        },
        [state](Run &run) {
            const SortedBy &by = kSorts[size_t(run.index) % std::size(kSorts)];
            InvoiceWindow *page = invoiceList();
            const QTableView *list = control<QTableView>(page, "List");
            const bool down = list->horizontalHeader()->sortIndicatorOrder() == Qt::DescendingOrder;
            // Equal cells keep the order the list had, by invoice number.
            const QString sql = kCells + QStringLiteral(" ORDER BY ") + by.key.split(QStringLiteral(", ")).join(down ? " DESC, " : ", ")
                                + (down ? QStringLiteral(" DESC") : QString()) + QStringLiteral(", CAST(RefID AS INTEGER), RefID");
            if (QString wrong = listHolds(QStringLiteral("the sorted list"), list->model(), run.studio.sql(), sql);
                !wrong.isEmpty())
                return wrong;
            const QString selected = list->model()->index(page->listIndex(), 4).data().toString();
            if (selected != state->selected)
                return QStringLiteral("invoice %1 is selected after the sort, not %2").arg(selected, state->selected);
            return QString();
        },
        // The column of every row, then the rows the view shows in the new order: the
        // list keeps the rows it read, so it reads none when those now on screen are
        // among them.
        [](Run &run) {
            const SortedBy &by = kSorts[size_t(run.index) % std::size(kSorts)];
            Sql shown = lastBlock(run.studio);
            shown.whenNotHeld = true;
            return std::vector<Sql>{{QStringLiteral("SELECT rowid, %1 FROM InvoiceDB").arg(QLatin1String(by.stored))},
                                    shown};
        },
    };
    op.underMs = 50;
    return op;
}

Operation studentsInvoices()
{
    auto student = std::make_shared<Student>();
    const QString mine = QStringLiteral(" WHERE ClientID = ?");
    Operation op{
        QStringLiteral("Invoices of selected student (the list refilled)"), Kind::Action, Grows::WithStudents, 5,
        [student](Run &run) { atHub(run, student.get()); },
        [](Run &) { click(control<QPushButton>(ClientWindow::ifOpen(), "InvSelClntbttn11")); },
        [student, mine](Run &run) { return listShows(run.studio, kCells + mine + kOrder, {student->id}); },
        [student, mine](Run &run) {
            return std::vector<Sql>{{kStudent, {student->id}}, {kIds + mine + kOrder, {student->id}},
                                    lastBlock(run.studio, mine, {student->id})};
        },
    };
    op.best = [student, mine](Run &) {
        Sql list{kCells + mine + kOrder, {student->id}, QStringLiteral("List")};
        list.widths = listWidths();
        list.rowNumbers = false;
        list.atEnd = true;
        return std::vector<Sql>{{kStudent, {student->id}}, list};
    };
    op.forms = {designerForm<Ui::InvoiceWindowForm>("InvoiceWindow")};
    return op;
}

// The bounds the income is asked between: the paid dates of the paid
// invoices a quarter and three quarters into the file, so that each bound's
// own day holds a paid invoice and both bounds leave paid invoices out.
struct Bounds {
    QDate from, to;
};
QDate paidDateAt(Studio &studio, double share)
{
    static const QStringList kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int paid = studio.count(QStringLiteral("InvoiceDB"), QStringLiteral("Paidate <> ''"));
    const QStringList parts =
        studio.sql()
            .value(QStringLiteral("SELECT Paidate FROM InvoiceDB WHERE Paidate <> ''"
                                  " ORDER BY CAST(RefID AS INTEGER) LIMIT 1 OFFSET ?"),
                   {QString::number(int(paid * share))})
            .split(QLatin1Char('-'));
    const QDate date = parts.size() == 3 ? QDate(parts[2].toInt(), int(kMonths.indexOf(parts[1])) + 1, parts[0].toInt())
                                         : QDate();
    if (!date.isValid())
        throw StepFailed(QStringLiteral("the studio has no paid invoice to bound the income by"));
    return date;
}
Bounds boundsOf(Studio &studio)
{
    return {paidDateAt(studio, 0.25), paidDateAt(studio, 0.75)};
}

// A day as one number that orders as the days do.
int dayKey(int year, int month, int day)
{
    return year * 10000 + month * 100 + day;
}

// The income between the bounds, in cents, by plain SQL: the paid date's
// three parts read apart, the total without its "$" and ",".
qint64 incomeInFile(Studio &studio, const Bounds &b)
{
    const QString sql = QStringLiteral(
        "WITH paid AS (SELECT Total, Paidate AS d, substr(Paidate, instr(Paidate, '-') + 1) AS rest"
        "              FROM InvoiceDB WHERE Paidate <> ''),"
        " days AS (SELECT Total, CAST(d AS INTEGER) AS day,"
        "                 (instr('JanFebMarAprMayJunJulAugSepOctNovDec', substr(rest, 1, 3)) + 2) / 3 AS month,"
        "                 CAST(substr(rest, instr(rest, '-') + 1) AS INTEGER) AS year"
        "          FROM paid WHERE substr(rest, 4, 1) = '-')"
        " SELECT coalesce(sum(CAST(round(CAST(replace(replace(Total, '$', ''), ',', '') AS REAL) * 100) AS INTEGER)), 0)"
        " FROM days WHERE month > 0 AND year * 10000 + month * 100 + day BETWEEN CAST(?1 AS INTEGER) AND CAST(?2 AS INTEGER)");
    bool ok = false;
    const qint64 cents = studio.sql()
                             .value(sql, {QString::number(dayKey(b.from.year(), b.from.month(), b.from.day())),
                                          QString::number(dayKey(b.to.year(), b.to.month(), b.to.day()))})
                             .toLongLong(&ok);
    if (!ok)
        throw StepFailed(QStringLiteral("the income could not be read: ") + studio.sql().error());
    return cents;
}

// A sum as the page writes it: "$0.00" for nothing, else a "$", the whole
// dollars with a comma between groups of three (none when there are none), a
// point and two decimals.
QString incomeText(qint64 cents)
{
    if (cents == 0)
        return QStringLiteral("$0.00");
    const bool negative = cents < 0;
    const qint64 whole = std::abs(cents) / 100, part = std::abs(cents) % 100;
    QString dollars = whole ? QString::number(whole) : QString();
    for (int at = int(dollars.size()) - 3; at > 0; at -= 3)
        dollars.insert(at, QLatin1Char(','));
    return QStringLiteral("%1$%2.%3").arg(negative ? QStringLiteral("-") : QString(), dollars).arg(part, 2, 10, QLatin1Char('0'));
}

// The floor's own work on a paid row: the date's three parts and the
// amount's cents read straight from the text.
struct IncomeSum {
    int from = 0, to = 0;
    qint64 cents = 0;

    void add(const unsigned char *date, const unsigned char *total)
    {
        static const char kMonths[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
        if (!date || !total)
            return;
        int day = 0;
        const unsigned char *p = date;
        for (; *p >= '0' && *p <= '9'; ++p)
            day = day * 10 + (*p - '0');
        if (*p++ != '-' || !p[0] || !p[1] || !p[2] || p[3] != '-')
            return;
        int month = 0;
        for (int m = 0; m < 12 && !month; ++m)
            if ((p[0] | 0x20) == (kMonths[3 * m] | 0x20) && (p[1] | 0x20) == kMonths[3 * m + 1]
                && (p[2] | 0x20) == kMonths[3 * m + 2])
                month = m + 1;
        if (!month)
            return;
        int year = 0;
        for (p += 4; *p >= '0' && *p <= '9'; ++p)
            year = year * 10 + (*p - '0');
        const int key = dayKey(year, month, day);
        if (key < from || key > to)
            return;
        qint64 whole = 0, part = 0;
        int decimals = 0;
        bool point = false;
        for (const unsigned char *t = total; *t; ++t) {
            if (*t == '$' || *t == ',')
                continue;
            if (*t == '.' && !point) {
                point = true;
            } else if (*t >= '0' && *t <= '9') {
                if (!point)
                    whole = whole * 10 + (*t - '0');
                else if (decimals < 2)
                    part = part * 10 + (*t - '0'), ++decimals;
            } else {
                break;
            }
        }
        for (; decimals < 2; ++decimals)
            part *= 10;
        cents += whole * 100 + part;
    }
};

Operation income()
{
    auto student = std::make_shared<Student>();
    Operation op{
        QStringLiteral("Payment Totals (Total Sum between two dates)"), Kind::Action, Grows::WithInvoices, 5,
        [student](Run &run) {
            atHub(run, student.get());
            click(control<QPushButton>(ClientWindow::ifOpen(), "Incomebttn"));
            settle();
            Paymentwindow *page = mustBeOpen(Paymentwindow::ifOpen(), "Payment Totals");
            activate(page);
            const Bounds b = boundsOf(run.studio);
            control<QLineEdit>(page, "FromField")->setText(dateText(b.from));
            control<QLineEdit>(page, "ToField")->setText(dateText(b.to));
        },
        [](Run &) { click(control<QPushButton>(Paymentwindow::ifOpen(), "TotalSumButton")); },
        [](Run &run) {
            const QString total =
                control<QLineEdit>(mustBeOpen(Paymentwindow::ifOpen(), "Payment Totals"), "TotalAmountField")->text();
            const QString expected = incomeText(incomeInFile(run.studio, boundsOf(run.studio)));
            return total == expected ? QString()
                                     : QStringLiteral("the total reads \"%1\", the file's paid invoices add up to \"%2\"")
                                           .arg(total, expected);
        },
        [](Run &) { return std::vector<Sql>{{kPaid}}; },
    };
    auto sum = std::make_shared<IncomeSum>();
    op.best = [sum](Run &run) {
        const Bounds b = boundsOf(run.studio);
        *sum = IncomeSum{dayKey(b.from.year(), b.from.month(), b.from.day()), dayKey(b.to.year(), b.to.month(), b.to.day())};
        return std::vector<Sql>{{kPaid, {}, {}, [sum](sqlite3_stmt *row) {
                                     sum->add(sqlite3_column_text(row, 0), sqlite3_column_text(row, 1));
                                 }}};
    };
    op.floorCheck = [sum](Run &run) {
        const qint64 expected = incomeInFile(run.studio, boundsOf(run.studio));
        return sum->cents == expected ? QString()
                                      : QStringLiteral("the floor's sum is %1 cents, the file's %2").arg(sum->cents).arg(expected);
    };
    op.floorFactor = 1.5;
    return op;
}

} // namespace

std::vector<Operation> invoiceListOperations()
{
    return {openList(), sortList(), studentsInvoices(), income()};
}

} // namespace velmora::bench
