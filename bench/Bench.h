#pragma once
// The benchmark's table of operations. Each row is a user's step on a page,
// driven through the page's own controls, beside the statements the page runs
// for it, which the benchmark runs raw on the same file for the floor. A page
// that lands adds its rows (see studentOperations()).

#include "FloorWindow.h"
#include "QuietDialogs.h"
#include "SqlFile.h"
#include "Studio.h"

#include <QString>

#include <functional>
#include <vector>

namespace velmora::bench {

// Which of the targets an operation answers to.
enum class Kind {
    PageOpen, // opens a page: its first open in a new program under 50 ms, near its floor
    Step,     // stepping and field saves: under 16 ms
    Action,   // the rest: only the floor and the growth targets
};

// What an operation's cost may grow with.
enum class Grows {
    Not,          // it shows one student: its cost stays flat as the studio grows
    WithStudents, // it lists every student (the Student Details page's hidden list too)
    WithInvoices, // it lists or sums every invoice (reading no table whole but theirs)
    EveryRowOnce, // its work is every row of the file, once for a file (indexing an old one)
};

// One run of an operation on a studio.
struct Run {
    Studio &studio;
    QuietDialogs &dialogs;
    int index; // 0 .. runs - 1
    int runs;
};

struct Operation {
    QString name;
    Kind kind;
    Grows grows;
    int runs; // the first apart; the page's figure the median of the rest, the floor's likewise
    // Untimed: brings the program to where the step starts.
    std::function<void(Run &)> prepare;
    // Timed, with the events it queued: the user's step.
    std::function<void(Run &)> drive;
    // Untimed, after the step: empty when it did its work, else what is wrong.
    // A message the step shows is a failure unless the check takes it out of
    // run.dialogs.messages (a step whose page rightly tells the user something).
    std::function<QString(Run &)> check;
    // Untimed: the statements the page runs for the step, with the values a
    // raw run binds; the benchmark holds them against what the page ran, and
    // they are the floor's unless `best` says better.
    std::function<std::vector<Sql>(Run &)> raw;
    // The floor opens its own connection first, as the program's start does.
    bool rawOpensConnection = false;
    // The floor's statements where a better one gives the same result (the
    // rows in the same order, the same sum); null: the page's own.
    std::function<std::vector<Sql>(Run &)> best = nullptr;
    // Indexes the best statements need: the floor then runs on its own copy
    // of the file, made with them, and the page's file stays as it is.
    QStringList floorIndexes = {};
    // The windows the step shows (every PageOpen shows one): the floor sets
    // up each page's own form on a plain window, fills its lists with the rows
    // it read itself, shows and paints it, in its run.
    std::vector<FloorForm> forms = {};
    // Untimed, after each floor run: empty when the floor's own work gave the
    // page's result (a sum), else what is wrong.
    std::function<QString(Run &)> floorCheck = nullptr;
    // The most the page may take against its floor (0: no such target).
    double floorFactor = 0;
    // The most its warm median may take, in ms (0: no such target).
    double underMs = 0;
};

// The start-up and the student pages: Front Page, Student Details, find,
// new student, delete, billing details, students at a glance.
std::vector<Operation> studentOperations();
// The invoice form: a new invoice opened and stored.
std::vector<Operation> invoiceOperations();
// The invoice list: opening it, one student's invoices; Payment Totals' sum.
std::vector<Operation> invoiceListOperations();

// The ledger page: opening one student's ledger, Recalculate Balance.
std::vector<Operation> ledgerOperations();

// The diary: opening it from the Student Details page, a day step.
std::vector<Operation> diaryOperations();

// The appointment history: a search of the whole diary for a name.
std::vector<Operation> historyOperations();

// Every operation, in the order the table shows them. A page that lands adds
// its own function beside studentOperations() and a line here.
std::vector<Operation> allOperations();

} // namespace velmora::bench
