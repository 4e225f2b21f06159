#pragma once
// Every read and write of the diary's table, DiaryDB. A page is its date
// text and the seventeen texts of its boxes, in the order of
// DiaryTable::PageColumns.

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velmora::DiaryStore {

// The page of that date, read through the date's index (its row alone,
// whatever the letter case of its stored date); seventeen empty texts for a
// date without a row. Nothing when the table cannot be read.
std::optional<QStringList> readPage(const QString &date);

// Keeps a page in one transaction: every row whose date matches in any
// letter case goes, and one row with the texts comes in; or nothing changes.
// False (the database's reason in Vlrdatabase5->errorMessage()) when it failed.
bool savePage(const QString &date, const QStringList &texts);

// A page whose hour boxes hold a text, by its stored date text and the
// calendar date that text names.
struct FoundDate {
    QString text;
    QDate date;
};

// The latest dates, by the calendar and newest first, at most `limit`, whose
// hour boxes (not the memo) hold `text` literally ('%', '_' and '\' plain)
// as a part of a box. A stored date that names no calendar day is left out;
// a date stored twice is listed once. An empty or blank text finds nothing.
// Nothing when the table cannot be read (the reason in
// Vlrdatabase5->errorMessage()).
std::optional<std::vector<FoundDate>> datesHolding(const QString &text, int limit = 20);

// The statement datesHolding runs and the one value it binds for a `text`
// without a NUL (LIKE would stop at one; such a text is looked for otherwise).
QString datesHoldingSql();
QString containsPattern(const QString &text);

} // namespace velmora::DiaryStore
