#include "SqlFile.h"

#include "PlainWindow.h"

#include "platform/Database.h"

#include <sqlite3.h>

#include <QRegularExpression>

namespace velmora::bench {

namespace {

struct Statement {
    sqlite3_stmt *stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

bool prepare(sqlite3 *db, const QString &sql, const QStringList &values, Statement &out)
{
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &out.stmt, nullptr) != SQLITE_OK || !out.stmt)
        return false;
    if (sqlite3_bind_parameter_count(out.stmt) != values.size())
        return false;
    for (int i = 0; i < values.size(); ++i) {
        const QByteArray value = values[i].toUtf8();
        if (sqlite3_bind_text(out.stmt, i + 1, value.constData(), int(value.size()), SQLITE_TRANSIENT) != SQLITE_OK)
            return false;
    }
    return true;
}

} // namespace

SqlFile::SqlFile(const QString &path)
{
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        fail("open");
        sqlite3_close(m_db);
        m_db = nullptr;
        return;
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, 2000);
    // The program's own SQL functions, so its statements run here as they are.
    if (!addProgramFunctions(m_db))
        fail("add the program's functions");
}

SqlFile::~SqlFile()
{
    sqlite3_close_v2(m_db);
}

bool SqlFile::fail(const char *what)
{
    m_error = QString::fromLatin1(what) + ": " + (m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : "no connection");
    return false;
}

bool SqlFile::run(const Sql &sql, ListRows *into)
{
    if (!m_db)
        return fail("run");
    Statement st;
    if (!prepare(m_db, sql.text, sql.values, st))
        return fail(sql.text.toUtf8().constData());
    const int columns = sqlite3_column_count(st.stmt);
    if (into)
        into->columns = columns;
    int rc;
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
        if (sql.eachRow) {
            sql.eachRow(st.stmt);
            continue;
        }
        for (int i = 0; i < columns; ++i) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st.stmt, i));
            const int bytes = sqlite3_column_bytes(st.stmt, i);
            m_bytesRead += quint64(bytes);
            if (into)
                into->cells.push_back(text ? QString::fromUtf8(text, bytes) : QString());
        }
    }
    return rc == SQLITE_DONE || fail(sql.text.toUtf8().constData());
}

std::vector<QStringList> SqlFile::rows(const QString &sql, const QStringList &values)
{
    std::vector<QStringList> out;
    if (!forEach(sql, values, [&out](const QStringList &row) {
            out.push_back(row);
            return true;
        }))
        out.clear();
    return out;
}

bool SqlFile::forEach(const QString &sql, const QStringList &values, const std::function<bool(const QStringList &)> &row)
{
    Statement st;
    if (!m_db || !prepare(m_db, sql, values, st))
        return fail(sql.toUtf8().constData());
    int rc;
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
        QStringList cells;
        for (int i = 0; i < sqlite3_column_count(st.stmt); ++i) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st.stmt, i));
            cells << (text ? QString::fromUtf8(text, sqlite3_column_bytes(st.stmt, i)) : QStringLiteral(""));
        }
        if (!row(cells))
            return true;
    }
    return rc == SQLITE_DONE || fail(sql.toUtf8().constData());
}

QString SqlFile::value(const QString &sql, const QStringList &values)
{
    const auto result = rows(sql, values);
    return result.empty() || result.front().isEmpty() ? QString() : result.front().front();
}

bool SqlFile::exec(const QString &sql)
{
    char *message = nullptr;
    if (!m_db || sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        m_error = QString::fromUtf8(message ? message : "no connection") + " in " + sql;
        sqlite3_free(message);
        return false;
    }
    return true;
}

QStringList SqlFile::wholeTableReads(const Sql &sql)
{
    // "SCAN ClientDB" or "SCAN AttendanceDB USING COVERING INDEX ...": every
    // row of the table (or of its index) is read, however few are wanted.
    static const QRegularExpression scan(QStringLiteral("^SCAN (\\w+)"));
    QStringList tables;
    for (const QStringList &step : rows("EXPLAIN QUERY PLAN " + sql.text, sql.values)) {
        if (step.size() < 4)
            continue;
        const auto match = scan.match(step[3]);
        // The schema table is read whole by every start; it is a handful of rows.
        if (match.hasMatch() && !match.captured(1).startsWith("sqlite_") && !tables.contains(match.captured(1)))
            tables << match.captured(1);
    }
    return tables;
}

bool SqlFile::sortsInTemporaryTree(const Sql &sql)
{
    for (const QStringList &step : rows("EXPLAIN QUERY PLAN " + sql.text, sql.values))
        if (step.size() >= 4 && step[3].contains(QLatin1String("TEMP B-TREE")))
            return true;
    return false;
}

bool SqlFile::copyTo(const QString &path)
{
    if (!m_db)
        return fail("copy");
    sqlite3 *target = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        sqlite3_close(target);
        m_error = QStringLiteral("cannot make ") + path;
        return false;
    }
    sqlite3_backup *backup = sqlite3_backup_init(target, "main", m_db, "main");
    const bool done = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    sqlite3_backup_finish(backup);
    if (!done)
        m_error = QStringLiteral("cannot copy the file: ") + QString::fromUtf8(sqlite3_errmsg(target));
    sqlite3_close(target);
    return done;
}

} // namespace velmora::bench
