#pragma once
// What a step left on screen held against plain SQL on the file: a list cell
// by cell, a page's fields and labels text by text.

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class QAbstractItemModel;
class QWidget;

namespace velmora::bench {

class SqlFile;

// The list shows the rows of the query, every cell in order (the query's
// columns in the list's), and no more rows; empty when it does, else the
// first difference.
QString listHolds(const QString &what, const QAbstractItemModel *list, SqlFile &sql, const QString &query,
                  const QStringList &values = {});

// The controls of the window show the columns of the query's first row, the
// n-th control the n-th column (a field, a text area or a label, its line
// ends as a label shows them); no row reads as every control empty.
QString controlsHold(const QString &what, const QWidget *window, const QStringList &controls, SqlFile &sql,
                     const QString &query, const QStringList &values = {});

} // namespace velmora::bench
