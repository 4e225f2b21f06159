#pragma once
// The invoices, InvoiceDB: its name and the columns the other pages use,
// spelled once. Every column holds text; the invoice form adds the rest.

#include <QString>

namespace velmora::InvoiceTable {

inline const QString Table = QStringLiteral("InvoiceDB");

inline const QString RefID = QStringLiteral("RefID");
inline const QString ClientID = QStringLiteral("ClientID");

} // namespace velmora::InvoiceTable
