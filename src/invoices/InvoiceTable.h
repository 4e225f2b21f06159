#pragma once
// The invoices, InvoiceDB: its name and its columns, spelled once. Every
// column holds text.

#include <QString>

namespace velmora::InvoiceTable {

inline const QString Table = QStringLiteral("InvoiceDB");

inline const QString RefID = QStringLiteral("RefID");
inline const QString ClientID = QStringLiteral("ClientID");
// The student's last name when the invoice was first stored.
inline const QString Name = QStringLiteral("Name");

// The four item lines: description, quantity, unit price and subtotal.
inline const QString Description[4] = {QStringLiteral("Description"), QStringLiteral("Descrpt2"),
                                       QStringLiteral("Descript3"), QStringLiteral("Descrpt4")};
inline const QString Quantity[4] = {QStringLiteral("Quantity"), QStringLiteral("Quantity2"),
                                    QStringLiteral("Quantity3"), QStringLiteral("Quantity4")};
inline const QString UnitPrice[4] = {QStringLiteral("UnitPrice"), QStringLiteral("UnitPrice2"),
                                     QStringLiteral("UnitPrice3"), QStringLiteral("UnitPrice4")};
inline const QString SubTotal[4] = {QStringLiteral("SubTotal"), QStringLiteral("SubTotal2"),
                                    QStringLiteral("SubTotal3"), QStringLiteral("SubTotal4")};

inline const QString Total = QStringLiteral("Total");
inline const QString DateDue = QStringLiteral("DateDue");
// "Paid", or empty.
inline const QString Paid = QStringLiteral("Paid");
inline const QString Paidate = QStringLiteral("Paidate");
// The invoice date.
inline const QString InvoiceDate = QStringLiteral("Invxtr1");

} // namespace velmora::InvoiceTable
