/*
 * Carries texts between a page's widgets and the columns of a row by walking one list of entries,
 * m_entries. fieldText and setFieldText hide the kind of widget from the rest: a kind they do not
 * handle reads as empty and ignores what is set. load and clearExcept write to the page, while
 * record, stored, text and snapshot read from it, each choosing its own entries and form of the
 * text.
 */
#include "common/FieldMap.h"

#include "common/Money.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace velmora {

QString fieldText(const QWidget *field)
{
    if (auto *line = qobject_cast<const QLineEdit *>(field))
        return line->text();
    if (auto *text = qobject_cast<const QTextEdit *>(field))
        return text->toPlainText();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(field))
        return plain->toPlainText();
    if (auto *label = qobject_cast<const QLabel *>(field))
        return label->text();
    return QString();
}

void setFieldText(QWidget *field, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        line->setText(text);
        // setText leaves the caret at the end, which would scroll a long text to its tail; this
        // shows its beginning.
        line->setCursorPosition(0);
    } else if (auto *box = qobject_cast<QTextEdit *>(field)) {
        box->setPlainText(text);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(field)) {
        plain->setPlainText(text);
    } else if (auto *label = qobject_cast<QLabel *>(field)) {
        label->setText(text);
    }
}

// Matches by identity. The pointer returned leads into m_entries, so it holds only while that list
// is unchanged.
const FieldColumn *FieldMap::find(const QObject *field) const
{
    for (const FieldColumn &entry : m_entries)
        if (entry.field == field)
            return &entry;
    return nullptr;
}

void FieldMap::watchWith(FieldWatcher &watcher, const std::function<void(QWidget *)> &leave) const
{
    for (const FieldColumn &entry : m_entries)
        if (entry.saving == Saving::OnLeave)
            watcher.watch(entry.field, [leave, field = entry.field] { leave(field); });
}

void FieldMap::load(const RecordSet &row) const
{
    load([&row](const QString &column) { return row.field(column); });
}

void FieldMap::load(const std::function<QString(const QString &column)> &valueOf) const
{
    for (const FieldColumn &entry : m_entries)
        setFieldText(entry.field, valueOf(entry.column));
}

// With a null `keep` no entry matches, so every mapped field is emptied.
void FieldMap::clearExcept(const QWidget *keep) const
{
    for (const FieldColumn &entry : m_entries)
        if (entry.field != keep)
            setFieldText(entry.field, QString());
}

QString FieldMap::value(const FieldColumn &entry)
{
    const QString text = fieldText(entry.field);
    return entry.cleaning == Cleaning::Trimmed ? text.trimmed() : text;
}

Record FieldMap::record() const
{
    // The texts as they stand: a new row takes exactly what the page shows.
    Record row;
    for (const FieldColumn &entry : m_entries)
        row.setField(entry.column, fieldText(entry.field));
    return row;
}

Record FieldMap::stored() const
{
    Record row;
    // Entries marked Key are skipped, which is the one difference from record().
    for (const FieldColumn &entry : m_entries)
        if (entry.saving != Saving::Key)
            row.setField(entry.column, fieldText(entry.field));
    return row;
}

QString FieldMap::text(const QString &column) const
{
    // The first entry for the column wins. A column that is not mapped gives an empty text, the
    // same as an empty field.
    for (const FieldColumn &entry : m_entries)
        if (entry.column == column)
            return fieldText(entry.field);
    return QString();
}

namespace {

// An amount by its value where it holds a number, so the page's own cleaning
// ("$30" becoming 30, a total given its money form) is no typing.
QString amountKey(const QString &text)
{
    // The sign and the spelling drop out: "$30" and "30" give the same key, an "=" followed by the
    // cents.
    if (money::holdsNumber(text)) {
        if (const auto cents = money::typedCents(text))
            return QStringLiteral("=") + QString::number(*cents);
    }
    return money::withoutDollar(text).trimmed();
}

} // namespace

QStringList FieldMap::snapshot() const
{
    QStringList texts;
    for (const FieldColumn &entry : m_entries) {
        const QString text = fieldText(entry.field);
        switch (entry.typing) {
        case Typing::Text:
            texts << text;
            break;
        case Typing::Trimmed:
            texts << text.trimmed();
            break;
        case Typing::Amount:
            texts << amountKey(text);
            break;
        // Adds no item, so the list can be shorter than m_entries; positions match only between
        // snapshots of the same map.
        case Typing::None:
            break;
        }
    }
    return texts;
}

} // namespace velmora
