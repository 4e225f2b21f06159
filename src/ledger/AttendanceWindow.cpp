#include "ledger/AttendanceWindow.h"

#include "common/Application.h"
#include "common/ListModel.h"
#include "common/Money.h"
#include "help/HelpWindow.h"
#include "invoices/InvoiceWindow.h"
#include "ledger/LedgerList.h"
#include "ledger/LedgerMoney.h"
#include "ledger/NewAttendanceWindow.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "students/DeleteClientDialog.h"
#include "students/SelectionErrorDialog.h"
#include "students/ShownStudent.h"
#include "ui_AttendanceWindow.h"

#include <QPointer>

namespace velmora {

namespace {

// The help area's fill, which the page's heading shares.
const QColor kLedgerTeal = QColor(0x40, 0x80, 0x80);

void say(const QString &text)
{
    Dialogs::current().message(text);
}

} // namespace

AttendanceWindow::AttendanceWindow() : m_ui(std::make_unique<Ui::AttendanceWindowForm>())
{
    m_ui->setupUi(content());
    // A document window without close box: "Close" is the way out. Its
    // controls keep their places when it is resized.
    setUp({.title = QStringLiteral("Payment and Attendance"),
           .width = 882,
           .height = 565,
           .kind = WindowKind::Document,
           .resizable = true});
    content()->setMaximumSize(32000, 32000);
    setFillColour(m_ui->HelpRectangle, kLedgerTeal);
    lendHelpArea(CallerAttendance, m_ui->HelpRectangle);
    // A click on the "Help !" text is a click in the help area.
    m_ui->StaticText20->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_rows = new LedgerListModel(m_ui->DetailsListBox);
    showLedgerList(m_ui->DetailsListBox, m_rows);
    connect(m_ui->DetailsListBox, &QAbstractItemView::doubleClicked, this,
            &AttendanceWindow::DetailsListBox_DoubleClick);

    const std::pair<QPushButton *, void (AttendanceWindow::*)()> buttons[] = {
        {m_ui->TopButton, &AttendanceWindow::TopButton_Action},
        {m_ui->BottomButton, &AttendanceWindow::BottomButton_Action},
        {m_ui->PrevButton, &AttendanceWindow::PrevButton_Action},
        {m_ui->NextButton, &AttendanceWindow::NextButton_Action},
        {m_ui->DeleteEntryButton, &AttendanceWindow::DeleteEntryButton_Action},
        {m_ui->NewEntryButton11, &AttendanceWindow::NewEntryButton11_Action},
        {m_ui->ViewRecord11, &AttendanceWindow::ViewRecord11_Action},
        {m_ui->PushButton5, &AttendanceWindow::PushButton5_Action},
        {m_ui->CloseButton2, &AttendanceWindow::CloseButton2_Action},
    };
    for (const auto &[button, action] : buttons)
        connect(button, &QPushButton::clicked, this, action);
    connect(m_ui->PushButton3, &QPushButton::clicked, this, [this] { PushButton3_Action(); });
    setDefaultButton(m_ui->NewEntryButton11);
}

AttendanceWindow::~AttendanceWindow() = default;

// ---- Opening ----

void AttendanceWindow::Event_Open()
{
    // The page belongs to the student shown now, whoever the hub shows later.
    const ShownStudent &student = shownStudent();
    m_clientId = student.clientId();
    m_ui->ClientNameLabel->setText(student.firstName() + QLatin1Char(' ') + student.lastName());

    auto rows = LedgerStore::rowsOf(m_clientId);
    if (rows)
        showRows(std::move(*rows), std::nullopt);
    else
        say(QStringLiteral("The student's ledger could not be read from the database."));

    // The figures last kept, as they were kept; the totals wait for a recalculation.
    if (auto figures = LedgerStore::storedFigures(m_clientId)) {
        m_ui->unitprice->setText(figures->price);
        m_ui->Balancefld->setText(figures->balance);
        m_ui->apointleftfld->setText(figures->lessonsLeft);
    }
    m_ui->DetailsListBox->setFocus();
}

QString AttendanceWindow::studentName() const
{
    return m_ui->ClientNameLabel->text();
}

// ---- The list ----

void AttendanceWindow::showRows(std::vector<LedgerStore::Row> rows, const std::optional<LedgerStore::Row> &keepSelected)
{
    m_rows->setRows(std::move(rows));
    int kept = -1;
    if (keepSelected) {
        kept = m_rows->rowOf(*keepSelected);
        // An entry changed since it was read is still the same entry.
        if (kept < 0)
            kept = m_rows->rowNumbered(keepSelected->refId, keepSelected->clientId);
    }
    setListIndex(kept >= 0 ? kept : listCount() - 1);
}

bool AttendanceWindow::reloadRows()
{
    auto rows = LedgerStore::rowsOf(m_clientId);
    if (!rows) {
        say(QStringLiteral("The student's ledger could not be read from the database."));
        return false;
    }
    const int selected = listIndex();
    showRows(std::move(*rows), selected >= 0 ? std::optional(m_rows->row(selected)) : std::nullopt);
    return true;
}

int AttendanceWindow::listIndex() const
{
    return selectedRow(m_ui->DetailsListBox);
}

void AttendanceWindow::setListIndex(int row)
{
    selectRow(m_ui->DetailsListBox, row);
}

int AttendanceWindow::listCount() const
{
    return m_rows->rowCount();
}

// ---- Totals and balance ----

bool AttendanceWindow::PushButton3_Action()
{
    // The stored rows at this moment count, payments copied in by the
    // invoice pages since the page opened among them; the list shows them too.
    if (!reloadRows())
        return false;
    // Whole cents that never wrap: an amount too large to add up exactly, or
    // a sum past what 64 bits hold, gives no totals rather than a wrong one.
    money::Sum credit;
    money::Sum debit;
    money::Sum balance;
    bool exact = true;
    for (int row = 0; row < listCount() && exact; ++row) {
        const auto paid = money::exactCents(m_rows->row(row).credit);
        const auto owed = money::exactCents(m_rows->row(row).debit);
        exact = paid && owed;
        if (exact) {
            credit.add(*paid);
            debit.add(*owed);
            balance.add(*paid).subtract(*owed);
        }
    }
    exact = exact && !credit.overflowed() && !debit.overflowed() && !balance.overflowed();

    if (exact) {
        m_ui->CreditTotfld->setText(money::totalText(credit.cents()));
        m_ui->DebitTotfld->setText(money::totalText(debit.cents()));
        m_ui->Balancefld->setText(money::plainText(balance.cents()));
        const auto counted = ledger::countedLessons(balance.cents(), m_ui->unitprice->text());
        if (!counted)
            say(QStringLiteral("The lessons left are too many to count at this lesson price, so they were not "
                               "worked out."));
        m_ui->apointleftfld->setText(counted.value_or(QString()));
    } else {
        for (QLineEdit *figure : {m_ui->CreditTotfld, m_ui->DebitTotfld, m_ui->Balancefld, m_ui->apointleftfld})
            figure->clear();
        say(QStringLiteral("The ledger holds amounts too large to add up exactly, so no balance was worked out."));
    }
    m_rows->setBalance(listIndex(), m_ui->Balancefld->text());

    const LedgerStore::Figures figures{m_ui->Balancefld->text(), m_ui->apointleftfld->text(),
                                       m_ui->unitprice->text()};
    if (LedgerStore::storeFigures(m_clientId, figures) == LedgerStore::Write::Failed) {
        say(Vlrdatabase5 && Vlrdatabase5->isReadOnly()
                ? QStringLiteral("The database file cannot be changed, so the balance was not kept.")
                : QStringLiteral("The balance could not be saved to the database; the page keeps the figures."));
        return false;
    }
    return true;
}

bool AttendanceWindow::mayLeave()
{
    // However the page goes (its "Close", another page's button, the window
    // system, the quit), the lesson price typed and the figures of the rows
    // stored now are kept first. A figure that could not be kept keeps the
    // page open with what it shows; on a file that can never be changed the
    // page has said so and goes.
    if (!Vlrdatabase5)
        return true;
    return PushButton3_Action() || Vlrdatabase5->isReadOnly();
}

void AttendanceWindow::CloseButton2_Action()
{
    close();
}

void AttendanceWindow::Event_Close()
{
    // The Student Details page hid behind the ledger; it comes back however
    // the ledger closes.
    if (ShownStudent *hub = shownStudentIfOpen()) {
        hub->present();
        hub->refresh();
    }
    // The rows go with the page, not when the window is at last deleted.
    m_rows->releaseRows();
}

// ---- Moving the selection ----

void AttendanceWindow::TopButton_Action()
{
    selectFirstRow(m_ui->DetailsListBox);
}

void AttendanceWindow::BottomButton_Action()
{
    selectLastRow(m_ui->DetailsListBox);
}

void AttendanceWindow::PrevButton_Action()
{
    selectRowAbove(m_ui->DetailsListBox);
}

void AttendanceWindow::NextButton_Action()
{
    selectRowBelow(m_ui->DetailsListBox);
}

// ---- Row commands ----

void AttendanceWindow::DeleteEntryButton_Action()
{
    const int row = listIndex();
    if (row < 0) {
        SelectionErrorDialog::open(CallerStudentDetails);
        return;
    }
    DeleteClientDialog::open(CallerStudentDetails, m_rows->row(row).refId, &AttendanceWindow::removeEntry);
}

void AttendanceWindow::removeEntry(const QString &refId)
{
    // The dialog is modal, so the entry selected is still the one it asked
    // about; that row goes, not every row numbered alike.
    AttendanceWindow *page = ifOpen();
    const int row = page ? page->listIndex() : -1;
    if (row < 0 || page->m_rows->row(row).refId != refId)
        return;
    // The list loses the row only once the file has lost it.
    switch (LedgerStore::remove(page->m_rows->row(row))) {
    case LedgerStore::Write::Written:
        Vlrdatabase5->commit();
        page->m_rows->removeRows(row, 1);
        page->m_ui->DetailsListBox->viewport()->update();
        return;
    case LedgerStore::Write::NoRow:
        page->readAgainAfterAChange();
        return;
    case LedgerStore::Write::Failed:
        say(QStringLiteral("The entry could not be deleted from the database, so it was kept."));
        return;
    }
}

void AttendanceWindow::readAgainAfterAChange()
{
    say(QStringLiteral("This entry was changed since the list was read; the list is read again."));
    reloadRows();
}

void AttendanceWindow::NewEntryButton11_Action()
{
    NewAttendanceWindow::openNew();
}

void AttendanceWindow::ViewRecord11_Action()
{
    openEditor();
}

void AttendanceWindow::DetailsListBox_DoubleClick()
{
    openEditor();
}

void AttendanceWindow::openEditor()
{
    const int row = listIndex();
    if (row < 0) {
        SelectionErrorDialog::open(CallerStudentDetails);
        return;
    }
    NewAttendanceWindow::openEdit(m_rows->row(row));
}

void AttendanceWindow::PushButton5_Action()
{
    // The ledger stays open beside the list, so nothing is worked out or
    // kept here: "Recalculate Balance" and leaving the page do that.
    openInvoiceList();
}

// ---- Window events ----

bool AttendanceWindow::Event_MouseDown(int x, int y)
{
    if (strictlyInside(m_ui->HelpRectangle->geometry(), x, y)) {
        App().CallerWIndow = CallerAttendance;
        showHelpWindow();
    }
    return false;
}

} // namespace velmora
