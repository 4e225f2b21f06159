#pragma once
// A generated studio: a program folder in a temporary directory whose database
// file holds the years of a teacher's work, in the shape the pages write it
// (dates as "1-Jan-2010", student numbers from 500, invoice numbers from 200,
// every column text).

#include "SqlFile.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace velmora::bench {

// A year of the studio: new students, a diary page a day, invoices, ledger rows.
inline constexpr int kStudentsPerYear = 100;
inline constexpr int kInvoicesPerYear = 1000;
inline constexpr int kLedgerRowsPerYear = 5000;
// The studio's last day; its first year is this one's year less the years, plus one.
inline const QDate kLastDay(2024, 12, 31);

// A student as every list of students orders them.
struct Student {
    QString id, lastName, firstName;
};

class Studio {
public:
    // Makes the folder and fills its database file; see ok() and error().
    explicit Studio(int years);
    // The studio of a program folder made before (a child run's copy); it
    // stays when the object goes.
    Studio(const QString &folder, int years);

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    int years() const { return m_years; }
    QString folder() const { return m_folder; }
    QString databasePath() const;
    // Leaves the program folder in place when the studio goes.
    void keep()
    {
        if (m_dir)
            m_dir->setAutoRemove(false);
    }
    // The benchmark's own connection on the file: checks, picks and raw runs.
    SqlFile &sql() { return *m_sql; }

    // The students in the order of the student list, read now with plain SQL.
    std::vector<Student> listOrder();
    // The rows of a table now.
    int count(const QString &table, const QString &where = QStringLiteral("1"), const QStringList &values = {});

    // What generating took, and what the file held then.
    double secondsToMake = 0;
    int students = 0, diaryPages = 0, invoices = 0, ledgerRows = 0;
    qint64 fileBytes = 0;

private:
    bool generate();

    int m_years;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    QString m_error;
    std::unique_ptr<SqlFile> m_sql;
};

// Date text as the program stores it: "1-Jan-2010".
QString dateText(const QDate &date);

} // namespace velmora::bench
