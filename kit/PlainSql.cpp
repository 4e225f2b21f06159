/*
 * Runs SQL on an open SQLite connection and hands rows back as strings. Statement prepares and
 * binds in its constructor and sets m_ok last, so an early return leaves ok() false while the
 * destructor still finalises what was prepared. forEachRow steps through such a statement; execAll
 * passes its whole text to sqlite3_exec without values.
 */
#include "PlainSql.h"

#include <sqlite3.h>

namespace velmora::kit {

Statement::Statement(sqlite3 *db, const QString &sql, const QStringList &values, Unbound unbound)
{
    const QByteArray text = sql.toUtf8();
    // Blank or comment-only SQL prepares with SQLITE_OK yet yields no statement, hence the last
    // test.
    if (!db || sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK || !m_stmt)
        return;
    const int parameters = sqlite3_bind_parameter_count(m_stmt);
    // With two parameters and one value, Refused stops here and Null goes on; three values fail
    // either way.
    if (unbound == Unbound::Refused ? parameters != values.size() : parameters < values.size())
        return;
    for (int i = 0; i < values.size(); ++i) {
        const QByteArray value = values[i].toUtf8();
        // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the bytes, which die with
        // this turn of the loop.
        if (sqlite3_bind_text(m_stmt, i + 1, value.constData(), int(value.size()), SQLITE_TRANSIENT) != SQLITE_OK)
            return;
    }
    m_ok = true;
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

bool Statement::next() const
{
    return sqlite3_step(m_stmt) == SQLITE_ROW;
}

QStringList Statement::texts() const
{
    QStringList cells;
    for (int i = 0; i < sqlite3_column_count(m_stmt); ++i) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i));
        cells << (text ? QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, i)) : QStringLiteral(""));
    }
    return cells;
}

bool forEachRow(sqlite3 *db, const QString &sql, const QStringList &values,
                const std::function<bool(const QStringList &)> &row)
{
    Statement st(db, sql, values);
    if (!st.ok())
        return false;
    int rc;
    while ((rc = sqlite3_step(st.handle())) == SQLITE_ROW)
        if (!row(st.texts()))
            return true;
    // Stopping early counts as success above; here only a finished query does.
    return rc == SQLITE_DONE;
}

bool execAll(sqlite3 *db, const QString &sql, QString *error)
{
    char *message = nullptr;
    if (!db || sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(message ? message : (db ? sqlite3_errmsg(db) : "no connection"));
        sqlite3_free(message);
        return false;
    }
    return true;
}

} // namespace velmora::kit
