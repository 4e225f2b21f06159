// The ledger page, step by step, with the statements each step runs (the
// page's own texts): opening one student's ledger from the Student Details
// page, and Recalculate Balance with its write of the student's figures.
#include "Bench.h"
#include "Checks.h"
#include "Drive.h"
#include "Program.h"

#include "common/Money.h"
#include "ledger/AttendanceWindow.h"
#include "ledger/LedgerMoney.h"
#include "shell/App.h"
#include "shell/Dialog1.h"
#include "students/ClientWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <memory>

#include "ui_AttendanceWindow.h"

namespace velmora::bench {

namespace {

const QString kOne = QStringLiteral("Select * From ClientDB WHERE ClientID = ?");
const QString kOneForEdit = editableSelect(QStringLiteral("* From ClientDB WHERE ClientID = ?"));
const QString kRowsOf =
    QStringLiteral("SELECT * FROM AttendanceDB WHERE ClientID = ? ORDER BY CAST(RefID AS INTEGER)");
const QString kWriteColumn = QStringLiteral("UPDATE \"ClientDB\" SET \"%1\" = ? WHERE rowid = ?");
const QString kPrice = QStringLiteral("30");
// The ledger's rows as the page lists them, its running balance empty until a recalculation.
const QString kListed = QStringLiteral(
    "SELECT ClientID, Date, Attndxtr1, Amount, '' AS Balance, Method, Show, Attndxtr2, RefID, Comments FROM AttendanceDB"
    " WHERE ClientID = ? ORDER BY CAST(RefID AS INTEGER)");
// The student's name and the figures last kept, as the page shows them on opening.
const QStringList kFigureFields{"ClientNameLabel", "unitprice", "Balancefld", "apointleftfld"};
const QString kFigures = QStringLiteral(
    "SELECT FirstName || ' ' || LastName, Clinxt3, Clinxtr1, Clinxtr2 FROM ClientDB WHERE ClientID = ?");

// A student for this run, the runs spread over the list; the raw runs take
// the one after it, so no two runs time one student.
QString studentFor(Run &run, int after = 0)
{
    const auto list = run.studio.listOrder();
    const size_t row = size_t(spreadRow(run, int(list.size()))) + size_t(after);
    return list[row].id;
}

// The Student Details page in front showing the student, no ledger page
// open, the caret on the ledger's button.
ClientWindow *hubShowing(const QString &clientId)
{
    // A hub hidden behind a ledger of another studio's file goes too.
    if (!Vlrdatabase5)
        if (ClientWindow *old = ClientWindow::ifOpen())
            old->close();
    ensureFrontPage();
    if (AttendanceWindow *ledger = AttendanceWindow::ifOpen())
        ledger->close();
    closeWindowsBut({Dialog1::ifOpen(), ClientWindow::ifOpen()});
    ClientWindow *hub = ClientWindow::instance();
    hub->showInFront();
    activate(hub);
    if (hub->showStudent(clientId) != Showing::Shown)
        throw StepFailed(QStringLiteral("the hub's list holds no student %1").arg(clientId));
    control<QPushButton>(hub, "Attenbut")->setFocus(Qt::OtherFocusReason);
    settle();
    return hub;
}

// The ledger hid the hub: it is shown again, so the closing of every window
// after a studio takes it too and the next studio starts from a fresh one.
QString hubShownAgain(const QString &wrong)
{
    if (ClientWindow *hub = ClientWindow::ifOpen())
        hub->show();
    return wrong;
}

AttendanceWindow *ledgerOf(Run &run, const QString &clientId)
{
    AttendanceWindow *page = mustBeOpen(AttendanceWindow::ifOpen(), "ledger page");
    if (page->clientId() != clientId)
        throw StepFailed(QStringLiteral("the ledger is student %1's, not %2's").arg(page->clientId(), clientId));
    const int stored = run.studio.count(QStringLiteral("AttendanceDB"), QStringLiteral("ClientID = ?"), {clientId});
    if (page->listCount() != stored)
        throw StepFailed(QStringLiteral("the ledger lists %1 rows, the file holds %2").arg(page->listCount()).arg(stored));
    return page;
}

// The balance of the student's rows as the file holds them.
QString balanceOf(Run &run, const QString &clientId)
{
    qint64 balance = 0;
    for (const QStringList &row : run.studio.sql().rows(
             QStringLiteral("SELECT Amount, Attndxtr1 FROM AttendanceDB WHERE ClientID = ?"), {clientId}))
        balance += money::cents(row.value(0)) - money::cents(row.value(1));
    return money::plainText(balance);
}

Operation openLedger()
{
    auto id = std::make_shared<QString>();
    return {
        QStringLiteral("Open a student's ledger"), Kind::PageOpen, Grows::Not, 11,
        [id](Run &run) {
            *id = studentFor(run);
            hubShowing(*id);
        },
        [](Run &) { click(control<QPushButton>(ClientWindow::ifOpen(), "Attenbut")); },
        [id](Run &run) {
            QString wrong;
            try {
                AttendanceWindow *page = ledgerOf(run, *id);
                wrong = listHolds(QStringLiteral("the ledger"), control<QTableView>(page, "DetailsListBox")->model(),
                                  run.studio.sql(), kListed, {*id});
                if (wrong.isEmpty())
                    wrong = controlsHold(QStringLiteral("the ledger's figures"), page, kFigureFields, run.studio.sql(),
                                         kFigures, {*id});
            } catch (const StepFailed &e) {
                wrong = QString::fromStdString(e.what());
            }
            return hubShownAgain(wrong);
        },
        [](Run &run) {
            const QString other = studentFor(run, 1);
            return std::vector<Sql>{{kOne, {other}}, {kRowsOf, {other}}, {kOne, {other}}};
        },
        false,
        [](Run &run) {
            const QString other = studentFor(run, 1);
            Sql rows{kListed, {other}, QStringLiteral("DetailsListBox")};
            rows.widths = {40, 85, 60, 60, 55, 50, 45, 55, 55, 400};
            rows.rowNumbers = false;
            rows.atEnd = true;
            // The page's list has no horizontal scroll bar (its last column runs on under
            // the edge) and dotted grid lines.
            rows.horizontalBar = Qt::ScrollBarAlwaysOff;
            rows.grid = Qt::DotLine;
            return std::vector<Sql>{rows,
                                    {kFigures, {other}, {}, nullptr, {}, kFigureFields}};
        },
        {},
        {designerForm<Ui::AttendanceWindowForm>("AttendanceWindow")},
    };
}

Operation recalculate()
{
    auto id = std::make_shared<QString>();
    return {
        QStringLiteral("Recalculate Balance (ledger)"), Kind::Action, Grows::Not, 11,
        [id](Run &run) {
            *id = studentFor(run);
            click(control<QPushButton>(hubShowing(*id), "Attenbut"));
            settle();
            AttendanceWindow *page = ledgerOf(run, *id);
            activate(page);
            typeOver(control<QLineEdit>(page, "unitprice"), kPrice);
        },
        [](Run &) { click(control<QPushButton>(AttendanceWindow::ifOpen(), "PushButton3")); },
        [id](Run &run) {
            const auto kept = run.studio.sql().rows(
                QStringLiteral("SELECT Clinxtr1, Clinxt3 FROM ClientDB WHERE ClientID = ?"), {*id});
            const QString balance = balanceOf(run, *id);
            if (kept.empty() || kept.front().value(0) != balance || kept.front().value(1) != kPrice)
                return hubShownAgain(QStringLiteral("student %1 kept [%2], not the balance %3 at %4")
                                         .arg(*id, kept.empty() ? QString() : kept.front().join(QStringLiteral(", ")),
                                              balance, kPrice));
            return hubShownAgain(QString());
        },
        [](Run &run) {
            const QString other = studentFor(run, 1);
            const QString rowid =
                run.studio.sql().value(QStringLiteral("SELECT rowid FROM ClientDB WHERE ClientID = ?"), {other});
            const QString balance = balanceOf(run, other);
            const qint64 balanceCents = money::cents(balance);
            std::vector<Sql> steps{{kRowsOf, {other}}, {QStringLiteral("BEGIN IMMEDIATE")}};
            const std::pair<const char *, QString> figures[] = {
                {"Clinxtr1", balance}, {"Clinxtr2", ledger::lessonsText(balanceCents, kPrice)}, {"Clinxt3", kPrice}};
            for (const auto &[column, value] : figures) {
                steps.push_back({kOneForEdit, {other}});
                steps.push_back({kWriteColumn.arg(QLatin1String(column)), {value, rowid}});
            }
            steps.push_back({QStringLiteral("COMMIT")});
            return steps;
        },
    };
}

} // namespace

std::vector<Operation> ledgerOperations()
{
    return {openLedger(), recalculate()};
}

} // namespace velmora::bench
