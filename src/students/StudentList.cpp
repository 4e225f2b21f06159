#include "students/StudentList.h"

#include "students/ClientTable.h"
#include "students/StudentStore.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <iterator>

namespace velmora {

namespace {

struct ListColumn {
    const char *heading;
    int width;
};
// In the order of the list statement's columns.
constexpr ListColumn kListColumns[] = {
    {"Last Name", 95}, {"First Name", 95}, {"Client ID", 60}, {"Balance", 55},
    {"Lessons", 60},   {"Rate", 45},       {"Appointment", 90},
};
constexpr int kColumns = int(std::size(kListColumns));

} // namespace

StudentListModel::StudentListModel(QObject *parent) : QAbstractTableModel(parent) {}

bool StudentListModel::refill()
{
    auto students = StudentStore::readList();
    beginResetModel();
    m_rows.clear();
    if (students) {
        m_rows.reserve(size_t(students->recordCount()));
        for (; !students->eof(); students->moveNext()) {
            QStringList row;
            row.reserve(kColumns);
            for (int column = 0; column < kColumns; ++column)
                row << students->field(column);
            m_rows.push_back(std::move(row));
        }
    }
    endResetModel();
    return students.has_value();
}

int StudentListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int StudentListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QString StudentListModel::text(int row, int column) const
{
    if (row < 0 || row >= int(m_rows.size()) || column < 0 || column >= kColumns)
        return QString();
    return m_rows[size_t(row)][column];
}

QVariant StudentListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::DisplayRole)
        return text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return QVariant();
}

QVariant StudentListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumns)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(kListColumns[section].heading);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return QVariant();
}

void StudentListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= kColumns)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> from(m_rows.size());
    for (size_t i = 0; i < from.size(); ++i)
        from[i] = int(i);
    std::stable_sort(from.begin(), from.end(), [&](int a, int b) {
        const QString &x = m_rows[size_t(a)][column];
        const QString &y = m_rows[size_t(b)][column];
        return order == Qt::AscendingOrder ? x < y : y < x;
    });
    std::vector<QStringList> sorted;
    sorted.reserve(m_rows.size());
    std::vector<int> to(m_rows.size());
    for (size_t i = 0; i < from.size(); ++i) {
        sorted.push_back(std::move(m_rows[size_t(from[i])]));
        to[size_t(from[i])] = int(i);
    }
    m_rows = std::move(sorted);
    // The selection follows its student to the row the student now stands in.
    QModelIndexList after;
    for (const QModelIndex &index : before)
        after << this->index(to[size_t(index.row())], index.column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int StudentListModel::rowOf(const QString &clientId) const
{
    for (size_t row = 0; row < m_rows.size(); ++row)
        if (m_rows[row][kStudentIdColumn] == clientId)
            return int(row);
    return -1;
}

void showStudentList(QTableView *view, StudentListModel *model)
{
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    for (int column = 0; column < kColumns; ++column)
        view->setColumnWidth(column, kListColumns[column].width);
}

} // namespace velmora
