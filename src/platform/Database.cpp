/*
 * Wraps one SQLite connection. open checks the file before it hands out a Database; run executes
 * statements whose rows are not wanted, select copies a whole result, and forEach passes rows on
 * one at a time. A RecordSet built from editableSelect keeps each row's rowid, through which
 * update and deleteRecord write back. It holds a plain pointer to its Database and must not be
 * used after it is gone. Once open, failures come back as false or an empty optional, with the
 * reason in m_error until a later call replaces it. A Transaction rolls its writes back unless
 * commit succeeds.
 */
#include "platform/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace velmora {

namespace {

// Read when a database is opened, so connections already open keep their mode.
bool g_readOnlyForTests = false;

// velmora_startswith(text, prefix). The lengths come from SQLite, not from a
// terminating NUL, so a NUL inside either text counts.
void startsWith(sqlite3_context *context, int, sqlite3_value **args)
{
    // NULL gives NULL, as in SQL's own comparisons, so a WHERE clause does not take such a row.
    if (sqlite3_value_type(args[0]) == SQLITE_NULL || sqlite3_value_type(args[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    auto read = [](sqlite3_value *value) {
        // The text is fetched before its length, because this call may convert the value and the
        // byte count must be that of the UTF-8 form. Composing and case folding then let an
        // accented capital match its small letter, however the accent was encoded.
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(value));
        return QString::fromUtf8(bytes, sqlite3_value_bytes(value))
            .normalized(QString::NormalizationForm_C)
            .toCaseFolded();
    };
    sqlite3_result_int(context, read(args[0]).startsWith(read(args[1])) ? 1 : 0);
}

// The file and its folder (where the rollback journal goes) can both be written.
bool writable(const QString &path)
{
    // SQLite keeps the journal beside the file a link resolves to, so that
    // file's folder is the one that must take new files.
    const QFileInfo named(path);
    // Empty when the file does not exist; the path as named is used then.
    const QString resolved = named.canonicalFilePath();
    const QFileInfo file(resolved.isEmpty() ? named.absoluteFilePath() : resolved);
#ifdef Q_OS_UNIX
    return ::access(QFile::encodeName(file.absoluteFilePath()).constData(), W_OK) == 0
           && ::access(QFile::encodeName(file.absolutePath()).constData(), W_OK) == 0;
#else
    return file.isWritable() && QFileInfo(file.absolutePath()).isWritable();
#endif
}

// "A", "A and B", "A, B and C".
QString listed(const QStringList &names)
{
    if (names.size() < 2)
        return names.join(QString());
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
}

// The sentence that says which of the tables the file lacks; empty when it holds them all.
QString missingTablesText(sqlite3 *db, const QString &path, const QStringList &tables, QString *error)
{
    sqlite3_stmt *stmt = nullptr;
    // sqlite3_open_v2 does not read the schema, so a file that is no database first shows itself
    // here, in the prepare or the step.
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &stmt, nullptr)
        != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(db));
        return *error;
    }
    QStringList present;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        present << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    // Any other end would leave the list short and report tables as missing that are there.
    if (rc != SQLITE_DONE) {
        *error = QString::fromUtf8(sqlite3_errmsg(db));
        return *error;
    }
    QStringList missing;
    for (const QString &table : tables)
        if (!present.contains(table, Qt::CaseInsensitive))
            missing << table;
    if (missing.isEmpty())
        return QString();
    // SQLite accepts a file of zero bytes as an empty database, so this case gets its own sentence
    // before the general ones.
    if (QFileInfo(path).size() == 0)
        return QStringLiteral("The file is empty, so it holds none of the tables %1.").arg(listed(missing));
    if (missing.size() == tables.size() && missing.size() > 1)
        return QStringLiteral("The file holds none of the tables %1.").arg(listed(missing));
    // Also covers a single table asked for and not found. With B and C lacking out of A, B and C
    // it reads "The file does not hold the tables B and C."
    return QStringLiteral("The file does not hold the table%1 %2.")
        .arg(missing.size() > 1 ? QStringLiteral("s") : QString(), listed(missing));
}

// Identifiers come from the program's own constants; quoting keeps them inert anyway.
QString quoted(const QString &identifier)
{
    // An inner quote is doubled: a"b becomes "a""b".
    QString inner = identifier;
    inner.replace('"', "\"\"");
    return '"' + inner + '"';
}

// Finalizes its statement on each way out of the function that holds it; finalizing a null
// statement does nothing.
struct Statement {
    sqlite3_stmt *stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

bool prepare(sqlite3 *db, const QString &sql, const QStringList &values, Statement &out)
{
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &out.stmt, nullptr) != SQLITE_OK)
        return false;
    // Blank text or a lone comment gives no statement. run counts that as success, while select
    // and forEach refuse it.
    if (!out.stmt) // an empty statement
        return true;
    // SQLite would read an unbound parameter as NULL, so a count that does not match is refused
    // before anything runs.
    if (sqlite3_bind_parameter_count(out.stmt) != values.size())
        return false;
    for (int i = 0; i < values.size(); ++i) {
        const QByteArray value = values[i].toUtf8();
        // Parameters are numbered from 1. SQLITE_TRANSIENT makes SQLite copy the bytes, which is
        // needed because value is gone after this pass.
        if (sqlite3_bind_text(out.stmt, i + 1, value.constData(), int(value.size()), SQLITE_TRANSIENT)
            != SQLITE_OK)
            return false;
    }
    return true;
}

} // namespace

// Takes what follows the word SELECT: "Name FROM T" gets the rowid put in front of Name under the
// name kRowKey. select recognizes that first column and hides it from the record's fields.
QString editableSelect(const QString &rest)
{
    return QStringLiteral("SELECT rowid AS ") + QLatin1String(kRowKey) + QStringLiteral(", ") + rest;
}

// ---- Record ----

void Record::setField(const QString &name, const QString &value)
{
    // Names match by exact case here, unlike in RecordSet. A repeated name replaces its value in
    // place, which keeps the two lists parallel for insertRecord.
    const int at = m_names.indexOf(name, 0);
    if (at >= 0) {
        m_values[at] = value;
        return;
    }
    m_names << name;
    m_values << value;
}

// ---- RecordSet ----

void RecordSet::moveNext()
{
    if (!eof())
        ++m_current;
    // An edit belongs to one record, so moving on ends it and the next record needs its own
    // edit().
    m_editing = false;
}

QString RecordSet::columnName(int index) const
{
    return index >= 0 && index < m_columns.size() ? m_columns[index] : QString();
}

int RecordSet::indexOf(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString RecordSet::field(const QString &name) const
{
    return field(indexOf(name));
}

QString RecordSet::field(int index) const
{
    // A column not found, or a position past the last row, gives a null string and no error.
    if (eof() || index < 0 || index >= m_columns.size())
        return QString();
    return m_rows[m_current][index];
}

void RecordSet::edit()
{
    m_editing = true;
    m_pendingNames.clear();
    m_pendingValues.clear();
}

void RecordSet::setField(const QString &name, const QString &value)
{
    const int at = indexOf(name);
    // Takes effect only between edit() and update(), on a current row and a known column;
    // otherwise nothing changes.
    if (!m_editing || eof() || at < 0)
        return;
    // The copy in memory changes at once, the table only in update(). Setting a column twice lists
    // it twice, and SQLite applies the last assignment.
    m_rows[m_current][at] = value;
    m_pendingNames << m_columns[at];
    m_pendingValues << value;
}

bool RecordSet::update()
{
    if (!m_db || !editable() || eof() || !m_editing) {
        if (m_db)
            m_db->m_error = QStringLiteral("The record cannot be changed.");
        return false;
    }
    // Ended before the write, so a new edit() is needed even if the write fails.
    m_editing = false;
    if (m_pendingNames.isEmpty())
        return true;
    QStringList assignments;
    for (const QString &name : m_pendingNames)
        assignments << quoted(name) + " = ?";
    QStringList values = m_pendingValues;
    // The rowid goes last, to meet the last question mark: two changed fields make three values.
    // It is bound as text, which SQLite converts to a number when comparing it with rowid.
    values << QString::number(m_rowids[m_current]);
    m_pendingNames.clear();
    m_pendingValues.clear();
    return m_db->run("UPDATE " + quoted(m_table) + " SET " + assignments.join(", ") + " WHERE rowid = ?",
                     values);
}

bool RecordSet::deleteRecord()
{
    if (!m_db || !editable() || eof()) {
        if (m_db)
            m_db->m_error = QStringLiteral("The record cannot be deleted.");
        return false;
    }
    const bool ok = m_db->run("DELETE FROM " + quoted(m_table) + " WHERE rowid = ?",
                              {QString::number(m_rowids[m_current])});
    if (ok) {
        // Rows and rowids are erased together to stay parallel. The position then stands on the
        // row that followed, so a loop that deletes must not also call moveNext or it would skip
        // that row.
        m_rows.erase(m_rows.begin() + qsizetype(m_current));
        m_rowids.erase(m_rowids.begin() + qsizetype(m_current));
    }
    m_editing = false;
    return ok;
}

// ---- Database ----

Database::Database(sqlite3 *db, const QString &path) : m_db(db), m_path(path) {}

Database::~Database()
{
    close();
}

std::unique_ptr<Database> Database::open(const QString &path, QString *error, const QStringList &tables,
                                         bool readOnly)
{
    // A file that cannot be written, or whose folder cannot take the journal, is opened for
    // reading. Neither mode creates a file, so a missing path fails in the open call.
    readOnly = readOnly || g_readOnlyForTests || (QFileInfo(path).isFile() && !writable(path));
    sqlite3 *db = nullptr;
    const QByteArray name = path.toUtf8();
    int rc = sqlite3_open_v2(name.constData(), &db, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE,
                             nullptr);
    auto failed = [&](const QString &text) {
        if (error)
            *error = text;
        // SQLite usually hands back a connection even when opening failed, and it has to be closed
        // too; closing null does nothing.
        sqlite3_close(db);
        return nullptr;
    };
    if (rc != SQLITE_OK)
        return failed(db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc)));
    sqlite3_extended_result_codes(db, 1);
    // Waits up to two seconds for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db, 2000);
    // Reading the schema proves the file is a database, and says whether it
    // holds the tables; both only read, so a file that fails stays as it was.
    QString reason;
    const QString missing = missingTablesText(db, path, tables, &reason);
    // Looked at first, because on an error missingTablesText returns the same text as its result.
    if (!reason.isEmpty())
        return failed(reason);
    if (!missing.isEmpty())
        return failed(missing);
    // The rollback journal keeps the whole database in the one file; it is
    // only set when the file uses another, so opening writes nothing.
    sqlite3_stmt *stmt = nullptr;
    QByteArray mode;
    // The text belongs to the statement, so it is copied before the statement is finalized.
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW)
        mode = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))).toLower();
    sqlite3_finalize(stmt);
    if (mode != "delete" && !readOnly) {
        char *message = nullptr;
        if (sqlite3_exec(db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, &message) != SQLITE_OK) {
            // Copied before the message is freed, as SQLite allocated it and sqlite3_free releases
            // it.
            const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
            sqlite3_free(message);
            return failed(text);
        }
    }
    // A page cache of about 16 MB holds the whole invoice table of a large
    // studio, so reading every invoice again comes from memory. It only tunes
    // this connection and writes nothing; a refusal leaves the default.
    sqlite3_exec(db, "PRAGMA cache_size = -16000", nullptr, nullptr, nullptr);
    if (!addProgramFunctions(db))
        return failed(QString::fromUtf8(sqlite3_errmsg(db)));
    return std::unique_ptr<Database>(new Database(db, path));
}

bool addProgramFunctions(sqlite3 *db)
{
    return sqlite3_create_function_v2(db, kStartsWith, 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &startsWith,
                                      nullptr, nullptr, nullptr)
           == SQLITE_OK;
}

bool Database::isReadOnly() const
{
    return m_db && sqlite3_db_readonly(m_db, "main") != 0;
}

void Database::setReadOnlyForTests(bool readOnly)
{
    g_readOnlyForTests = readOnly;
}

bool Database::fail()
{
    m_error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("The database is closed.");
    // A refusal made here, such as a wrong number of values, leaves SQLite with no error of its
    // own, and its text would then be "not an error".
    if (m_error.isEmpty() || m_error == "not an error")
        m_error = QStringLiteral("The statement could not be run.");
    // Returns false so that a caller can record the reason and leave in one step.
    return false;
}

bool Database::run(const QString &sql, const QStringList &values)
{
    m_error.clear();
    if (!m_db)
        return fail();
    Statement st;
    if (!prepare(m_db, sql, values, st))
        return fail();
    if (!st.stmt)
        return true;
    int rc;
    // Rows are stepped over and dropped; the statement has finished only when SQLite answers
    // SQLITE_DONE.
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE ? true : fail();
}

bool Database::execute(const QString &sql, const QStringList &values)
{
    return run(sql, values);
}

std::optional<RecordSet> Database::select(const QString &sql, const QStringList &values)
{
    m_error.clear();
    if (!m_db) {
        fail();
        return std::nullopt;
    }
    Statement st;
    if (!prepare(m_db, sql, values, st) || !st.stmt) {
        fail();
        return std::nullopt;
    }
    RecordSet rs;
    rs.m_db = this;
    const int count = sqlite3_column_count(st.stmt);
    int first = 0;
    // Without the key column the set has no table name and its rowids are 0. With it, SQLite names
    // the table the column really comes from, even behind an alias.
    if (count > 0 && qstrcmp(sqlite3_column_name(st.stmt, 0), kRowKey) == 0) {
        if (const char *table = sqlite3_column_table_name(st.stmt, 0))
            rs.m_table = QString::fromUtf8(table);
        first = 1;
    }
    for (int i = first; i < count; ++i)
        rs.m_columns << QString::fromUtf8(sqlite3_column_name(st.stmt, i));
    int rc;
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
        QStringList row;
        row.reserve(count - first);
        for (int i = first; i < count; ++i) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st.stmt, i));
            // NULL is read as an empty string that is not null, unlike the null string field()
            // gives for an unknown column.
            row << (text ? QString::fromUtf8(text, sqlite3_column_bytes(st.stmt, i)) : QString(""));
        }
        rs.m_rows.push_back(row);
        rs.m_rowids.push_back(first ? sqlite3_column_int64(st.stmt, 0) : 0);
    }
    // An error halfway discards the rows already read, so a partial result is never returned.
    if (rc != SQLITE_DONE) {
        fail();
        return std::nullopt;
    }
    return rs;
}

int Database::Row::count() const
{
    // Counts the columns of the current row, and is 0 when the last step gave none.
    return sqlite3_data_count(m_stmt);
}

QByteArrayView Database::Row::utf8(int index) const
{
    if (index < 0 || index >= count())
        return {};
    // The view points into SQLite's memory and holds until the next step, so a callback that keeps
    // the text must copy it.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, index));
    return text ? QByteArrayView(text, sqlite3_column_bytes(m_stmt, index)) : QByteArrayView();
}

QString Database::Row::text(int index) const
{
    const QByteArrayView bytes = utf8(index);
    return bytes.isNull() ? QString("") : QString::fromUtf8(bytes);
}

bool Database::forEach(const QString &sql, const QStringList &values, const std::function<bool(const Row &)> &each)
{
    m_error.clear();
    if (!m_db)
        return fail();
    Statement st;
    if (!prepare(m_db, sql, values, st) || !st.stmt)
        return fail();
    const Row row(st.stmt);
    int rc;
    // A callback that returns false stops the reading early, and that counts as success.
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW)
        if (!each(row))
            return true;
    return rc == SQLITE_DONE ? true : fail();
}

bool Database::insertRecord(const QString &table, const Record &record)
{
    if (record.names().isEmpty()) {
        m_error = QStringLiteral("The record has no fields.");
        return false;
    }
    QStringList columns, marks;
    for (const QString &name : record.names()) {
        columns << quoted(name);
        marks << "?";
    }
    return run("INSERT INTO " + quoted(table) + " (" + columns.join(", ") + ") VALUES (" + marks.join(", ") + ")",
               record.values());
}

qint64 Database::lastInsertedRowId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

bool Database::commit()
{
    m_error.clear();
    if (!m_db)
        return fail();
    // In autocommit every write is already durable. Inside a Transaction the
    // guard alone decides, so a page's commit never splits one.
    return true;
}

void Database::close()
{
    if (m_db) {
        // The pointer is cleared so that a second close does nothing and later statements report a
        // closed database.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

// ---- Transaction ----

Transaction::Transaction(Database &db) : m_db(db)
{
    // IMMEDIATE takes the write lock now, so a wait for another writer happens here and not
    // halfway through the writes. If it fails, the guard stays inactive and will not roll back a
    // transaction it did not begin.
    m_active = m_db.run("BEGIN IMMEDIATE", {});
}

Transaction::~Transaction()
{
    if (m_active && m_db.m_db) {
        const QString keep = m_db.m_error; // the reason for the rollback stays readable
        m_db.run("ROLLBACK", {});
        m_db.m_error = keep;
    }
}

bool Transaction::commit()
{
    if (!m_active)
        return false;
    // After a failed COMMIT the guard stays active, so its destructor rolls the writes back.
    if (!m_db.run("COMMIT", {}))
        return false;
    m_active = false;
    return true;
}

} // namespace velmora
