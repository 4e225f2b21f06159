#pragma once
// The fields of a page that load from and save to the columns of one row,
// listed once: which field, which column, how its text is cleaned before it
// is stored, and whether leaving it saves it. The page's loading, its field
// watching and its insert of a new row all run from the one list.

#include "platform/Database.h"
#include "platform/FieldWatcher.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace velmora {

enum class Cleaning {
    AsTyped,  // stored exactly as the field holds it
    Trimmed,  // stored without leading and trailing white space; the field keeps its blanks
    DateText, // stored only once the page's date check accepts it
};

enum class Saving {
    OnLeave, // the field writes its column when it is left
    Never,   // shown and inserted, but written by nobody on this page
    Key,     // names the row: shown, and the store writes it itself
};

// How a change of the field's text counts as typing not yet stored, for a
// page that asks about it before it goes.
enum class Typing {
    Text,    // every change
    Trimmed, // a change beyond blanks at either end
    Amount,  // a change of the amount it stands for: "$30" is still 30
    None,    // the page sets it, the user never types it
};

struct FieldColumn {
    QWidget *field;
    QString column;
    Cleaning cleaning = Cleaning::AsTyped;
    Saving saving = Saving::OnLeave;
    Typing typing = Typing::Text;
};

class FieldMap {
public:
    FieldMap() = default;
    FieldMap(std::initializer_list<FieldColumn> entries) : m_entries(entries) {}
    explicit FieldMap(std::vector<FieldColumn> entries) : m_entries(std::move(entries)) {}

    const std::vector<FieldColumn> &entries() const { return m_entries; }
    // The entry of that field; nullptr for a field the map does not hold.
    const FieldColumn *find(const QObject *field) const;

    // Has the watcher watch every field that saves when left; `leave` gets the field.
    void watchWith(FieldWatcher &watcher, const std::function<void(QWidget *)> &leave) const;

    // Sets every field from its column of the record set's current row, in
    // the map's order; a long text shows from its start.
    void load(const RecordSet &row) const;
    // The same from any row: `valueOf` gives a column's text.
    void load(const std::function<QString(const QString &column)> &valueOf) const;
    // Empties every field but one (the key, which the page sets itself).
    void clearExcept(const QWidget *keep) const;
    // The value the field's column takes: its text, cleaned.
    static QString value(const FieldColumn &entry);
    // Every field's value under its column, for a new row.
    Record record() const;
    // The texts as they stand under their columns, but the keys', for the
    // page's own store.
    Record stored() const;
    // The text of the field under that column; empty for a column the map does not hold.
    QString text(const QString &column) const;
    // What the fields hold as the page's question about typing not stored
    // sees it; two snapshots differ only by the user's typing.
    QStringList snapshot() const;

private:
    std::vector<FieldColumn> m_entries;
};

// The text of a one-line field, a text box or a label.
QString fieldText(const QWidget *field);
void setFieldText(QWidget *field, const QString &text);

} // namespace velmora
