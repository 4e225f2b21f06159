#include "invoices/InvoiceStore.h"

#include "common/Application.h"
#include "common/NextNumber.h"
#include "invoices/HeadingTable.h"
#include "invoices/InvoiceTable.h"
#include "ledger/LedgerTable.h"

namespace velmora::InvoiceStore {

namespace I = InvoiceTable;
namespace H = HeadingTable;
namespace L = LedgerTable;

namespace {

const QString kHeading = editableSelect(QStringLiteral("* FROM HeadingDB LIMIT 1"));

QString invoiceSelect()
{
    return editableSelect("* FROM " + I::Table + " WHERE " + I::RefID + " = ?");
}

QString copySelect()
{
    return editableSelect("* FROM " + L::Table + " WHERE " + L::Attndxtr2 + " = ? AND " + L::ClientID + " = ?");
}

} // namespace

std::optional<Heading> readHeading()
{
    if (!Vlrdatabase5)
        return std::nullopt;
    auto row = Vlrdatabase5->select(kHeading);
    if (!row || row->eof())
        return std::nullopt;
    return Heading{row->field(H::Name), row->field(H::Address), row->field(H::Phone)};
}

bool writeHeading(const Heading &heading)
{
    if (!Vlrdatabase5)
        return false;
    auto row = Vlrdatabase5->select(kHeading);
    if (!row)
        return false;
    if (row->eof()) {
        Record added;
        added.setField(H::Name, heading.name);
        added.setField(H::Address, heading.address);
        added.setField(H::Phone, heading.phone);
        return Vlrdatabase5->insertRecord(H::Table, added);
    }
    row->edit();
    row->setField(H::Name, heading.name);
    row->setField(H::Address, heading.address);
    row->setField(H::Phone, heading.phone);
    return row->update();
}

QString nextInvoiceNumber()
{
    if (!Vlrdatabase5)
        return QString();
    return nextNumber(*Vlrdatabase5, {{I::Table, I::RefID}, {L::Table, L::Attndxtr2}}, 200);
}

std::optional<RecordSet> readInvoice(const QString &refId)
{
    if (!Vlrdatabase5)
        return std::nullopt;
    return Vlrdatabase5->select(invoiceSelect(), {refId});
}

QString copyComment(const QString &refId)
{
    return refId
           + QStringLiteral(" is the paid invoice # copied from the invoice list.This record has been copied here"
                            " and will be use to calculate your students current running account details");
}

Stored store(const Invoice &invoice)
{
    if (!Vlrdatabase5)
        return Stored::Failed;
    Database &db = *Vlrdatabase5;
    Transaction together(db);
    if (!together.active())
        return Stored::Failed;

    auto row = db.select(invoiceSelect(), {invoice.refId});
    if (!row)
        return Stored::Failed;
    if (!row->eof()) {
        // The name stays as the first store wrote it.
        row->edit();
        row->setField(I::ClientID, invoice.clientId);
        for (int i = 0; i < invoice.columns.names().size(); ++i)
            row->setField(invoice.columns.names()[i], invoice.columns.values()[i]);
        if (!row->update())
            return Stored::Failed;
    } else {
        Record added;
        added.setField(I::RefID, invoice.refId);
        added.setField(I::ClientID, invoice.clientId);
        added.setField(I::Name, invoice.lastName);
        for (int i = 0; i < invoice.columns.names().size(); ++i)
            added.setField(invoice.columns.names()[i], invoice.columns.values()[i]);
        if (!db.insertRecord(I::Table, added))
            return Stored::Failed;
    }

    bool newCopy = false;
    if (!invoice.paidDate.isEmpty()) {
        auto copy = db.select(copySelect(), {invoice.refId, invoice.clientId});
        if (!copy)
            return Stored::Failed;
        if (!copy->eof()) {
            copy->edit();
            copy->setField(L::Date, invoice.paidDate);
            copy->setField(L::Amount, invoice.amount);
            if (!copy->update())
                return Stored::Failed;
        } else {
            const QString number = nextNumber(db, {{L::Table, L::RefID}}, 1);
            if (number.isEmpty())
                return Stored::Failed;
            Record added;
            added.setField(L::ClientID, invoice.clientId);
            added.setField(L::Date, invoice.paidDate);
            added.setField(L::Comments, copyComment(invoice.refId));
            added.setField(L::Amount, invoice.amount);
            added.setField(L::Attndxtr2, invoice.refId);
            added.setField(L::RefID, number);
            if (!db.insertRecord(L::Table, added))
                return Stored::Failed;
            newCopy = true;
        }
    }
    if (!together.commit())
        return Stored::Failed;
    return newCopy ? Stored::WithNewCopy : Stored::Invoice;
}

} // namespace velmora::InvoiceStore
