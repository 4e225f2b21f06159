/*
 * Runs statements on a SQLite connection of its own, either stepping them to the end for their
 * cost or handing their rows back as text. run is the full path, which can also fill a ListRows
 * with headings and cells, or with row ids alone; rows and value are built on forEach. The two
 * plan methods put EXPLAIN QUERY PLAN before the statement, so the statement itself does not run.
 * A failed call leaves its message in m_error, which a later success does not clear.
 */
#include "SqlFile.h"

#include "FloorWindow.h"

#include "kit/PlainSql.h"
#include "platform/Database.h"

#include <sqlite3.h>

#include <QRegularExpression>

namespace velmora::bench {

using kit::Statement;

SqlFile::SqlFile(const QString &path, Settings settings)
{
    // Without SQLITE_OPEN_CREATE a missing file is an error. SQLite normally hands back a
    // connection even then, so the message is read from it before it is closed; the null left
    // behind is what ok() reports.
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        fail("open");
        sqlite3_close(m_db);
        m_db = nullptr;
        return;
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, 2000);
    // The program's connection keeps a page cache of about 16 MB.
    if (settings == Settings::Program)
        sqlite3_exec(m_db, "PRAGMA cache_size = -16000", nullptr, nullptr, nullptr);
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
    Statement st(m_db, sql.text, sql.values);
    if (!st.ok())
        return fail(sql.text.toUtf8().constData());
    const int columns = sqlite3_column_count(st.handle());
    if (into) {
        into->columns = columns;
        into->widths = sql.widths;
        into->rowNumbers = sql.rowNumbers;
        into->atEnd = sql.atEnd;
        into->horizontalBar = sql.horizontalBar;
        into->grid = sql.grid;
        for (int i = 0; i < columns; ++i)
            into->headings << QString::fromUtf8(sqlite3_column_name(st.handle(), i));
        if (!sql.cellsById.isEmpty()) {
            into->cellsById = sql.cellsById;
            into->file = this;
            // Prepared for its column names and not stepped, so the null id bound to it looks
            // nothing up. These names replace the id statement's own headings.
            Statement cells(m_db, sql.cellsById, {QString()});
            into->headings.clear();
            for (int i = 0; i < sqlite3_column_count(cells.handle()); ++i)
                into->headings << QString::fromUtf8(sqlite3_column_name(cells.handle(), i));
        }
    }
    int rc;
    while ((rc = sqlite3_step(st.handle())) == SQLITE_ROW) {
        if (into && !sql.cellsById.isEmpty()) {
            // With cellsById set only column 0 is kept, so the statement must give the row id
            // first.
            into->ids.push_back(sqlite3_column_int64(st.handle(), 0));
            continue;
        }
        if (sql.eachRow) {
            sql.eachRow(st.handle());
            continue;
        }
        for (int i = 0; i < columns; ++i) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st.handle(), i));
            // The length is asked for after the text, because sqlite3_column_text may convert the
            // value and the count has to be that of the converted text. An SQL NULL gives a null
            // pointer, kept as a null string.
            const int bytes = sqlite3_column_bytes(st.handle(), i);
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
    // Rows gathered before an error are dropped, so a caller does not take half a result for a
    // whole one.
    if (!forEach(sql, values, [&out](const QStringList &row) {
            out.push_back(row);
            return true;
        }))
        out.clear();
    return out;
}

bool SqlFile::forEach(const QString &sql, const QStringList &values, const std::function<bool(const QStringList &)> &row)
{
    return kit::forEachRow(m_db, sql, values, row) || fail(sql.toUtf8().constData());
}

QString SqlFile::value(const QString &sql, const QStringList &values)
{
    const auto result = rows(sql, values);
    return result.empty() || result.front().isEmpty() ? QString() : result.front().front();
}

bool SqlFile::exec(const QString &sql)
{
    QString message;
    if (!kit::execAll(m_db, sql, &message)) {
        m_error = message + " in " + sql;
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
        // A plan row has four columns, and the last, index 3, holds the readable step.
        if (step.size() < 4)
            continue;
        const auto match = scan.match(step[3]);
        // The schema table is read whole by every start; it is a handful of rows.
        // A JSON array of bound values is no table of the file.
        if (match.hasMatch() && !match.captured(1).startsWith("sqlite_") && !match.captured(1).startsWith("json_")
            && !tables.contains(match.captured(1)))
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
    // A page count of -1 copies the whole database in one call. The backup is finished before the
    // message is read, since finishing leaves its error on the target connection; it accepts null
    // when the backup could not begin.
    const bool done = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    sqlite3_backup_finish(backup);
    if (!done)
        m_error = QStringLiteral("cannot copy the file: ") + QString::fromUtf8(sqlite3_errmsg(target));
    sqlite3_close(target);
    return done;
}

} // namespace velmora::bench
