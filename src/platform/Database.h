#pragma once
// The one connection to the program's database file, over the SQLite C API.
//
// Every value is text and every value is bound: statement text is fixed in
// code and never built from what a user typed. The connection runs in
// autocommit with a rollback journal, so each write is in the file as soon as
// it returns and the file alone is the whole database (it can be copied).

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace velmora {

class Database;

// The name an editable select gives the row id. SQLite names a plain "rowid"
// column after the table's INTEGER PRIMARY KEY where there is one, so the
// layer asks for it under a name of its own.
inline constexpr char kRowKey[] = "velmora_rowkey";

// The text of an editable select: "SELECT rowid AS velmora_rowkey, " followed
// by the rest, e.g. editableSelect("* FROM ClientDB WHERE ClientID = ?").
QString editableSelect(const QString &rest);

// An SQL function on every connection: velmora_startswith(text, prefix) is 1
// when text begins with prefix in any letter case (Unicode case folding, both
// in composed form), else 0; NULL when either is NULL. Both are read with their
// full length, so a NUL character is a character like any other.
inline constexpr char kStartsWith[] = "velmora_startswith";

// Adds the program's SQL functions to a connection; every connection of the
// program's own has them. False when SQLite refused.
bool addProgramFunctions(sqlite3 *db);

// A record: column names with their texts, for inserting a new row.
class Record {
public:
    void setField(const QString &name, const QString &value);
    const QStringList &names() const { return m_names; }
    const QStringList &values() const { return m_values; }

private:
    QStringList m_names;
    QStringList m_values;
};

// The rows of one select, held in memory. Fields are found by name in any
// letter case, or by index. A select made by editableSelect() can edit,
// update and delete the row it is on; the row id itself is not a field.
class RecordSet {
public:
    bool eof() const { return m_current >= m_rows.size(); }
    void moveNext();
    int recordCount() const { return int(m_rows.size()); }
    int fieldCount() const { return int(m_columns.size()); }
    QString columnName(int index) const;

    bool hasField(const QString &name) const { return indexOf(name) >= 0; }
    // The text of the current row's field; empty for NULL, an unknown name or at eof.
    QString field(const QString &name) const;
    QString field(int index) const;

    // The current row's row id, for an editable select; 0 at eof.
    qint64 rowId() const { return editable() && !eof() ? m_rowids[m_current] : 0; }

    // Edit mode: set fields, then update writes them to the current row.
    bool editable() const { return !m_table.isEmpty(); }
    void edit();
    void setField(const QString &name, const QString &value);
    bool update();
    bool deleteRecord();

private:
    friend class Database;
    int indexOf(const QString &name) const;

    Database *m_db = nullptr;
    QString m_table;
    QStringList m_columns;
    std::vector<QStringList> m_rows;
    std::vector<qint64> m_rowids;
    size_t m_current = 0;
    bool m_editing = false;
    QStringList m_pendingNames;
    QStringList m_pendingValues;
};

class Database {
public:
    // The row a statement stands on while forEach() steps it; it lives only
    // for the call it is handed to. Columns are by index, from 0.
    class Row {
    public:
        int count() const;
        // The column's text; empty for NULL or an index out of range.
        QString text(int index) const;
        // The same text as its UTF-8 bytes, read in place: no copy is made, and
        // the bytes are gone once the call returns.
        QByteArrayView utf8(int index) const;

    private:
        friend class Database;
        explicit Row(sqlite3_stmt *stmt) : m_stmt(stmt) {}
        sqlite3_stmt *m_stmt;
    };

    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens an existing database file; never creates one. Reads the file's
    // schema, so a file that is not a database fails here, and so does one
    // that lacks any of `tables` (the error names them). Nothing is written
    // to a file that fails. The file is opened for reading only when asked,
    // or when it or its folder cannot be written; isReadOnly() tells.
    static std::unique_ptr<Database> open(const QString &path, QString *error, const QStringList &tables = {},
                                          bool readOnly = false);

    QString path() const { return m_path; }
    bool isOpen() const { return m_db != nullptr; }
    // No write can reach the file: every write fails with an error.
    bool isReadOnly() const;

    // Tests: every later open is for reading only, as for a file the system
    // will not let the program write.
    static void setReadOnlyForTests(bool readOnly);

    // Runs a select; nothing when the statement fails (errorMessage() says why).
    std::optional<RecordSet> select(const QString &sql, const QStringList &values = {});
    // Runs a select and hands each row to `each` as the statement steps onto
    // it, with no copy of the rows held; `each` returns false to stop early.
    // False when the statement fails (errorMessage() says why); stopping
    // early is no failure.
    bool forEach(const QString &sql, const QStringList &values, const std::function<bool(const Row &)> &each);
    // Runs a statement that returns no rows.
    bool execute(const QString &sql, const QStringList &values = {});
    // Inserts a new row; the table name must be one of the program's own.
    bool insertRecord(const QString &table, const Record &record);
    // The row id of the row the last insert on this connection made.
    qint64 lastInsertedRowId() const;
    // Writes are already in the file (autocommit); kept as a step for the pages
    // that make one. False only when the connection is closed.
    bool commit();
    void close();

    bool error() const { return !m_error.isEmpty(); }
    QString errorMessage() const { return m_error; }

    sqlite3 *handle() const { return m_db; }

private:
    friend class RecordSet;
    friend class Transaction;
    Database(sqlite3 *db, const QString &path);
    bool fail();
    bool run(const QString &sql, const QStringList &values);

    sqlite3 *m_db = nullptr;
    QString m_path;
    QString m_error;
};

// Steps that must land together: begun on construction, rolled back on
// destruction unless commit() succeeded.
class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    bool active() const { return m_active; }
    bool commit();

private:
    Database &m_db;
    bool m_active = false;
};

} // namespace velmora
