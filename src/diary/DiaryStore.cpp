#include "diary/DiaryStore.h"

#include "common/Application.h"
#include "diary/DiaryTable.h"

namespace velmora::DiaryStore {

namespace {

// The statements name the columns from the table's constants; the values are bound.
QString selectPage()
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? COLLATE NOCASE LIMIT 1")
        .arg(DiaryTable::PageColumns.join(QStringLiteral(", ")), DiaryTable::Table, DiaryTable::Date);
}

QString deletePage()
{
    return QStringLiteral("DELETE FROM %1 WHERE %2 = ? COLLATE NOCASE").arg(DiaryTable::Table, DiaryTable::Date);
}

} // namespace

std::optional<QStringList> readPage(const QString &date)
{
    if (!Vlrdatabase5)
        return std::nullopt;
    auto row = Vlrdatabase5->select(selectPage(), {date});
    if (!row)
        return std::nullopt;
    QStringList texts;
    for (int i = 0; i < DiaryTable::PageColumns.size(); ++i)
        texts << (row->eof() ? QString("") : row->field(i));
    return texts;
}

bool savePage(const QString &date, const QStringList &texts)
{
    if (!Vlrdatabase5 || texts.size() != DiaryTable::PageColumns.size())
        return false;
    Transaction together(*Vlrdatabase5);
    if (!together.active())
        return false;
    if (!Vlrdatabase5->execute(deletePage(), {date}))
        return false;
    Record page;
    page.setField(DiaryTable::Date, date);
    for (int i = 0; i < texts.size(); ++i)
        page.setField(DiaryTable::PageColumns[i], texts[i]);
    if (!Vlrdatabase5->insertRecord(DiaryTable::Table, page))
        return false;
    return together.commit();
}

} // namespace velmora::DiaryStore
