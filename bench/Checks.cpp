/*
 * Compares what a window shows with what a query reads from the file, text against text, and
 * answers with a sentence on the first mismatch. A list is walked in step with the query's rows,
 * while controls are matched by position with a single row. A failed read answers with the SQL
 * error, so it never passes as agreement.
 */
#include "Checks.h"

#include "Drive.h"
#include "SqlFile.h"

#include "platform/Dialogs.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace velmora::bench {

QString listHolds(const QString &what, const QAbstractItemModel *list, SqlFile &sql, const QString &query,
                  const QStringList &values)
{
    if (!list)
        return what + QStringLiteral(" has no rows at all");
    int row = 0;
    QString wrong;
    const bool read = sql.forEach(query, values, [&](const QStringList &stored) {
        // Asked before any cell is read: an index past the end gives empty text, so a missing row
        // would pass where the file's cells are empty.
        if (row >= list->rowCount()) {
            wrong = QStringLiteral("%1 ends after %2 rows; the file has [%3] next")
                        .arg(what)
                        .arg(row)
                        .arg(stored.join(QStringLiteral(", ")));
            return false;
        }
        if (stored.size() != list->columnCount()) {
            wrong = QStringLiteral("%1 has %2 columns, the check %3").arg(what).arg(list->columnCount()).arg(stored.size());
            return false;
        }
        for (int column = 0; column < stored.size(); ++column) {
            const QString shown = list->index(row, column).data().toString();
            if (shown != stored[column]) {
                // The last three texts go in by one arg call, so a "%1" inside a cell is not taken
                // for a place to fill.
                wrong = QStringLiteral("%1, row %2, column %3 (%4) shows \"%5\", the file says \"%6\"")
                            .arg(what)
                            .arg(row)
                            .arg(column)
                            .arg(list->headerData(column, Qt::Horizontal).toString(), shown, stored[column]);
                return false;
            }
        }
        ++row;
        return true;
    });
    if (!read)
        return sql.error();
    if (!wrong.isEmpty())
        return wrong;
    // Only a longer list gets here unequal: with 5 rows shown and 3 stored, row stops at 3.
    if (row != list->rowCount())
        return QStringLiteral("%1 shows %2 rows, the file %3").arg(what).arg(list->rowCount()).arg(row);
    return QString();
}

namespace {

// A control of another kind reads as empty, and so agrees with an empty column.
QString shownText(const QWidget *control)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(control))
        return line->text();
    if (const auto *area = qobject_cast<const QTextEdit *>(control))
        return area->toPlainText();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(control))
        return plain->toPlainText();
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    return QString();
}

} // namespace

QString controlsHold(const QString &what, const QWidget *window, const QStringList &controls, SqlFile &sql,
                     const QString &query, const QStringList &values)
{
    QStringList stored;
    if (!sql.forEach(query, values, [&stored](const QStringList &row) {
            stored = row;
            return false;
        }))
        return sql.error();
    for (int i = 0; i < controls.size(); ++i) {
        const QString shown = shownText(control<QWidget>(window, controls[i]));
        // Line ends are shown as the platform's, whatever the file holds.
        const QString expected = displayText(stored.value(i));
        if (shown != expected)
            return QStringLiteral("%1: %2 shows \"%3\", the file says \"%4\"").arg(what, controls[i], shown, expected);
    }
    return QString();
}

} // namespace velmora::bench
