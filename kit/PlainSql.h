#pragma once
// Plain SQL on a connection of one's own through the SQLite C API: what the
// tests check a file with and the benchmark reads its floors and studios by.
// Every value is bound as text, as the program binds them; a NULL reads as
// empty.

#include <QString>
#include <QStringList>

#include <functional>

struct sqlite3;
struct sqlite3_stmt;

namespace velmora::kit {

// What a statement's parameters that no value was given for are.
enum class Unbound {
    Refused, // the values must be as many as the parameters
    Null,    // a parameter past the values reads as NULL (a query plan asked for a form)
};

// A statement prepared with its values bound, finalised when it goes.
class Statement {
public:
    // ok() is false when the statement does not prepare, a value does not
    // bind, or (refused) its values are not as many as its parameters.
    Statement(sqlite3 *db, const QString &sql, const QStringList &values = {}, Unbound unbound = Unbound::Refused);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool ok() const { return m_ok; }
    sqlite3_stmt *handle() const { return m_stmt; }
    // Steps to the next row: false at the end or on an error.
    bool next() const;
    // The texts of the row a step stands on.
    QStringList texts() const;

private:
    sqlite3_stmt *m_stmt = nullptr;
    bool m_ok = false;
};

// Each row of a query in turn, as texts; `row` returns false to stop. False
// on an error (sqlite3_errmsg tells which).
bool forEachRow(sqlite3 *db, const QString &sql, const QStringList &values,
                const std::function<bool(const QStringList &)> &row);

// Runs statements that return nothing (several allowed). False on an error,
// with SQLite's message in `error`.
bool execAll(sqlite3 *db, const QString &sql, QString *error);

} // namespace velmora::kit
