#pragma once
// The fields of a page that load from and save to the columns of one row,
// listed once: which field, which column, how its text is cleaned before it
// is stored, and whether leaving it saves it. The page's loading, its field
// watching and its insert of a new row all run from the one list.

#include "platform/Database.h"
#include "platform/FieldWatcher.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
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
};

struct FieldColumn {
    QWidget *field;
    QString column;
    Cleaning cleaning = Cleaning::AsTyped;
    Saving saving = Saving::OnLeave;
};

class FieldMap {
public:
    FieldMap() = default;
    FieldMap(std::initializer_list<FieldColumn> entries) : m_entries(entries) {}

    const std::vector<FieldColumn> &entries() const { return m_entries; }
    // The entry of that field; nullptr for a field the map does not hold.
    const FieldColumn *find(const QObject *field) const;

    // Has the watcher watch every field that saves when left; `leave` gets the field.
    void watchWith(FieldWatcher &watcher, const std::function<void(QWidget *)> &leave) const;

    // Sets every field from its column of the record set's current row, in
    // the map's order; a long text shows from its start.
    void load(const RecordSet &row) const;
    // Empties every field but one (the key, which the page sets itself).
    void clearExcept(const QWidget *keep) const;
    // The value the field's column takes: its text, cleaned.
    static QString value(const FieldColumn &entry);
    // Every field's value under its column, for a new row.
    Record record() const;

private:
    std::vector<FieldColumn> m_entries;
};

// The text of a one-line field or a text box.
QString fieldText(const QWidget *field);
void setFieldText(QWidget *field, const QString &text);

} // namespace velmora
