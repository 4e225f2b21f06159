#include "invoices/InvoiceWindow.h"

#include "common/Application.h"
#include "common/DateText.h"
#include "common/ListModel.h"
#include "help/HelpWindow.h"
#include "invoices/InvoiceList.h"
#include "invoices/InvoiceStore.h"
#include "invoices/NewInvoiceWindow.h"
#include "ledger/AttendanceWindow.h"
#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "students/DeleteClientDialog.h"
#include "students/SelectionErrorDialog.h"
#include "students/SelectionWindow.h"
#include "students/ShownStudent.h"
#include "ui_InvoiceWindow.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>

namespace velmora {

namespace {

const QColor kListTeal = QColor(15, 191, 183);

void say(const QString &text)
{
    Dialogs::current().message(text);
}

const QString kUnreadable = QStringLiteral("The invoices could not be read from the database.");

} // namespace

namespace {
// The student a list about to be built shows instead of every invoice.
QString s_studentToShow;
bool s_showStudent = false;
} // namespace

InvoiceWindow *openInvoiceList()
{
    InvoiceWindow *list = InvoiceWindow::instance();
    list->showInFront();
    return list;
}

InvoiceWindow *openStudentsInvoices(const QString &clientId)
{
    if (InvoiceWindow *open = InvoiceWindow::ifOpen()) {
        open->showInFront();
        open->showStudent(clientId);
        return open;
    }
    // A new list reads the student's invoices alone: reading every invoice
    // first would only be thrown away.
    s_studentToShow = clientId;
    s_showStudent = true;
    InvoiceWindow *list = InvoiceWindow::instance();
    s_showStudent = false;
    list->showInFront();
    return list;
}

InvoiceWindow::InvoiceWindow() : m_ui(std::make_unique<Ui::InvoiceWindowForm>())
{
    m_ui->setupUi(content());
    setUp({.title = QStringLiteral("Invoice List"),
           .width = 966,
           .height = 591,
           .kind = WindowKind::Document,
           .resizable = true,
           .placeBelow = 20});
    content()->setMaximumSize(32000, 32000);
    setFillColour(m_ui->HelpRectangle, kListTeal);
    lendHelpArea(CallerInvoiceList, m_ui->HelpRectangle);
    m_ui->StaticText20->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_rows = new InvoiceListModel(m_ui->List);
    showInvoiceList(m_ui->List, m_rows);
    m_rows->onPaidDateTyped([this](int row, const QString &typed) { List_CellAction(row, typed); });
    connect(m_ui->List, &QAbstractItemView::doubleClicked, this, [this] { ViewSelectedInvoice(); });

    const std::pair<QPushButton *, void (InvoiceWindow::*)()> buttons[] = {
        {m_ui->InvoiceBtt, &InvoiceWindow::InvoiceBtt_Action},
        {m_ui->RestoreListbttn, &InvoiceWindow::RestoreListbttn_Action},
        {m_ui->SlctStudBttn, &InvoiceWindow::SlctStudBttn_Action},
        {m_ui->CheckDueBillBtn, &InvoiceWindow::CheckDueBillBtn_Action},
        {m_ui->PrevButton, &InvoiceWindow::PrevButton_Action},
        {m_ui->NextButton, &InvoiceWindow::NextButton_Action},
        {m_ui->TopButton, &InvoiceWindow::TopButton_Action},
        {m_ui->BottomButton, &InvoiceWindow::BottomButton_Action},
        {m_ui->CloseButton5, &InvoiceWindow::CloseButton5_Action},
        {m_ui->ClientListButton, &InvoiceWindow::ClientListButton_Action},
        {m_ui->MrkPaid, &InvoiceWindow::MrkPaid_Action},
        {m_ui->EraseInvoiceButton, &InvoiceWindow::EraseInvoiceButton_Action},
    };
    for (const auto &[button, action] : buttons)
        connect(button, &QPushButton::clicked, this, action);
}

InvoiceWindow::~InvoiceWindow() = default;

void InvoiceWindow::Event_Open()
{
    if (s_showStudent)
        showStudent(s_studentToShow);
    else
        showAll();
    m_ui->List->setFocus();
}

bool InvoiceWindow::Event_MouseDown(int x, int y)
{
    if (strictlyInside(m_ui->HelpRectangle->geometry(), x, y)) {
        App().CallerWIndow = CallerInvoiceList;
        showHelpWindow();
    }
    return false;
}

// ---- The list ----

void InvoiceWindow::refill(const InvoiceListModel::Read &read, OnFailure onFailure)
{
    if (m_rows->fill(read)) {
        // The rows stand in the read's order now: no heading shows a sort.
        m_ui->List->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    } else {
        say(kUnreadable);
        if (onFailure == OnFailure::Keep)
            return;
        m_rows->releaseRows();
    }
    setListIndex(listCount() - 1);
}

void InvoiceWindow::showAll()
{
    refill(InvoiceStore::allInvoiceIds, OnFailure::Empty);
}

void InvoiceWindow::showStudent(const QString &clientId)
{
    m_rows->setRefIdHeading(QStringLiteral("RefID"));
    refill([&clientId](std::vector<qint64> &ids) { return InvoiceStore::invoiceIdsOf(clientId, ids); },
           OnFailure::Empty);
}

int InvoiceWindow::listIndex() const
{
    return selectedRow(m_ui->List);
}

void InvoiceWindow::setListIndex(int row)
{
    selectRow(m_ui->List, row);
}

int InvoiceWindow::listCount() const
{
    return m_rows->rowCount();
}

int InvoiceWindow::selectedOrTell()
{
    const int row = listIndex();
    if (row < 0)
        SelectionErrorDialog::open(CallerInvoiceList);
    return row;
}

// ---- Opening an invoice ----

void InvoiceWindow::ViewSelectedInvoice()
{
    const int row = selectedOrTell();
    if (row < 0)
        return;
    const InvoiceStore::ListRow listed = m_rows->row(row);
    const QString refId = listed.refId;
    // The row the list read: another may carry the same number and student.
    auto found = InvoiceStore::readInvoice(refId, listed.clientId, listed.rowId);
    if (!found || found->eof()) {
        // The form keeps what it shows: it must not store under another pick.
        say(found ? QStringLiteral("Invoice %1 is not in the database any more.").arg(refId) : kUnreadable);
        return;
    }
    // The form asks first about typing it holds; kept typing keeps the list open.
    if (!openInvoice(refId, listed.clientId, listed.rowId))
        return;
    m_handedOver = true;
    close();
}

void InvoiceWindow::InvoiceBtt_Action()
{
    ViewSelectedInvoice();
}

// ---- Refills, overdue days, moving ----

void InvoiceWindow::RestoreListbttn_Action()
{
    showAll();
}

void InvoiceWindow::SlctStudBttn_Action()
{
    const int row = selectedOrTell();
    if (row < 0)
        return;
    const QString clientId = m_rows->row(row).clientId;
    refill([&clientId](std::vector<qint64> &ids) { return InvoiceStore::invoiceIdsOf(clientId, ids); },
           OnFailure::Keep);
}

void InvoiceWindow::CheckDueBillBtn_Action()
{
    m_ui->List->setFocus();
    m_rows->checkOverdue(Clock::current().today());
}

void InvoiceWindow::PrevButton_Action()
{
    selectRowAbove(m_ui->List);
}

void InvoiceWindow::NextButton_Action()
{
    selectRowBelow(m_ui->List);
}

void InvoiceWindow::TopButton_Action()
{
    selectFirstRow(m_ui->List);
}

void InvoiceWindow::BottomButton_Action()
{
    selectLastRow(m_ui->List);
}

void InvoiceWindow::CloseButton5_Action()
{
    // A ledger that cannot go has said why; the list stays with it.
    if (AttendanceWindow *ledger = AttendanceWindow::ifOpen(); ledger && !ledger->close())
        return;
    ShownStudent &hub = shownStudent();
    hub.present();
    close();
    hub.present();
}

void InvoiceWindow::ClientListButton_Action()
{
    SelectionWindow::instance()->showInFront();
    m_handedOver = true;
    close();
}

bool InvoiceWindow::mayLeave()
{
    QTableView *list = m_ui->List;
    // The cell being edited is the current one; its editor is open until
    // Return, Escape or a move of the focus ends it.
    const QModelIndex cell = list->currentIndex();
    auto *editor = qobject_cast<QLineEdit *>(list->indexWidget(cell));
    // A cell opened but not changed holds no typing.
    if (!editor || editor->text() == m_rows->text(cell.row(), cell.column()))
        return true;
    // Refused, the date stays in its cell to be put right (or Escape throws
    // it away); on a file that can never be changed the list has said so and goes.
    if (!List_CellAction(cell.row(), editor->text()) && !(Vlrdatabase5 && Vlrdatabase5->isReadOnly()))
        return false;
    emit list->itemDelegateForIndex(cell)->closeEditor(editor);
    return true;
}

void InvoiceWindow::Event_Close()
{
    // The rows go with the page, not when the window is at last deleted.
    m_rows->releaseRows();
    // However the list closes, the Student Details page it hid comes back,
    // unless another page took over from it.
    if (m_handedOver)
        return;
    if (ShownStudent *hub = shownStudentIfOpen())
        hub->present();
}

// ---- Paying and deleting ----

void InvoiceWindow::MrkPaid_Action()
{
    const QDate today = Clock::current().today();
    const int row = selectedOrTell();
    if (row < 0)
        return;
    const InvoiceStore::ListRow shown = m_rows->row(row);
    // The ledger itself says whether the payment was copied already.
    const auto copied = InvoiceStore::hasCopy(shown);
    if (!copied) {
        say(kUnreadable);
        return;
    }
    say(*copied ? QStringLiteral("This Record has already been copied to the Attendance and Payment database")
                : QStringLiteral("Copying this payment into the student's Attendance and Payment records."));
    // A paid date already stored stays: the payment keeps its month; a copy
    // already in the ledger stays as the teacher left it.
    payRow(row, dateText(today), InvoiceStore::PayDate::Today);
}

bool InvoiceWindow::List_CellAction(int row, const QString &typed)
{
    if (row < 0 || row >= listCount())
        return true;
    const InvoiceStore::ListRow shown = m_rows->row(row);
    if (shown.total.isEmpty()) {
        say(QStringLiteral(" A valid payment needs to be in the Payment field for a date to be entered.Please go to"
                           " the related invoice page"));
        return false;
    }
    const QString checked = CheckDate(typed, Valid, DateCheck::InvoiceListPaid);
    if (!Valid)
        return false;
    // Paid on that date, with its one ledger copy dated alike.
    return payRow(row, checked, InvoiceStore::PayDate::Typed);
}

bool InvoiceWindow::payRow(int row, const QString &paidDate, InvoiceStore::PayDate kind)
{
    InvoiceStore::ListRow shown = m_rows->row(row);
    const InvoiceStore::Paid paid = InvoiceStore::pay(shown, paidDate, kind);
    if (paid.outcome == InvoiceStore::Paid::NotFound) {
        say(QStringLiteral("Invoice %1 is not in the database any more.").arg(shown.refId));
        return false;
    }
    if (paid.outcome == InvoiceStore::Paid::Failed) {
        say(QStringLiteral("The payment could not be saved to the database; nothing was changed."));
        return false;
    }
    // The row shows what the file now holds.
    shown.paid = QStringLiteral("Paid");
    shown.paidDate = paid.paidDate;
    m_rows->setRow(row, shown);
    return true;
}

void InvoiceWindow::EraseInvoiceButton_Action()
{
    App().CallerWIndow = CallerInvoiceList;
    const int row = selectedOrTell();
    if (row < 0)
        return;
    QPointer<InvoiceWindow> self(this);
    const InvoiceStore::ListRow listed = m_rows->row(row);
    DeleteClientDialog::open(CallerInvoiceList, listed.refId, [self, listed](const QString &) {
        if (!InvoiceStore::removeInvoice(listed)) {
            say(QStringLiteral("The invoice could not be deleted from the database; it is still there."));
            return;
        }
        if (!self)
            return;
        // The row that left the database, wherever the list now shows it.
        self->m_rows->removeRowAt(self->m_rows->indexOfRowId(listed.rowId));
    });
}

} // namespace velmora
