#include "common/FieldMap.h"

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
    return QString();
}

void setFieldText(QWidget *field, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        line->setText(text);
        line->setCursorPosition(0);
    } else if (auto *box = qobject_cast<QTextEdit *>(field)) {
        box->setPlainText(text);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(field)) {
        plain->setPlainText(text);
    }
}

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
    for (const FieldColumn &entry : m_entries)
        setFieldText(entry.field, row.field(entry.column));
}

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

} // namespace velmora
