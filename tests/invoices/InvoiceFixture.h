#pragma once
// The invoice form on a database file the test fills: opened from the
// Student Details page's "New Invoice" or by an invoice's number, typed into
// and pressed as the user does; what it stored is read back with plain SQL.

#include "../students/HubFixture.h"

#include "invoices/NewInvoiceWindow.h"

#include <QApplication>

namespace velmora::test {

class InvoiceTest : public HubTest {
protected:
    void TearDown() override
    {
        answers.clear();
        if (NewInvoiceWindow *form = NewInvoiceWindow::ifOpen()) {
            form->close();
            settle();
            // A form that stays (a heading the file would not take) goes all the same.
            if (NewInvoiceWindow *kept = NewInvoiceWindow::ifOpen()) {
                delete kept;
                settle();
            }
        }
        HubTest::TearDown();
    }

    // Ann Adams, 500, with her address and her billing contact.
    void addAnn()
    {
        addStudent("500", "Adams", "Ann",
                   "StreetName = '1 High St', Suburb = 'Kew', City = 'Melbourne', Zip = '3101', "
                   "BillFirstName = 'Bob', BillLastName = 'Adams', BillStreetName = '2 Low Rd', "
                   "BillSuburb = 'Hawthorn', BillCity = 'Sydney', BillZip = '2000'");
    }

    // The hub on Ann, then its "New Invoice": the form in front and active.
    NewInvoiceWindow *newInvoiceFromHub()
    {
        openHub();
        press(onHub<QPushButton>("InvNewBtt"));
        return kit::opened<NewInvoiceWindow>("invoice form");
    }

    template <class T>
    static T *on(const QString &name, const std::source_location &where = std::source_location::current())
    {
        return control<T>(NewInvoiceWindow::ifOpen(), name, where);
    }
    static QLineEdit *field(const QString &name) { return on<QLineEdit>(name); }
    static QString label(const QString &name) { return on<QLabel>(name)->text(); }

    // Types into a field and leaves it with a click-like focus move to the
    // description of line 1 (no handler of its own).
    static void typeAndLeave(const QString &name, const QString &text)
    {
        typeOver(field(name), text);
        field("DescriptFLD3")->setFocus(Qt::MouseFocusReason);
        settle();
    }

    static void pressOn(const QString &name)
    {
        press(on<QPushButton>(name));
    }

    std::vector<QStringList> invoices(const QString &columns = QStringLiteral("RefID, ClientID, Name, Total"))
    {
        return file().rows("SELECT " + columns + " FROM InvoiceDB ORDER BY CAST(RefID AS INTEGER)");
    }
    std::vector<QStringList> ledger()
    {
        return file().rows("SELECT RefID, ClientID, Date, Amount, Attndxtr2, Attndxtr1, Method, Show, Comments "
                           "FROM AttendanceDB ORDER BY CAST(RefID AS INTEGER)");
    }

    // The questions the form asked, and the answers it gets (an empty queue answers "No").
    QStringList &questions = dialogs.questions;
    QQueue<Answer> &answers = dialogs.questionAnswers;
};

inline const QString kRecordStored = QStringLiteral("Record Stored");
inline const QString kCopyingMessage =
    QStringLiteral("Copying this paid invoice record to your Attendance and Payment page\n\n"
                   " where it will be used to calculate your student's running account details");
inline const QString kDueDateMessage = QStringLiteral(
    "The Date Due box must contain a valid date \n\neg. 1-Jan-2009 is an acceptable date (DD-MMM-YYYY)");
inline const QString kPaidDateMessage = QStringLiteral(
    "The Paid Date box must contain a valid date\reg. 1-Jan-2009 is an acceptable date (DD-MMM-YYYY)");
inline const QString kNoTotalMessage = QStringLiteral("the Total Box must contain a valid entry i.e $400");

} // namespace velmora::test
