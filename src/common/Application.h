#pragma once
// What every page shares with the application: the application object with
// its caller code, and the one connection to the database file. Kept below
// the shell so that the pages, help and the dialogs reach them without
// depending on start-up.

#include "platform/Database.h"

#include <QString>

#include <memory>

namespace velmora {

// Codes of the page (or kind of request) a shared window is opened for.
enum CallerCode : int {
    CallerNone = 0,
    CallerFrontPage = 1,      // also: the shown student
    CallerStudentDetails = 2, // also: a ledger row
    CallerInvoiceList = 3,    // also: an invoice
    CallerAttendance = 4,     // also: a list selection
    CallerPaymentTotals = 5,
    CallerScheduler = 6,
    CallerNewInvoice = 7,
};

class applume {
public:
    // Who opened the shared help, notice or delete window; 0 until a page writes it.
    qint32 CallerWIndow = 0;
    // Kept with the application object; nothing uses it.
    qint32 LastInteger = 0;

    // Finds and opens the database file, then shows the conditions of use.
    // False when the program cannot go on: the user was told why, and no window is open.
    bool Event_Open();
    void Event_Close() {}
    void _AboutMenu_Action();
    void _Filequit_Action();
};

applume &App();

// The one connection to the database file, open from start-up to the end of the run.
inline std::unique_ptr<Database> Vlrdatabase5;

// The database file's name in the program folder (matched in any letter case).
inline const QString kDatabaseFileName = QStringLiteral("Vlrdatabase5.rsd");

} // namespace velmora
