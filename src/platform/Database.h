#pragma once
// The one connection to the program's database file, over the SQLite C API.
//
// Every value is text and every value is bound: statement text is fixed in
// code and never built from what a user typed. The connection runs in
// autocommit with a rollback journal, so each write is in the file as soon as
// it returns and the file alone is the whole database (it can be copied).

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

namespace velmora {

class Database;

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
// letter case, or by index. A select that starts with "rowid" can edit,
// update and delete the row it is on; the rowid itself is not a field.
class RecordSet {
public:
    bool eof() const { return m_current >= m_rows.size(); }
    void moveNext();
    void moveFirst() { m_current = 0; }
    int recordCount() const { return int(m_rows.size()); }
    int fieldCount() const { return int(m_columns.size()); }
    QString columnName(int index) const;

    bool hasField(const QString &name) const { return indexOf(name) >= 0; }
    // The text of the current row's field; empty for NULL, an unknown name or at eof.
    QString field(const QString &name) const;
    QString field(int index) const;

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
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens an existing database file for reading and writing; never creates one.
    // Reads the file's schema, so a file that is not a database fails here.
    static std::unique_ptr<Database> open(const QString &path, QString *error);

    QString path() const { return m_path; }
    bool isOpen() const { return m_db != nullptr; }

    // Runs a select; nothing when the statement fails (errorMessage() says why).
    std::optional<RecordSet> select(const QString &sql, const QStringList &values = {});
    // Runs a statement that returns no rows.
    bool execute(const QString &sql, const QStringList &values = {});
    // Inserts a new row; the table name must be one of the program's own.
    bool insertRecord(const QString &table, const Record &record);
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
