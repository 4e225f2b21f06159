#pragma once
// The application object, the one database connection and the shared pictures.

#include "platform/Database.h"

#include <QPixmap>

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

// The two pictures from the program's Resources folder; a null pixmap when
// the file cannot be loaded (the next call tries again).
QPixmap logosmall2();
QPixmap musicscrollSmall1();
// Forgets loaded pictures (tests change the program folder).
void forgetPictures();

// The program's start-up up to the conditions of use: false when it must end.
bool startProgram();

} // namespace velmora
