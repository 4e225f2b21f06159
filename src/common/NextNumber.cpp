#include "common/NextNumber.h"

#include "platform/Database.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace velmora {

namespace {

QString quotedName(const QString &name)
{
    return '"' + QString(name).replace('"', QStringLiteral("\"\"")) + '"';
}

} // namespace

QString nextNumber(Database &db, std::initializer_list<NumberColumn> columns, qint64 floor)
{
    // One maximum per table: SQLite answers each from an index on the
    // column's number where there is one, instead of reading every row.
    std::optional<qint64> highest;
    for (const NumberColumn &source : columns) {
        auto top = db.select(QStringLiteral("SELECT MAX(CAST(%1 AS INTEGER)) FROM %2")
                                 .arg(quotedName(source.column), quotedName(source.table)));
        if (!top)
            return QString();
        const QString text = top->field(0);
        if (!text.isEmpty())
            highest = std::max(highest.value_or(std::numeric_limits<qint64>::min()), text.toLongLong());
    }
    if (!highest)
        return QString::number(floor);
    if (*highest == std::numeric_limits<qint64>::max())
        return QString();
    return QString::number(std::max(*highest + 1, floor));
}

} // namespace velmora
