// The invoice list over a long list: thousands of invoices, of which the list
// holds only the ids and reads the cells of the rows on screen a block at a
// time, keeping a few screens of them. What it shows far down, after sorts,
// after the rows it kept were let go, and what its steps do to rows far down,
// checked against plain SQL on the file.

#include "ListFixture.h"

#include "common/DateText.h"
#include "invoices/InvoiceList.h"

#include <QHeaderView>
#include <QScrollBar>

namespace velmora::test {

namespace {

constexpr int kInvoices = 2500;
// The day the tests run on: some invoices are due before it, some after.
const QDate kToday(2010, 3, 15);

// A stored date text (day, month name, year: "1-Jan-2010", "01-jan-2010") as
// the ISO text SQLite reads dates by; any other text gives no day.
QString isoOf(const QString &column)
{
    const QString c = QStringLiteral("IFNULL(") + column + QStringLiteral(", '')");
    return QStringLiteral("printf('%04d-%02d-%02d', CAST(substr(") + c + QStringLiteral(", instr(") + c
           + QStringLiteral(", '-') + 5) AS INTEGER), (instr('JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC', upper(substr(")
           + c + QStringLiteral(", instr(") + c + QStringLiteral(", '-') + 1, 3))) + 2) / 3, CAST(") + c
           + QStringLiteral(" AS INTEGER))");
}

// A date as the program stores it: the day (a leading zero and a month in
// capitals now and then, as other tools wrote them), the month, the year.
QString storedDateOf(const QString &isoDate, const QString &i)
{
    const QString month = "substr('JanFebMarAprMayJunJulAugSepOctNovDec', strftime('%m', " + isoDate + ") * 3 - 2, 3)";
    return "CASE WHEN " + i + " % 13 = 0 THEN strftime('%d', " + isoDate + ") ELSE CAST(strftime('%d', " + isoDate
           + ") AS INTEGER) END || '-' || CASE WHEN " + i + " % 11 = 0 THEN upper(" + month + ") ELSE " + month
           + " END || '-' || strftime('%Y', " + isoDate + ")";
}

// The sort keys of a column, as the list orders its cells: names in any
// letter case, numbers as numbers, amounts by their cents, dates by the day
// with the cells that name none first (by their text), the days overdue as
// numbers with the empty cells first.
QStringList keysOf(int column)
{
    switch (column) {
    case kInvoiceName: return {"lower(IFNULL(Name, ''))"};
    case kInvoiceClientId: return {"CAST(ClientID AS INTEGER)"};
    case kInvoiceAmount:
        return {"CAST(ROUND(CAST(REPLACE(REPLACE(IFNULL(Total, ''), '$', ''), ',', '') AS REAL) * 100) AS INTEGER)"};
    case kInvoiceDateDue: return {"dueDay", "CASE WHEN dueDay IS NULL THEN IFNULL(DateDue, '') ELSE '' END"};
    case kInvoiceRefId: return {"CAST(RefID AS INTEGER)"};
    case kInvoiceOverdue: return {"overdue"};
    case kInvoicePayStatus: return {"lower(IFNULL(Paid, ''))"};
    case kInvoiceDatePaid: return {"paidDay", "CASE WHEN paidDay IS NULL THEN IFNULL(Paidate, '') ELSE '' END"};
    }
    return {};
}

struct Sort {
    int column;
    Qt::SortOrder order;
};

// The ORDER BY of a list sorted by these headings in turn: a sort keeps the
// order of equal cells, so the last sort's keys come first, then the one's
// before it, and last the order the list was read in.
QString orderOf(const std::vector<Sort> &sorts)
{
    QStringList terms;
    for (auto sort = sorts.rbegin(); sort != sorts.rend(); ++sort)
        for (const QString &key : keysOf(sort->column))
            terms << key + (sort->order == Qt::AscendingOrder ? " ASC" : " DESC");
    terms << "CAST(RefID AS INTEGER)" << "RefID";
    return terms.join(", ");
}

// One list row as the file holds it: its row id, then its eight cells.
using FileRow = QStringList;

QStringList cellsOf(const FileRow &row)
{
    return row.mid(1);
}

} // namespace

class LongListTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        for (const char *student : {"9", "500", "501", "1000"})
            addStudent(student, "Adams", "Ann");
        clock.fixed = QDateTime(kToday, QTime(9, 0));
        // Inserted in one go, not in number order: the file's order is not the
        // list's. Numbers 200 to 2699, whose text order is not their order;
        // four students, one with most of the invoices; names, amounts and
        // statuses that repeat; paid and unpaid, due before and after today,
        // a due date with no such day and a few empty cells.
        const QString due = "date('2009-03-01', '+' || ((i * 53) % 500) || ' days')";
        const QString paidOn = "date('2009-03-01', '+' || ((i * 53) % 500 + 9) || ' days')";
        file().exec(
            "BEGIN;"
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < "
            + QString::number(kInvoices - 1)
            + ")"
              " INSERT INTO InvoiceDB (RefID, ClientID, Name, Total, DateDue, Paid, Paidate)"
              " SELECT CAST(200 + (i * 1237) % 2500 AS TEXT),"
              " CASE i % 8 WHEN 0 THEN '9' WHEN 1 THEN '1000' WHEN 2 THEN '501' ELSE '500' END,"
              " CASE i % 3 WHEN 0 THEN 'Brown' WHEN 1 THEN 'adams' ELSE 'Adams' END,"
              " CASE WHEN i % 101 = 7 THEN '' ELSE '$' || printf('%,d', (i * 37) % 1500) || '.'"
              "   || printf('%02d', (i * 13) % 4 * 25) END,"
              " CASE WHEN i % 97 = 11 THEN '' WHEN i % 89 = 5 THEN '31-Feb-2010' ELSE "
            + storedDateOf(due, "i")
            + " END,"
              " CASE WHEN i % 4 = 0 THEN 'Paid' WHEN i % 10 = 3 THEN 'paid' ELSE '' END,"
              " CASE WHEN i % 4 = 0 THEN "
            + storedDateOf(paidOn, "i")
            + " ELSE '' END"
              " FROM n;"
              "COMMIT;");
    }

    // The rows the list should show, by plain SQL: of every invoice or those
    // `where` picks, in that order; the days overdue as the overdue check
    // works them out, or empty before it ran.
    std::vector<FileRow> fileRows(const QString &order, bool overdueChecked = false, const QString &where = "1") const
    {
        const QString today = QStringLiteral("CAST(julianday('%1') AS INTEGER)").arg(kToday.toString(Qt::ISODate));
        return file().rows(
            "WITH a AS (SELECT rowid AS id, *, " + isoOf("DateDue") + " AS dueIso, " + isoOf("Paidate")
            + " AS paidIso FROM InvoiceDB WHERE " + where
            + "),"
              " b AS (SELECT *,"
              " CASE WHEN date(dueIso, '+0 days') = dueIso THEN CAST(julianday(dueIso) AS INTEGER) END AS dueDay,"
              " CASE WHEN date(paidIso, '+0 days') = paidIso THEN CAST(julianday(paidIso) AS INTEGER) END AS paidDay"
              " FROM a),"
              " c AS (SELECT *, CASE WHEN IFNULL(Paidate, '') = '' AND lower(IFNULL(Paid, '')) <> 'paid' AND dueDay <= "
            + today + " THEN " + today
            + " - dueDay END AS overdue FROM b)"
              " SELECT id, Name, ClientID, Total, DateDue, RefID, "
            + (overdueChecked ? QStringLiteral("overdue") : QStringLiteral("''"))
            + ", Paid, Paidate FROM c ORDER BY " + order);
    }

    // The eight cells of the list's row.
    static QStringList shownRow(int row)
    {
        QStringList cells;
        for (int column = 0; column < kInvoiceColumns; ++column)
            cells << cellText(list(), row, column);
        return cells;
    }

    // Every row the list shows is the row the file gives at that place: the
    // first that differs is told.
    static ::testing::AssertionResult showsEveryRow(const std::vector<FileRow> &expected)
    {
        if (rowCount(list()) != int(expected.size()))
            return ::testing::AssertionFailure()
                   << "the list shows " << rowCount(list()) << " rows, the file has " << expected.size();
        for (int row = 0; row < int(expected.size()); ++row)
            if (const QStringList shown = shownRow(row); shown != cellsOf(expected[size_t(row)]))
                return ::testing::AssertionFailure() << "row " << row << " shows " << shown.join('|').toStdString()
                                                     << ", the file has "
                                                     << cellsOf(expected[size_t(row)]).join('|').toStdString();
        return ::testing::AssertionSuccess();
    }

    // Scrolls the list as the user does so that the row stands at the top of
    // the view (or as near as the end of the list lets it), lets the view
    // draw, and checks every row on screen against the file. The first row
    // on screen.
    static int expectScreenAt(int row, const std::vector<FileRow> &expected,
                              const std::source_location &where = std::source_location::current())
    {
        QTableView *view = list();
        view->scrollTo(view->model()->index(row, 0), QAbstractItemView::PositionAtTop);
        settle();
        const int first = view->rowAt(0);
        int last = view->rowAt(view->viewport()->height() - 1);
        if (last < 0)
            last = rowCount(view) - 1;
        const std::string line = "screen at row " + std::to_string(row) + ", from line " + std::to_string(where.line());
        EXPECT_GE(first, 0) << line;
        EXPECT_GT(last, first) << line; // more than one row on screen
        for (int shown = std::max(first, 0); shown <= last; ++shown)
            EXPECT_EQ(shownRow(shown), cellsOf(expected[size_t(shown)])) << line << ": row " << shown;
        return first;
    }

    // The row is selected and on screen, and shows the file's row at that place.
    static void expectSelected(int row, const std::vector<FileRow> &expected, const std::string &what)
    {
        ASSERT_EQ(selectedRow(), row) << what;
        const QRect shownAt = list()->visualRect(list()->model()->index(row, 0));
        EXPECT_TRUE(list()->viewport()->rect().intersects(shownAt)) << what << ": the selected row is not on screen";
        EXPECT_EQ(shownRow(row), cellsOf(expected[size_t(row)])) << what;
    }

    // The place of the row with that row id in the rows, -1 when none.
    static int placeOf(const QString &rowId, const std::vector<FileRow> &rows)
    {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i][0] == rowId)
                return int(i);
        return -1;
    }

    // The first row from `from` on that is unpaid and has an amount.
    static int unpaidFrom(int from, const std::vector<FileRow> &rows)
    {
        for (size_t i = size_t(from); i < rows.size(); ++i)
            if (!rows[i][3].isEmpty() && rows[i][7].isEmpty() && rows[i][8].isEmpty())
                return int(i);
        ADD_FAILURE() << "no unpaid row with an amount from row " << from;
        return from;
    }
};

TEST_F(LongListTest, OpensWithEveryRowAsTheFileHoldsItInNumberOrder)
{
    openList();
    const std::vector<FileRow> expected = fileRows(orderOf({}));
    ASSERT_EQ(expected.size(), size_t(kInvoices));
    // Opened on its last row, at the bottom of the list.
    expectSelected(kInvoices - 1, expected, "as opened");
    expectScreenAt(kInvoices - 1, expected);
    EXPECT_TRUE(showsEveryRow(expected));
}

TEST_F(LongListTest, RowsLetGoAreReadAgainAsTheFileHoldsThem)
{
    openList();
    const std::vector<FileRow> expected = fileRows(orderOf({}));
    // Page by page from the top to the bottom, as the user scrolls: the list
    // reads every block and lets go of the first ones on its way.
    QScrollBar *bar = list()->verticalScrollBar();
    bar->setValue(0);
    settle();
    int first = expectScreenAt(0, expected);
    while (bar->value() < bar->maximum()) {
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        settle();
        const int next = list()->rowAt(0);
        if (next == first)
            break; // the last rows were on screen already
        ASSERT_GT(next, first);
        first = expectScreenAt(next, expected);
    }
    EXPECT_GT(first, kInvoices - 64);
    // Back to the top, then down again to the middle and the rows a block and
    // a kept screenful past the top.
    activate(InvoiceWindow::ifOpen());
    QTest::keyClick(list(), Qt::Key_Home, Qt::ControlModifier);
    settle();
    expectSelected(0, expected, "after Ctrl+Home");
    expectScreenAt(0, expected);
    for (const int row : {1300, 1024 + 16, 64, 1024 + 64 + 3, 2047, 2048})
        expectScreenAt(row, expected);
    QTest::keyClick(list(), Qt::Key_End, Qt::ControlModifier);
    settle();
    expectSelected(kInvoices - 1, expected, "after Ctrl+End");
}

TEST_F(LongListTest, HeadingSortsOrderEveryRowAndTheSelectionStaysOnItsRow)
{
    openList();
    pressOnList("CheckDueBillBtn");
    // Each sort orders the rows as the sorts before it left them; the row
    // selected before it (at that place) is selected after it, wherever it
    // then stands.
    struct Case {
        Sort sort;
        int selectedBefore;
    } cases[] = {
        {{kInvoiceRefId, Qt::DescendingOrder}, 2400},
        {{kInvoiceAmount, Qt::AscendingOrder}, 70},
        {{kInvoiceName, Qt::AscendingOrder}, 1999},
        {{kInvoiceClientId, Qt::DescendingOrder}, 1030},
        {{kInvoiceDateDue, Qt::AscendingOrder}, 2499},
        {{kInvoiceDatePaid, Qt::DescendingOrder}, 0},
        {{kInvoicePayStatus, Qt::AscendingOrder}, 640},
        {{kInvoiceOverdue, Qt::DescendingOrder}, 1500},
        {{kInvoiceDateDue, Qt::DescendingOrder}, 2100},
        {{kInvoiceAmount, Qt::DescendingOrder}, 900},
        {{kInvoiceRefId, Qt::AscendingOrder}, 1200},
    };
    std::vector<Sort> sorts;
    std::vector<FileRow> before = fileRows(orderOf(sorts), true);
    ASSERT_TRUE(showsEveryRow(before));
    for (const Case &c : cases) {
        const std::string what = "sorted by column " + std::to_string(c.sort.column)
                                 + (c.sort.order == Qt::AscendingOrder ? " up" : " down") + " after "
                                 + std::to_string(sorts.size()) + " sorts";
        selectRow(c.selectedBefore);
        const QString selectedId = before[size_t(c.selectedBefore)][0];
        list()->sortByColumn(c.sort.column, c.sort.order);
        settle();
        sorts.push_back(c.sort);
        const std::vector<FileRow> after = fileRows(orderOf(sorts), true);
        EXPECT_TRUE(showsEveryRow(after)) << what;
        EXPECT_EQ(selectedRow(), placeOf(selectedId, after)) << what;
        // The user sees the rows far down of the new order too.
        expectScreenAt(2000, after);
        before = after;
    }
}

TEST_F(LongListTest, TheStepButtonsReachRowsInEveryBlock)
{
    openList();
    const std::vector<FileRow> expected = fileRows(orderOf({}));
    struct Step {
        int from; // -1: as the step before left it
        const char *button;
        int to;
    } steps[] = {
        {-1, "BottomButton", kInvoices - 1}, {-1, "PrevButton", kInvoices - 2}, {-1, "TopButton", 0},
        {63, "NextButton", 64},              {64, "PrevButton", 63},            {1023, "NextButton", 1024},
        {1500, "TopButton", 0},              {-1, "BottomButton", kInvoices - 1}, {-1, "NextButton", kInvoices - 1},
        {1, "PrevButton", 0},
    };
    for (const Step &s : steps) {
        if (s.from >= 0)
            InvoiceWindow::ifOpen()->setListIndex(s.from);
        pressOnList(s.button);
        settle();
        expectSelected(s.to, expected, std::string(s.button) + " from " + std::to_string(s.from));
    }
}

TEST_F(LongListTest, PayingTypingDeletingAndOpeningReachTheRightRowFarDown)
{
    openList();
    // Sorted, so that no place in the list is a place in the file.
    const std::vector<Sort> sorts = {{kInvoiceAmount, Qt::DescendingOrder}};
    list()->sortByColumn(kInvoiceAmount, Qt::DescendingOrder);
    settle();
    std::vector<FileRow> rows = fileRows(orderOf(sorts));
    ASSERT_TRUE(showsEveryRow(rows));
    const QString today = dateText(kToday);
    // Every other invoice stays as it was.
    const auto othersThan = [this](const QStringList &ids) {
        return file().rows("SELECT rowid, RefID, ClientID, Name, Total, DateDue, Paid, Paidate FROM InvoiceDB "
                           "WHERE rowid NOT IN ("
                           + ids.join(',') + ") ORDER BY rowid");
    };

    // Mark paid on an unpaid row far down.
    const int paidRow = unpaidFrom(1700, rows);
    const FileRow paid = rows[size_t(paidRow)];
    auto othersBefore = othersThan({paid[0]});
    expectScreenAt(paidRow, rows);
    selectRow(paidRow);
    pressOnList("MrkPaid");
    EXPECT_EQ(file().rows("SELECT RefID, Paid, Paidate FROM InvoiceDB WHERE rowid = " + paid[0]),
              (std::vector<QStringList>{{paid[5], "Paid", today}}));
    EXPECT_EQ(file().rows("SELECT ClientID, Date, Attndxtr2 FROM AttendanceDB"),
              (std::vector<QStringList>{{paid[2], today, paid[5]}}));
    EXPECT_EQ(othersThan({paid[0]}), othersBefore);
    rows = fileRows(orderOf(sorts));
    EXPECT_EQ(shownRow(paidRow), cellsOf(rows[size_t(paidRow)]));

    // A paid date typed into the Date Paid cell of another row far down.
    const int typedRow = unpaidFrom(2300, rows);
    const FileRow typed = rows[size_t(typedRow)];
    othersBefore = othersThan({typed[0]});
    expectScreenAt(typedRow, rows);
    QLineEdit *editor = startTypingPaidDate(typedRow, "7-mar-10");
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    EXPECT_EQ(file().rows("SELECT RefID, Paid, Paidate FROM InvoiceDB WHERE rowid = " + typed[0]),
              (std::vector<QStringList>{{typed[5], "Paid", "7-Mar-2010"}}));
    EXPECT_EQ(file().value("SELECT Date FROM AttendanceDB WHERE Attndxtr2 = '" + typed[5] + "'"), "7-Mar-2010");
    EXPECT_EQ(othersThan({typed[0]}), othersBefore);
    rows = fileRows(orderOf(sorts));
    EXPECT_EQ(shownRow(typedRow), cellsOf(rows[size_t(typedRow)]));

    // The rows the page stored since the read count as paid in the overdue
    // check and sort by what they now hold, also once the list let go of
    // them and read them again.
    pressOnList("CheckDueBillBtn");
    rows = fileRows(orderOf(sorts), true);
    EXPECT_TRUE(showsEveryRow(rows));
    std::vector<Sort> resorted = sorts;
    for (const Sort sort : {Sort{kInvoiceDatePaid, Qt::DescendingOrder}, Sort{kInvoicePayStatus, Qt::AscendingOrder},
                            Sort{kInvoiceOverdue, Qt::AscendingOrder}}) {
        list()->sortByColumn(sort.column, sort.order);
        settle();
        resorted.push_back(sort);
        rows = fileRows(orderOf(resorted), true);
        EXPECT_TRUE(showsEveryRow(rows)) << "sorted by column " << sort.column;
    }

    // Delete a row far down: that invoice alone leaves the file and the list.
    const int deletedRow = 1800;
    const FileRow deleted = rows[size_t(deletedRow)];
    othersBefore = othersThan({deleted[0]});
    expectScreenAt(deletedRow, rows);
    selectRow(deletedRow);
    pressOnList("EraseInvoiceButton");
    press(control<QPushButton>(DeleteClientDialog::ifOpen(), "YesButton"));
    settle();
    EXPECT_EQ(count("InvoiceDB", "rowid = " + deleted[0]), 0);
    EXPECT_EQ(othersThan({deleted[0]}), othersBefore);
    rows = fileRows(orderOf(resorted), true);
    EXPECT_TRUE(showsEveryRow(rows));

    // Open a row far down: the form shows that invoice.
    const int openedRow = 2222;
    const FileRow opened = rows[size_t(openedRow)];
    expectScreenAt(openedRow, rows);
    selectRow(openedRow);
    pressOnList("InvoiceBtt");
    NewInvoiceWindow *form = NewInvoiceWindow::ifOpen();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(control<QLabel>(form, "RefIDLabel")->text(), opened[5]);
    EXPECT_EQ(control<QLabel>(form, "ClientIDLabel")->text(), opened[2]);
    EXPECT_EQ(field("TotalField")->text(), opened[3]);
    EXPECT_EQ(field("DateDueField")->text(), opened[4]);
}

TEST_F(LongListTest, OneStudentsInvoicesAndTheWholeListAgain)
{
    openList();
    pressOnList("CheckDueBillBtn");
    std::vector<FileRow> all = fileRows(orderOf({}), true);
    // Her invoices, more than the list keeps: the student of a row far down.
    int pickedRow = 1777;
    while (all[size_t(pickedRow)][2] != "500")
        ++pickedRow;
    expectScreenAt(pickedRow, all);
    selectRow(pickedRow);
    pressOnList("SlctStudBttn");
    const QString hers = "ClientID = '500'";
    std::vector<FileRow> rows = fileRows(orderOf({}), false, hers);
    ASSERT_GT(rows.size(), size_t(1024));
    expectSelected(int(rows.size()) - 1, rows, "her invoices");
    expectScreenAt(int(rows.size()) / 2, rows);
    // Sorted while the list has read few of her rows, then all of them:
    // only hers, in the order of their cells.
    list()->sortByColumn(kInvoiceDateDue, Qt::DescendingOrder);
    settle();
    const std::vector<Sort> sorts = {{kInvoiceDateDue, Qt::DescendingOrder}};
    rows = fileRows(orderOf(sorts), false, hers);
    EXPECT_TRUE(showsEveryRow(rows));
    // Sorted again once the list has read them all (and let the first go).
    list()->sortByColumn(kInvoiceName, Qt::AscendingOrder);
    settle();
    rows = fileRows(orderOf({sorts[0], {kInvoiceName, Qt::AscendingOrder}}), false, hers);
    EXPECT_TRUE(showsEveryRow(rows));

    // "Restore Complete list": every invoice again, in number order, the
    // days overdue empty, the last selected.
    pressOnList("RestoreListbttn");
    all = fileRows(orderOf({}));
    EXPECT_TRUE(showsEveryRow(all));
    expectSelected(kInvoices - 1, all, "the whole list again");
    EXPECT_EQ(list()->horizontalHeader()->sortIndicatorSection(), -1);
}

} // namespace velmora::test
