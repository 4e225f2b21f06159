/*
 * Sets a form up on a bare window and fills it from data the caller has read: pictures and texts
 * go straight onto the controls, rows into a PlainModel under each item view. The constructor does
 * all of this, so show() only brings the window up and lets it settle. Rows given as ids are
 * fetched through their SqlFile when the view asks, so that file must outlive the window. Decoded
 * pictures sit in one map shared by the windows until forgetFloorPictures() empties it.
 */
#include "FloorWindow.h"

#include "Drive.h"
#include "SqlFile.h"

#include "platform/ProgramFolder.h"

#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QTableView>
#include <QPixmap>
#include <QTextEdit>

#include <unordered_map>

namespace velmora::bench {

namespace {

// The plainest model a list can show: its texts, cell by cell, or the cells
// of a row read by its id when the view first asks for them.
class PlainModel final : public QAbstractTableModel {
public:
    PlainModel(ListRows rows, QObject *parent) : QAbstractTableModel(parent), m_rows(std::move(rows)) {}
    int rowCount(const QModelIndex &parent = {}) const override
    {
        if (parent.isValid())
            return 0;
        if (!m_rows.cellsById.isEmpty())
            return int(m_rows.ids.size());
        // Guards the division, as a default ListRows has no columns. Otherwise 24 cells over 8
        // columns make 3 rows.
        return m_rows.columns == 0 ? 0 : int(m_rows.cells.size()) / m_rows.columns;
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.headings.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        if (!m_rows.cellsById.isEmpty())
            return cellsOf(index.row()).value(index.column());
        // The column count comes from the headings, which may outnumber the columns the cells
        // hold; such a column stays blank instead of reading into the next row.
        if (index.column() >= m_rows.columns)
            return QVariant();
        return m_rows.cells[size_t(index.row()) * size_t(m_rows.columns) + size_t(index.column())];
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_rows.headings.size())
            return m_rows.headings[section];
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    // Runs cellsById once for a row and keeps the answer, an empty one too, so repaints cost no
    // query. The reference stays valid as more rows are read, since unordered_map does not move
    // its elements.
    const QStringList &cellsOf(int row) const
    {
        auto it = m_read.find(row);
        if (it == m_read.end()) {
            const auto rows = m_rows.file->rows(m_rows.cellsById, {QString::number(m_rows.ids[size_t(row)])});
            it = m_read.emplace(row, rows.empty() ? QStringList() : rows.front()).first;
        }
        return it->second;
    }

    ListRows m_rows;
    mutable std::unordered_map<int, QStringList> m_read;
};

// The pictures decoded once a program folder, as the program keeps them.
std::map<QString, QPixmap> g_pictures;

// A failed load is kept as well: with no folder or no readable file, the null pixmap is returned
// until the map is cleared.
QPixmap picture(const char *file)
{
    const QString name = QString::fromLatin1(file);
    if (auto it = g_pictures.find(name); it != g_pictures.end())
        return it->second;
    const QString folder = ProgramFolder::find(QStringLiteral("Resources"));
    QPixmap loaded;
    if (!folder.isEmpty())
        loaded.load(ProgramFolder::findIn(folder, name));
    g_pictures[name] = loaded;
    return loaded;
}

} // namespace

void forgetFloorPictures()
{
    g_pictures.clear();
}

FloorWindow::FloorWindow(const FloorForm &form, std::map<QString, ListRows> &filled,
                         const std::map<QString, QString> &texts)
    : m_window(form.make())
{
    QWidget *window = m_window.get();
    for (const FloorPicture &shown : form.pictures) {
        auto *label = control<QLabel>(window, QString::fromLatin1(shown.label));
        label->setScaledContents(true);
        label->setPixmap(picture(shown.file));
    }
    for (const auto &[name, text] : texts) {
        if (auto *line = window->findChild<QLineEdit *>(name))
            line->setText(text);
        else if (auto *area = window->findChild<QTextEdit *>(name))
            area->setPlainText(text);
        else if (auto *label = window->findChild<QLabel *>(name))
            label->setText(text);
    }
    // A list with no view of its name stays in `filled` for the caller; a shown one is erased, its
    // rows having moved into the model.
    for (auto it = filled.begin(); it != filled.end();) {
        auto *view = window->findChild<QAbstractItemView *>(it->first);
        if (!view) {
            ++it;
            continue;
        }
        // Copied out first, because the move into PlainModel below takes the widths along with the
        // rows.
        const std::vector<int> widths = it->second.widths;
        const bool rowNumbers = it->second.rowNumbers, atEnd = it->second.atEnd;
        const Qt::PenStyle grid = it->second.grid;
        view->setHorizontalScrollBarPolicy(it->second.horizontalBar);
        // setModel() takes no ownership; the view, as parent, deletes the model.
        view->setModel(new PlainModel(std::move(it->second), view));
        if (auto *table = qobject_cast<QTableView *>(view)) {
            table->verticalHeader()->setVisible(rowNumbers);
            table->setGridStyle(grid);
            for (int column = 0; column < int(widths.size()); ++column)
                table->setColumnWidth(column, widths[size_t(column)]);
        }
        if (atEnd)
            view->scrollToBottom();
        it = filled.erase(it);
    }
}

FloorWindow::~FloorWindow() = default;

void FloorWindow::show()
{
    m_window->show();
    settle();
}

} // namespace velmora::bench
