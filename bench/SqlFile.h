#pragma once
// A connection of the benchmark's own on a studio's file, through the SQLite C
// API: the floor that a page's statements cost without the page, and plain SQL
// for picking students and checking what a step left in the file.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace velmora::bench {

// A statement with its bound values, every one text, as the program binds them.
struct Sql {
    QString text;
    QStringList values = {};
    // A floor's statement whose rows fill the plain window's list of that name.
    QString fills = {};
    // A floor's own work on each row (a sum), in place of reading its texts.
    std::function<void(sqlite3_stmt *)> eachRow = nullptr;
    // A list that reads only what it shows: the statement gives the row ids
    // in the list's order, and this one a row's cells by its id, as the view
    // asks for them.
    QString cellsById = {};
    // A floor's statement whose first row fills the plain window's controls
    // of these names, column by column.
    QStringList fields = {};
    // The list's columns' widths and whether its rows are numbered, as the page sets it up.
    std::vector<int> widths = {};
    bool rowNumbers = true;
    bool atEnd = false; // the list shows its last rows, as the page's that selects its last row
    // A read of rows a lazy list makes only for the rows it does not hold
    // already (the rows on screen after a sort may be ones it read before):
    // the page runs it or not as it needs, and either way runs the floor's
    // statements. The floor runs it, as the page does when it holds none.
    bool whenNotHeld = false;
    // The list's horizontal scroll bar and its grid's lines, as the page sets them.
    Qt::ScrollBarPolicy horizontalBar = Qt::ScrollBarAsNeeded;
    Qt::PenStyle grid = Qt::SolidLine;
};

struct ListRows;

class SqlFile {
public:
    // How a connection is set up: plainly, for the benchmark's picks and
    // checks, or as the program sets up its own (its page cache), for a floor.
    enum class Settings { Plain, Program };
    // Opens the existing file read-write, as the program does; never creates one.
    explicit SqlFile(const QString &path, Settings settings = Settings::Plain);
    ~SqlFile();
    SqlFile(const SqlFile &) = delete;
    SqlFile &operator=(const SqlFile &) = delete;

    bool ok() const { return m_db != nullptr; }
    QString error() const { return m_error; }

    // Runs a statement to its end, stepping every row and reading every
    // column's text. False on an error (error() says which).
    // With `into`, every row's texts are kept there, cell by cell.
    bool run(const Sql &sql, ListRows *into = nullptr);

    // The rows of a query as texts (NULL reads as empty); empty on an error.
    std::vector<QStringList> rows(const QString &sql, const QStringList &values = {});
    // Each row of a query in turn, as texts, without keeping them; `row`
    // returns false to stop. False on an error.
    bool forEach(const QString &sql, const QStringList &values, const std::function<bool(const QStringList &)> &row);
    // The first column of the first row; a null string when there is none.
    QString value(const QString &sql, const QStringList &values = {});
    // Runs statements that return nothing (several allowed).
    bool exec(const QString &sql);

    // The tables a statement reads from end to end, from its query plan.
    QStringList wholeTableReads(const Sql &sql);
    // Whether its plan sorts or groups in a temporary tree.
    bool sortsInTemporaryTree(const Sql &sql);

    // A whole copy of the file at that path, as it stands now (the floor's own copy).
    bool copyTo(const QString &path);

private:
    bool fail(const char *what);

    sqlite3 *m_db = nullptr;
    QString m_error;
    // What was read, kept so that no read can be left out as unused.
    quint64 m_bytesRead = 0;
};

} // namespace velmora::bench
