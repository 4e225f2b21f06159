#pragma once
// Every read and write of the diary's table, DiaryDB. A page is its date
// text and the seventeen texts of its boxes, in the order of
// DiaryTable::PageColumns.

#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::DiaryStore {

// The page of that date, read through the date's index (its row alone,
// whatever the letter case of its stored date); seventeen empty texts for a
// date without a row. Nothing when the table cannot be read.
std::optional<QStringList> readPage(const QString &date);

// Keeps a page in one transaction: every row whose date matches in any
// letter case goes, and one row with the texts comes in; or nothing changes.
// False (the database's reason in Vlrdatabase5->errorMessage()) when it failed.
bool savePage(const QString &date, const QStringList &texts);

} // namespace velmora::DiaryStore
