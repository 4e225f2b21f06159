#include "invoices/NewInvoiceWindow.h"

#include "common/Application.h"
#include "common/DateText.h"
#include "common/Money.h"
#include "help/HelpWindow.h"
#include "invoices/InvoiceStore.h"
#include "invoices/InvoiceWindow.h"
#include "invoices/InvoiceSums.h"
#include "invoices/InvoiceTable.h"
#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/PageGraphics.h"
#include "platform/ProgramFolder.h"
#include "students/ClientTable.h"
#include "students/ShownStudent.h"
#include "students/StudentStore.h"
#include "ui_NewInvoiceWindow.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QPrinter>

namespace velmora {

namespace {

namespace I = InvoiceTable;
const QChar kCR(13);

const QString kNewTitle = QStringLiteral("New Invoice");
const QString kViewTitle = QStringLiteral("View Invoice");
const QString kNoTotal = QStringLiteral("the Total Box must contain a valid entry i.e $400");
const QString kStored = QStringLiteral("Record Stored");
const QString kCopying = QStringLiteral("Copying this paid invoice record to your Attendance and Payment page\n\n"
                                        " where it will be used to calculate your student's running account details");
const QString kPaid = QStringLiteral("Paid");

// The folder the last PDF was written to, for as long as the program runs.
QString &lastPdfFolder()
{
    static QString folder;
    return folder;
}

QString headingStyle(const QString &background)
{
    return QStringLiteral("color: #000000; background: %1;").arg(background);
}

} // namespace

void openNewInvoice(const QString &clientId)
{
    NewInvoiceWindow *form = NewInvoiceWindow::instance();
    form->startNewInvoice(clientId);
    form->showInFront();
}

bool openInvoice(const QString &refId, const QString &clientId)
{
    NewInvoiceWindow *form = NewInvoiceWindow::instance();
    const bool shown = form->showInvoice(refId, clientId);
    form->showInFront();
    return shown;
}

NewInvoiceWindow::NewInvoiceWindow() : m_ui(std::make_unique<Ui::NewInvoiceWindowForm>())
{
    m_ui->setupUi(content());
    setUp({.title = kNewTitle, .width = 618, .height = 621, .kind = WindowKind::Document, .minimiseButton = false});
    setCancelButton(m_ui->CancelButton);
    setFillColour(m_ui->Rectangle1, QColor(0xDF, 0xDF, 0xDF));
    setFillColour(m_ui->Rectangle2, QColor(0xFF, 0xFF, 0xFF));
    m_ui->TotalField->setStyleSheet(QStringLiteral("background: #c0c0c0;"));
    m_ui->PFDbttn->setStyleSheet(QStringLiteral("border: 2px outset #808080; background: #f0f0f0;"));

    QLineEdit *quantity[4] = {m_ui->QuantityField, m_ui->QuantityField2, m_ui->QuantityField3, m_ui->QuantityField4};
    QLineEdit *price[4] = {m_ui->UnitPriceField, m_ui->UnitPriceField2, m_ui->UnitPriceField3,
                           m_ui->UnitPriceField4};
    QLineEdit *sub[4] = {m_ui->SubTotalField, m_ui->SubTotalField2, m_ui->SubTotalField3, m_ui->SubTotalField4};
    QLineEdit *description[4] = {m_ui->DescriptionField, m_ui->DescriptFLD2, m_ui->DescriptFLD3,
                                 m_ui->DescriptFLD4};
    for (int i = 0; i < 4; ++i) {
        m_quantity[i] = quantity[i];
        m_unitPrice[i] = price[i];
        m_subTotal[i] = sub[i];
        m_description[i] = description[i];
        const QString line = QString::number(i + 1);
        description[i]->setAccessibleName("Description, line " + line);
        quantity[i]->setAccessibleName("Quantity, line " + line);
        price[i]->setAccessibleName("Unit Price, line " + line);
        sub[i]->setAccessibleName("Sub Total, line " + line);
        for (QLineEdit *field : {quantity[i], price[i], sub[i]})
            field->installEventFilter(this);
    }
    m_ui->TotalField->installEventFilter(this);
    // The form's last unit price starts with one blank (a form file keeps no lone blank).
    m_ui->UnitPriceField4->setText(QStringLiteral(" "));
    m_ui->StaticText9->setBuddy(m_ui->DateDueField);
    m_ui->StaticText10->setBuddy(m_ui->TotalField);
    m_ui->StaticText13->setBuddy(m_ui->Paydate);
    m_ui->StaticText14->setBuddy(m_ui->Paystatus);
    m_ui->HeadingName->setAccessibleName(QStringLiteral("Your name"));
    m_ui->HeadingAddress->setAccessibleName(QStringLiteral("Your address"));
    m_ui->HeadingPhone->setAccessibleName(QStringLiteral("Business numbers and details"));

    connect(m_ui->Storerbttn, &QPushButton::clicked, this, &NewInvoiceWindow::Storerbttn_Action);
    connect(m_ui->CancelButton, &QPushButton::clicked, this, &NewInvoiceWindow::CancelButton_Action);
    connect(m_ui->Invlistbttn, &QPushButton::clicked, this, &NewInvoiceWindow::Invlistbttn_Action);
    connect(m_ui->Helpbttn, &QPushButton::clicked, this, &NewInvoiceWindow::Helpbttn_Action);
    connect(m_ui->PushButton2, &QPushButton::clicked, this, &NewInvoiceWindow::PushButton2_Action);
    connect(m_ui->PushButton4, &QPushButton::clicked, this, &NewInvoiceWindow::PushButton4_Action);
    connect(m_ui->PrintGrphbttn, &QPushButton::clicked, this, &NewInvoiceWindow::PrintGrphbttn_Action);
    connect(m_ui->PFDbttn, &QPushButton::clicked, this, &NewInvoiceWindow::PFDbttn_Action);
    connect(m_ui->HeadingName, &QLineEdit::textChanged, this, &NewInvoiceWindow::HeadingName_TextChange);
    connect(m_ui->HeadingPhone, &QTextEdit::textChanged, this, &NewInvoiceWindow::HeadingPhone_TextChange);
    connect(m_ui->HeadingAddress, &QTextEdit::textChanged, this, &NewInvoiceWindow::HeadingAddress_TextChange);
    m_stored = typing();
}

NewInvoiceWindow::~NewInvoiceWindow() = default;

// ---- Opening, activation and the heading ----

void NewInvoiceWindow::Event_Open()
{
    AcceptableNumber = true;
    loadHeading();
    resetHeadingColours();
    show();
}

void NewInvoiceWindow::Event_Activate()
{
    resetHeadingColours();
}

void NewInvoiceWindow::Event_Restore()
{
    resetHeadingColours();
}

bool NewInvoiceWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        Event_Activate();
    else if (event->type() == QEvent::WindowStateChange && !(windowState() & Qt::WindowMinimized))
        Event_Restore();
    return Window::event(event);
}

void NewInvoiceWindow::loadHeading()
{
    // A heading typed that the database has not taken yet is written first;
    // while it still cannot be, the fields keep it rather than the file's.
    if (m_headingPending && !writeHeading())
        return;
    // Loading is no edit: nothing is written back while the fields fill.
    m_headingLoading = true;
    if (const auto heading = InvoiceStore::readHeading()) {
        m_ui->HeadingName->setText(heading->name);
        m_ui->HeadingName->setCursorPosition(0);
        m_ui->HeadingAddress->setPlainText(heading->address);
        m_ui->HeadingPhone->setPlainText(heading->phone);
        m_storedName = heading->name;
        m_storedAddress = heading->address;
        m_storedPhone = heading->phone;
    } else {
        m_storedName = m_ui->HeadingName->text();
        m_storedAddress = m_ui->HeadingAddress->toPlainText();
        m_storedPhone = m_ui->HeadingPhone->toPlainText();
    }
    m_loadedName = m_ui->HeadingName->text();
    m_loadedAddress = m_ui->HeadingAddress->toPlainText();
    m_loadedPhone = m_ui->HeadingPhone->toPlainText();
    m_headingLoading = false;
}

QString NewInvoiceWindow::headingText(const QString &shown, const QString &stored, const QString &loadedShown) const
{
    if (shown == loadedShown)
        return stored;
    // The text fields give line feeds; the row keeps the line ends it came with.
    QString lineEnd = QStringLiteral("\n");
    if (stored.contains(QStringLiteral("\r\n")))
        lineEnd = QStringLiteral("\r\n");
    else if (stored.contains('\r'))
        lineEnd = QStringLiteral("\r");
    return QString(shown).replace('\n', lineEnd);
}

bool NewInvoiceWindow::writeHeading()
{
    if (m_headingLoading)
        return true;
    const InvoiceStore::Heading heading{
        headingText(m_ui->HeadingName->text(), m_storedName, m_loadedName),
        headingText(m_ui->HeadingAddress->toPlainText(), m_storedAddress, m_loadedAddress),
        headingText(m_ui->HeadingPhone->toPlainText(), m_storedPhone, m_loadedPhone)};
    const bool written = InvoiceStore::writeHeading(heading);
    m_headingPending = !written;
    // Said once: the heading is tried again with every change, Store and close.
    if (!written && !m_headingFailTold) {
        m_headingFailTold = true;
        Dialogs::current().message(QStringLiteral("The invoice heading could not be saved to the database."));
    }
    if (written) {
        m_headingFailTold = false;
        m_storedName = heading.name;
        m_storedAddress = heading.address;
        m_storedPhone = heading.phone;
        m_loadedName = m_ui->HeadingName->text();
        m_loadedAddress = m_ui->HeadingAddress->toPlainText();
        m_loadedPhone = m_ui->HeadingPhone->toPlainText();
    }
    return written;
}

void NewInvoiceWindow::HeadingName_TextChange()
{
    writeHeading();
}

void NewInvoiceWindow::HeadingPhone_TextChange()
{
    writeHeading();
}

void NewInvoiceWindow::HeadingAddress_TextChange()
{
    writeHeading();
}

void NewInvoiceWindow::resetHeadingColours()
{
    m_ui->HeadingName->setStyleSheet(headingStyle(QStringLiteral("#ffffff")));
    m_ui->HeadingAddress->setStyleSheet(headingStyle(QStringLiteral("#ffffff")));
    m_ui->HeadingPhone->setStyleSheet(headingStyle(QStringLiteral("#ffffff")));
}

void NewInvoiceWindow::greyHeadingName()
{
    m_ui->HeadingName->setStyleSheet(headingStyle(QStringLiteral("#c0c0c0")));
}

// ---- The two modes ----

bool NewInvoiceWindow::isNewMode() const
{
    return windowTitle().compare(kNewTitle, Qt::CaseInsensitive) == 0;
}

void NewInvoiceWindow::setAddresses(const QString &clientId, bool storedInvoice)
{
    namespace C = ClientTable;
    m_studentAddress.clear();
    m_billingAddress.clear();
    if (auto student = StudentStore::read(clientId); student && !student->eof()) {
        auto f = [&](const QString &column) { return student->field(column); };
        if (storedInvoice) {
            m_studentAddress = f(C::FirstName) + ' ' + f(C::LastName) + kCR + f(C::StreetName) + ", " + f(C::Suburb)
                               + kCR + f(C::City) + kCR + f(C::Zip);
            m_billingAddress = f(C::BillFirstName) + ' ' + f(C::BillLastName) + kCR + f(C::BillStreetName) + ", "
                               + f(C::BillSuburb) + kCR + f(C::BillCity) + kCR + f(C::BillZip);
        } else {
            m_studentAddress = f(C::FirstName) + ' ' + f(C::LastName) + kCR + f(C::StreetName) + ' ' + f(C::Suburb)
                               + kCR + f(C::City) + ' ' + f(C::Zip);
            m_billingAddress = f(C::BillFirstName) + ' ' + f(C::BillLastName) + kCR + f(C::BillStreetName) + "  "
                               + f(C::BillSuburb) + kCR + f(C::BillCity) + kCR + f(C::BillZip);
        }
    }
    setLabelText(m_ui->Namelabel, m_studentAddress);
    setLabelText(m_ui->BillNameLabel, m_billingAddress);
}

bool NewInvoiceWindow::startNewInvoice(const QString &clientId)
{
    if (!typingMayGo())
        return false;
    setWindowTitle(kNewTitle);
    m_ui->Storerbttn->setText(QStringLiteral("Store"));
    m_ui->ClientIDLabel->setText(clientId);
    setAddresses(clientId, false);
    m_ui->DateStat->setText(dateText(Clock::current().today()));
    const QString number = InvoiceStore::nextInvoiceNumber();
    if (number.isEmpty())
        Dialogs::current().message(QStringLiteral("The next invoice number could not be read from the database."));
    m_ui->RefIDLabel->setText(number);
    // A new invoice starts unpaid: the last one's payment must not go with it.
    m_ui->Paystatus->clear();
    m_ui->Paydate->clear();
    m_ui->DateDueField->clear();
    markStored();
    return true;
}

bool NewInvoiceWindow::showInvoice(const QString &refId, const QString &studentId)
{
    // By its student as well as its number: a file another tool wrote may
    // give two students the same number.
    auto row = InvoiceStore::readInvoice(refId, studentId);
    if (!row || row->eof())
        return false;
    if (!typingMayGo())
        return false;
    setWindowTitle(kViewTitle);
    m_ui->Storerbttn->setText(QStringLiteral("Store Invoice"));
    const QString clientId = row->field(I::ClientID);
    m_ui->ClientIDLabel->setText(clientId);
    m_ui->RefIDLabel->setText(row->field(I::RefID));
    m_ui->DateStat->setText(row->field(I::InvoiceDate));
    setAddresses(clientId, true);
    for (int i = 0; i < 4; ++i) {
        m_description[i]->setText(row->field(I::Description[i]));
        m_quantity[i]->setText(row->field(I::Quantity[i]));
        m_unitPrice[i]->setText(row->field(I::UnitPrice[i]));
        m_subTotal[i]->setText(row->field(I::SubTotal[i]));
    }
    m_ui->TotalField->setText(row->field(I::Total));
    m_ui->DateDueField->setText(row->field(I::DateDue));
    m_ui->Paydate->setText(row->field(I::Paidate));
    m_ui->Paystatus->setText(row->field(I::Paid));
    for (QLineEdit *field : findChildren<QLineEdit *>())
        field->setCursorPosition(0);
    loadHeading();
    markStored();
    return true;
}

// ---- Typing not stored ----

namespace {

// An amount as the question about typing sees it: by its value where it holds
// a number, so the form's own cleaning ("$30" becoming 30, a total given its
// money form) is no typing.
QString amountKey(const QString &text)
{
    if (InvoiceSums::holdsNumber(text)) {
        if (const auto cents = InvoiceSums::exactCents(text))
            return QStringLiteral("=") + QString::number(*cents);
    }
    return InvoiceSums::withoutDollar(text).trimmed();
}

} // namespace

QStringList NewInvoiceWindow::typing() const
{
    QStringList texts;
    for (int i = 0; i < 4; ++i)
        texts << m_description[i]->text() << m_quantity[i]->text().trimmed() << amountKey(m_unitPrice[i]->text())
              << amountKey(m_subTotal[i]->text());
    texts << amountKey(m_ui->TotalField->text()) << m_ui->DateDueField->text() << m_ui->Paydate->text()
          << m_ui->RefIDLabel->text();
    return texts;
}

void NewInvoiceWindow::markStored()
{
    m_stored = typing();
}

bool NewInvoiceWindow::hasUnstoredTyping() const
{
    return typing() != m_stored;
}

bool NewInvoiceWindow::typingMayGo()
{
    if (!hasUnstoredTyping())
        return true;
    const QString number = m_ui->RefIDLabel->text();
    switch (Dialogs::current().ask("Invoice " + number + " has not been stored. Store it before it goes?", true)) {
    case Answer::Yes:
        // A store that was refused has said why; the form stays with its typing.
        return store();
    case Answer::No:
        return true;
    case Answer::Cancel:
        return false;
    }
    return false;
}

bool NewInvoiceWindow::headingMayGo()
{
    if (!m_headingPending || writeHeading())
        return true;
    return Dialogs::current().ask(QStringLiteral("The invoice heading could not be saved to the database. "
                                                 "Close the form without it?"),
                                  false)
           == Answer::Yes;
}

bool NewInvoiceWindow::mayLeave()
{
    return typingMayGo() && headingMayGo();
}

void NewInvoiceWindow::CancelButton_Action()
{
    // A stored invoice was opened from the invoice list: back to a fresh list.
    const bool toHub = isNewMode();
    if (!close())
        return;
    // The form is gone from here on.
    if (toHub)
        shownStudent().present();
    else
        openInvoiceList();
}

void NewInvoiceWindow::Invlistbttn_Action()
{
    if (!close())
        return;
    openInvoiceList();
}

void NewInvoiceWindow::Helpbttn_Action()
{
    App().CallerWIndow = CallerNewInvoice;
    showHelpWindow();
}

// ---- Dates ----

QString NewInvoiceWindow::CheckDate(const QString &text)
{
    return velmora::CheckDate(text, Valid, DateCheck::InvoiceDueDate);
}

QString NewInvoiceWindow::CheckDatePaid(const QString &text)
{
    return velmora::CheckDate(text, Valid, DateCheck::InvoicePaidDate);
}

void NewInvoiceWindow::PushButton2_Action()
{
    m_ui->DateDueField->setText(dateText(Clock::current().today()));
}

void NewInvoiceWindow::PushButton4_Action()
{
    m_ui->Paydate->setText(dateText(Clock::current().today()));
}

// ---- Sums ----

bool NewInvoiceWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusOut || type == QEvent::FocusIn) {
        // A menu opened over a field is no leaving.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            if (watched == m_ui->TotalField) {
                if (type == QEvent::FocusIn)
                    TotalField_GotFocus();
                else
                    TotalField_LostFocus();
            } else if (type == QEvent::FocusOut) {
                for (int i = 0; i < 4; ++i) {
                    if (watched == m_quantity[i])
                        QuantityField_LostFocus(i + 1);
                    else if (watched == m_unitPrice[i])
                        UnitPriceField_LostFocus(i + 1);
                    else if (watched == m_subTotal[i])
                        SubTotalField_LostFocus(i + 1);
                }
            }
        }
    }
    return Window::eventFilter(watched, event);
}

void NewInvoiceWindow::workOutLine(int line)
{
    const int i = line - 1;
    QLineEdit *price = m_unitPrice[i];
    const QString cleaned = InvoiceSums::withoutDollar(price->text());
    if (cleaned != price->text())
        price->setText(cleaned);
    // Only a quantity and a price that both hold numbers make a line's sum;
    // elsewhere the subtotal typed by hand stands.
    if (!InvoiceSums::holdsNumber(m_quantity[i]->text()) || !InvoiceSums::holdsNumber(cleaned))
        return;
    // A product too large to be summed exactly is shown as none, never as a wrong one.
    const auto product = InvoiceSums::lineCents(m_quantity[i]->text(), cleaned);
    m_subTotal[i]->setText(product ? InvoiceSums::plain(*product) : QString());
}

bool NewInvoiceWindow::everySubtotalBlank() const
{
    for (QLineEdit *sub : m_subTotal)
        if (!sub->text().trimmed().isEmpty())
            return false;
    return true;
}

void NewInvoiceWindow::workOutTotal()
{
    // No total rather than a wrong one; Store, Print and PDF say why.
    if (!linesProblem().isEmpty()) {
        m_ui->TotalField->clear();
        return;
    }
    // With no subtotal at all, a total typed by hand is the invoice's.
    if (everySubtotalBlank())
        return;
    money::Sum sum;
    for (QLineEdit *sub : m_subTotal)
        sum.add(InvoiceSums::exactCents(sub->text()).value_or(0));
    m_ui->TotalField->setText(InvoiceSums::plain(sum.cents()));
}

QString NewInvoiceWindow::linesProblem() const
{
    const QString tooLarge = QStringLiteral(" is too large for the invoice to add up exactly.");
    for (int i = 0; i < 4; ++i) {
        const QString line = QString::number(i + 1);
        const QString quantity = m_quantity[i]->text();
        const QString price = m_unitPrice[i]->text();
        if (InvoiceSums::holdsNumber(quantity) && InvoiceSums::holdsNumber(price)) {
            if (!InvoiceSums::lineCents(quantity, price))
                return "The quantity times the unit price on line " + line + tooLarge;
        } else if (!InvoiceSums::exactCents(m_subTotal[i]->text())) {
            return "The sub total on line " + line + tooLarge;
        }
    }
    // The total must read back as exactly as each of its lines.
    money::Sum sum;
    for (QLineEdit *sub : m_subTotal)
        sum.add(InvoiceSums::exactCents(sub->text()).value_or(0));
    if (sum.overflowed() || sum.cents() > money::kMostCents || sum.cents() < -money::kMostCents)
        return QStringLiteral("The total of the sub totals") + tooLarge;
    return QString();
}

QString NewInvoiceWindow::sumsProblem() const
{
    const QString lines = linesProblem();
    if (!lines.isEmpty())
        return lines;
    // A total typed by hand with no subtotals: the total box's own message.
    if (!InvoiceSums::exactCents(m_ui->TotalField->text()))
        return kNoTotal;
    return QString();
}

void NewInvoiceWindow::QuantityField_LostFocus(int line)
{
    workOutLine(line);
    workOutTotal();
}

void NewInvoiceWindow::UnitPriceField_LostFocus(int line)
{
    workOutLine(line);
    workOutTotal();
}

void NewInvoiceWindow::SubTotalField_LostFocus(int line)
{
    QLineEdit *sub = m_subTotal[line - 1];
    const QString cleaned = InvoiceSums::withoutDollar(sub->text());
    if (cleaned != sub->text())
        sub->setText(cleaned);
    workOutTotal();
}

void NewInvoiceWindow::TotalField_GotFocus()
{
    workOutTotal();
}

void NewInvoiceWindow::TotalField_LostFocus()
{
    const QString text = m_ui->TotalField->text().trimmed();
    // A total too large to be summed keeps its text: it never becomes $.00.
    if (const auto cents = InvoiceSums::exactCents(text))
        m_ui->TotalField->setText(InvoiceSums::masked(*cents));
}

bool NewInvoiceWindow::bringSumsUpToDate()
{
    for (int line = 1; line <= 4; ++line) {
        workOutLine(line);
        QLineEdit *sub = m_subTotal[line - 1];
        sub->setText(InvoiceSums::withoutDollar(sub->text()));
    }
    workOutTotal();
    const QString problem = sumsProblem();
    if (!problem.isEmpty()) {
        Dialogs::current().message(problem);
        return false;
    }
    if (!m_ui->TotalField->text().trimmed().isEmpty())
        TotalField_LostFocus();
    return true;
}

// ---- Storing ----

void NewInvoiceWindow::Storerbttn_Action()
{
    store();
}

bool NewInvoiceWindow::store()
{
    m_ui->HeadingName->setFocus(Qt::OtherFocusReason);
    // A heading the database refused before is tried again with the invoice.
    if (m_headingPending)
        writeHeading();
    if (!bringSumsUpToDate())
        return false;
    if (m_ui->TotalField->text().trimmed().isEmpty()) {
        Dialogs::current().message(kNoTotal);
        return false;
    }
    m_ui->DateDueField->setText(CheckDate(m_ui->DateDueField->text()));
    if (!Valid)
        return false;
    // "Paid" goes only with a paid date that passed its check.
    if (!m_ui->Paydate->text().isEmpty()) {
        m_ui->Paydate->setText(CheckDatePaid(m_ui->Paydate->text()));
        if (!Valid) {
            m_ui->Paydate->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    if (!AcceptableNumber)
        return false;
    const QString refId = m_ui->RefIDLabel->text();
    if (refId.isEmpty()) {
        Dialogs::current().message(QStringLiteral("The invoice has no number, so it was not stored."));
        return false;
    }
    const QString paidDate = m_ui->Paydate->text();
    m_ui->Paystatus->setText(paidDate.isEmpty() ? QString() : kPaid);

    InvoiceStore::Invoice invoice;
    invoice.refId = refId;
    invoice.clientId = m_ui->ClientIDLabel->text();
    if (auto student = StudentStore::read(invoice.clientId); student && !student->eof())
        invoice.lastName = student->field(ClientTable::LastName);
    for (int i = 0; i < 4; ++i) {
        invoice.columns.setField(I::Description[i], m_description[i]->text());
        invoice.columns.setField(I::Quantity[i], m_quantity[i]->text());
        invoice.columns.setField(I::UnitPrice[i], m_unitPrice[i]->text());
        invoice.columns.setField(I::SubTotal[i], m_subTotal[i]->text());
    }
    invoice.columns.setField(I::Total, m_ui->TotalField->text());
    invoice.columns.setField(I::DateDue, m_ui->DateDueField->text());
    invoice.columns.setField(I::Paid, m_ui->Paystatus->text());
    invoice.columns.setField(I::Paidate, paidDate);
    invoice.columns.setField(I::InvoiceDate, m_ui->DateStat->text());
    invoice.paidDate = paidDate;
    invoice.amount = InvoiceSums::withoutDollar(m_ui->TotalField->text());

    const InvoiceStore::Stored result = InvoiceStore::store(invoice);
    if (result == InvoiceStore::Stored::Failed) {
        Dialogs::current().message(
            QStringLiteral("The invoice could not be stored in the database; the form keeps what was typed."));
        return false;
    }
    markStored();
    const bool copied = result == InvoiceStore::Stored::WithNewCopy;
    if (isNewMode()) {
        Dialogs::current().message(kStored);
        if (copied)
            Dialogs::current().message(kCopying);
    } else {
        if (copied)
            Dialogs::current().message(kCopying);
        Dialogs::current().message(kStored);
    }
    return true;
}

// ---- The page: print and PDF ----

InvoicePageTexts NewInvoiceWindow::pageTexts() const
{
    InvoicePageTexts t;
    t.headingName = m_ui->HeadingName->text();
    t.headingAddress = m_ui->HeadingAddress->toPlainText();
    t.headingPhone = m_ui->HeadingPhone->toPlainText();
    t.billingCaption = m_ui->BillAddStatic->text();
    t.studentAddress = m_studentAddress;
    t.billingAddress = m_billingAddress;
    t.clientId = m_ui->ClientIDLabel->text();
    t.refId = m_ui->RefIDLabel->text();
    t.invoiceDate = m_ui->DateStat->text();
    for (int i = 0; i < 4; ++i) {
        t.description[i] = m_description[i]->text();
        t.quantity[i] = m_quantity[i]->text();
        t.unitPrice[i] = m_unitPrice[i]->text();
        t.subTotal[i] = m_subTotal[i]->text();
    }
    t.dateDue = m_ui->DateDueField->text();
    t.total = m_ui->TotalField->text();
    t.paidDate = m_ui->Paydate->text();
    // Paid only with a paid date that names a day; drawing the page tells nothing.
    t.paid = dateFromText(t.paidDate).has_value();
    return t;
}

void NewInvoiceWindow::PrintGrphbttn_Action()
{
    const bool summed = bringSumsUpToDate();
    m_ui->Paystatus->setFocus(Qt::OtherFocusReason);
    // A page whose sums could not be made would print a wrong total.
    if (!summed)
        return;
    QPrinter printer;
    if (Dialogs::current().choosePrinter(printer)) {
        greyHeadingName();
        PrinterGraphics page(printer);
        if (page.isActive())
            drawInvoicePage(page, pageTexts());
        else
            Dialogs::current().message(QStringLiteral("The invoice could not be printed on that printer."));
    }
    resetHeadingColours();
}

void NewInvoiceWindow::PFDbttn_Action()
{
    const bool summed = bringSumsUpToDate();
    m_ui->Paystatus->setFocus(Qt::OtherFocusReason);
    if (!summed)
        return;
    // The dialog starts where the last PDF went, while that folder is there.
    const QString start = QFileInfo(lastPdfFolder()).isDir() ? lastPdfFolder() : ProgramFolder::path();
    QString path = Dialogs::current().saveFile("Student Invoice " + m_ui->RefIDLabel->text() + ".pdf", start);
    if (path.isEmpty()) {
        resetHeadingColours();
        return;
    }
    // The viewer is handed a file that says it is a PDF.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        path += QStringLiteral(".pdf");
        if (QFileInfo::exists(path)
            && Dialogs::current().ask("A file named \"" + QFileInfo(path).fileName() + "\" already exists. Replace it?", false)
                   != Answer::Yes) {
            resetHeadingColours();
            return;
        }
    }
    path = QFileInfo(path).absoluteFilePath();
    greyHeadingName();
    PDFGraphics page(612, 792);
    drawInvoicePage(page, pageTexts());
    PDFDocumentWriter writer;
    if (writer.Write(page, path, m_ui->allExamplesProgressIndicator)) {
        lastPdfFolder() = QFileInfo(path).absolutePath();
        if (!Dialogs::current().openDocument(path))
            Dialogs::current().message("The PDF was written to " + path + ", but no program could be found to show it.");
    } else {
        Dialogs::current().message("An error occurred while saving the PDF" + QString(2, kCR)
                                   + "Could not save the PDF to the file at " + path + ".");
    }
    resetHeadingColours();
}

} // namespace velmora
