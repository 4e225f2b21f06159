#pragma once
// The students' table, ClientDB: its name and its columns, spelled once.
// Every column holds text; the database matches the names in any letter case.

#include <QString>

namespace velmora::ClientTable {

inline const QString Table = QStringLiteral("ClientDB");

inline const QString ClientID = QStringLiteral("ClientID");
inline const QString FirstName = QStringLiteral("FirstName");
inline const QString LastName = QStringLiteral("LastName");
inline const QString StreetName = QStringLiteral("StreetName");
inline const QString Suburb = QStringLiteral("Suburb");
inline const QString Zip = QStringLiteral("Zip");
inline const QString City = QStringLiteral("City");
inline const QString EMail = QStringLiteral("EMail");
inline const QString Fax = QStringLiteral("Fax");
inline const QString PhoneHome = QStringLiteral("PhoneHome");
inline const QString PhoneWork = QStringLiteral("PhoneWork");
inline const QString DOB = QStringLiteral("DOB");
inline const QString Comments = QStringLiteral("Comments");
// The next appointment, written by the diary.
inline const QString Appointment = QStringLiteral("appnt");

// The ledger's figures kept in the student's row: balance, lessons left, rate.
inline const QString Balance = QStringLiteral("Clinxtr1");
inline const QString LessonsLeft = QStringLiteral("Clinxtr2");
inline const QString Rate = QStringLiteral("Clinxt3");

// Who pays for the student.
inline const QString BillFirstName = QStringLiteral("BillFirstName");
inline const QString BillLastName = QStringLiteral("BillLastName");
inline const QString BillStreetName = QStringLiteral("BillStreetName");
inline const QString BillSuburb = QStringLiteral("BillSuburb");
inline const QString BillZip = QStringLiteral("BillZip");
inline const QString BillCity = QStringLiteral("BillCity");
inline const QString BillEMail = QStringLiteral("BillEMail");
inline const QString BillFax = QStringLiteral("BillFax");
inline const QString BillPhoneHome = QStringLiteral("BillPhoneHome");
inline const QString BillPhoneWork = QStringLiteral("BillPhoneWork");
inline const QString BillComments = QStringLiteral("BillComments");

} // namespace velmora::ClientTable
