#include "diary/DiaryStore.h"

#include "common/Application.h"
#include "common/DateText.h"
#include "common/SqlPattern.h"
#include "diary/DiaryTable.h"

#include <algorithm>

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

QString datesHoldingSql()
{
    // One bound value (?1) for all sixteen boxes; the order is the
    // calendar's, which the text of the dates does not give, so it is made here.
    QStringList boxes;
    for (int i = 0; i < DiaryTable::HourCount; ++i)
        boxes << QStringLiteral("%1 LIKE ?1 ESCAPE '\\'").arg(DiaryTable::PageColumns[i]);
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3")
        .arg(DiaryTable::Date, DiaryTable::Table, boxes.join(QStringLiteral(" OR ")));
}

namespace {

// LIKE reads its pattern only up to a NUL, so a text holding one is looked
// for with instr, which reads both texts in full; lower() folds the letters
// LIKE folds (A to Z), so either way the match is the same.
QString datesHoldingNulSql()
{
    QStringList boxes;
    for (int i = 0; i < DiaryTable::HourCount; ++i)
        boxes << QStringLiteral("instr(lower(%1), lower(?1)) > 0").arg(DiaryTable::PageColumns[i]);
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3")
        .arg(DiaryTable::Date, DiaryTable::Table, boxes.join(QStringLiteral(" OR ")));
}

} // namespace

QString containsPattern(const QString &text)
{
    return QLatin1Char('%') + likeStartingWith(text);
}

std::optional<std::vector<FoundDate>> datesHolding(const QString &text, int limit)
{
    if (!Vlrdatabase5)
        return std::nullopt;
    std::vector<FoundDate> found;
    if (text.trimmed().isEmpty())
        return found;
    const bool holdsNul = text.contains(QChar(0));
    auto rows = holdsNul ? Vlrdatabase5->select(datesHoldingNulSql(), {text})
                         : Vlrdatabase5->select(datesHoldingSql(), {containsPattern(text)});
    if (!rows)
        return std::nullopt;
    for (; !rows->eof(); rows->moveNext()) {
        const QString stored = rows->field(0);
        if (const auto date = dateFromText(stored))
            found.push_back({stored, *date});
    }
    std::stable_sort(found.begin(), found.end(), [](const FoundDate &a, const FoundDate &b) { return a.date > b.date; });
    found.erase(std::unique(found.begin(), found.end(),
                            [](const FoundDate &a, const FoundDate &b) { return a.date == b.date; }),
                found.end());
    if (int(found.size()) > limit)
        found.resize(size_t(std::max(limit, 0)));
    return found;
}

} // namespace velmora::DiaryStore
