/*
 * Reads the controls of an open window into plain records and builds a bare Qt window from those
 * records. shapeOf() walks the widget tree, sorts widgets into kinds and copies the state needed
 * to draw them; the PlainWindow constructor turns the records back into stock widgets at the same
 * places. The kind found in the walk steers both halves: which cast reads the widget, and which
 * fields the builder uses. A list's rows come from the caller's map, under the list's object name,
 * or else from the cells copied in the walk.
 */
#include "PlainWindow.h"

#include "Drive.h"

#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextEdit>

#include <algorithm>
#include <optional>

namespace velmora::bench {

namespace {

using Kind = ControlShape::Kind;

// What kind of control a widget is to the floor; a bare container is none:
// its children are taken instead.
std::optional<Kind> kindOf(const QWidget *widget)
{
    // The order of these tests matters, because the first match wins. Item views, text areas and
    // labels all derive from QFrame, so the frame test must come after theirs; check boxes and
    // radio buttons are QAbstractButtons, so they are picked out before the general button test.
    if (qobject_cast<const QMenuBar *>(widget))
        return Kind::MenuBar;
    if (qobject_cast<const QAbstractItemView *>(widget))
        return Kind::List;
    if (qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget))
        return Kind::Text;
    if (qobject_cast<const QLineEdit *>(widget))
        return Kind::Line;
    if (qobject_cast<const QComboBox *>(widget))
        return Kind::Combo;
    if (qobject_cast<const QCheckBox *>(widget) || qobject_cast<const QRadioButton *>(widget))
        return Kind::Check;
    if (qobject_cast<const QAbstractButton *>(widget))
        return Kind::Button;
    if (qobject_cast<const QLabel *>(widget))
        return Kind::Label;
    if (qobject_cast<const QProgressBar *>(widget))
        return Kind::Progress;
    // A frame without an outline draws nothing itself, so it falls through to be treated as a
    // container, or as a Box if it has no child widgets.
    if (const auto *frame = qobject_cast<const QFrame *>(widget); frame && frame->frameShape() != QFrame::NoFrame)
        return Kind::Frame;
    // Only child widgets count here; a layout or an action among the children does not make a
    // widget a container.
    const bool container = std::any_of(widget->children().begin(), widget->children().end(),
                                       [](const QObject *child) { return child->isWidgetType(); });
    if (container)
        return std::nullopt;
    return Kind::Box;
}

// The kind must be the one kindOf() gave for this same widget, since the static_casts below rely
// on it.
ControlShape shapeOfControl(const QWidget *window, const QWidget *widget, Kind kind, int mostCells)
{
    ControlShape c;
    c.kind = kind;
    c.name = widget->objectName();
    // Containers are dropped from the copy, so places are taken relative to the window: a field at
    // (10, 5) in a panel at (100, 40) is recorded at (110, 45).
    c.place = QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
    // Takes hidden parents into account, up to the window: a control on a hidden panel is recorded
    // as hidden, though the panel itself is not recorded.
    c.visible = widget->isVisibleTo(window);
    c.font = widget->font();
    switch (kind) {
    case Kind::Label: {
        const auto *label = static_cast<const QLabel *>(widget);
        c.text = label->text();
        c.picture = label->pixmap();
        c.scaled = label->hasScaledContents();
        c.wrapped = label->wordWrap();
        c.alignment = int(label->alignment());
        c.textFormat = int(label->textFormat());
        c.frameShape = label->frameShape();
        c.frameShadow = label->frameShadow();
        break;
    }
    case Kind::Line:
        c.text = static_cast<const QLineEdit *>(widget)->text();
        break;
    case Kind::Text:
        // Neither of the two text classes derives from the other, so the actual one has to be
        // asked for at run time.
        if (const auto *area = qobject_cast<const QTextEdit *>(widget))
            c.text = area->toPlainText();
        else
            c.text = static_cast<const QPlainTextEdit *>(widget)->toPlainText();
        break;
    case Kind::Button:
    case Kind::Check:
        c.text = static_cast<const QAbstractButton *>(widget)->text();
        break;
    case Kind::Combo: {
        const auto *combo = static_cast<const QComboBox *>(widget);
        for (int i = 0; i < combo->count(); ++i)
            c.items << combo->itemText(i);
        break;
    }
    case Kind::Frame:
        c.frameShape = static_cast<const QFrame *>(widget)->frameShape();
        c.frameShadow = static_cast<const QFrame *>(widget)->frameShadow();
        break;
    case Kind::MenuBar:
        for (const QAction *menu : widget->actions()) {
            // The title goes first and the items after it; an entry of length one is an action or
            // menu with no items, and plainControl() depends on that to tell them apart.
            QStringList menuItems{menu->text()};
            if (menu->menu())
                for (const QAction *item : menu->menu()->actions())
                    menuItems << item->text();
            c.menus.push_back(menuItems);
        }
        break;
    case Kind::List: {
        const auto *view = static_cast<const QAbstractItemView *>(widget);
        const QAbstractItemModel *model = view->model();
        if (!model)
            break;
        const int columns = model->columnCount();
        for (int column = 0; column < columns; ++column)
            c.headings << model->headerData(column, Qt::Horizontal).toString();
        if (const auto *table = qobject_cast<const QTableView *>(view)) {
            for (int column = 0; column < columns; ++column)
                c.widths.push_back(table->columnWidth(column));
            c.rowHeadings = table->verticalHeader()->isVisibleTo(table);
            c.columnHeadings = table->horizontalHeader()->isVisibleTo(table);
            c.grid = table->showGrid();
        }
        c.rows = model->rowCount();
        // The product is taken in 64 bits so a huge list cannot overflow it. With a limit of 5000,
        // a list of 500 rows by 10 columns is copied and one of 501 rows is not; its row count is
        // kept either way.
        if (qint64(c.rows) * columns <= mostCells)
            for (int row = 0; row < c.rows; ++row)
                for (int column = 0; column < columns; ++column)
                    c.cells.push_back(model->index(row, column).data().toString());
        break;
    }
    case Kind::Progress:
    case Kind::Box:
        break;
    }
    return c;
}

// Records come out depth first in child order, a frame ahead of what it holds. The rebuilt widgets
// are all siblings, and later ones lie on top, so this order keeps a frame from covering its
// contents. Other recognised controls are not entered, which leaves out inner parts such as a
// list's viewport.
void walk(const QWidget *window, const QWidget *parent, std::vector<ControlShape> &out, int mostCells)
{
    for (const QObject *child : parent->children()) {
        const auto *widget = qobject_cast<const QWidget *>(child);
        // Pop-ups and windows of their own are not the window's controls.
        if (!widget || widget->isWindow())
            continue;
        const std::optional<Kind> kind = kindOf(widget);
        if (!kind) {
            walk(window, widget, out, mostCells);
            continue;
        }
        out.push_back(shapeOfControl(window, widget, *kind, mostCells));
        // A drawn frame may hold controls of its own.
        if (*kind == Kind::Frame)
            walk(window, widget, out, mostCells);
    }
}

// The plainest model a list can show: its texts, cell by cell.
class PlainModel final : public QAbstractTableModel {
public:
    PlainModel(QStringList headings, ListRows rows, QObject *parent)
        : QAbstractTableModel(parent), m_headings(std::move(headings)), m_rows(std::move(rows))
    {
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        // Cells lie in one flat vector, so 12 cells in 4 columns make 3 rows. The test for zero
        // columns guards the division, and a valid parent has no rows because this is a table, not
        // a tree.
        return parent.isValid() || m_rows.columns == 0 ? 0 : int(m_rows.cells.size()) / m_rows.columns;
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        // Columns follow the headings, not the width of the rows: with 10 headings over rows of 8
        // cells, data() leaves the last two columns empty.
        return parent.isValid() ? 0 : int(m_headings.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || index.column() >= m_rows.columns)
            return QVariant();
        // Row by row storage: with 4 columns, row 2 and column 1 is cell 9.
        return m_rows.cells[size_t(index.row()) * size_t(m_rows.columns) + size_t(index.column())];
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_headings.size())
            return m_headings[section];
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    QStringList m_headings;
    ListRows m_rows;
};

// The window becomes the parent and so the owner of the widget returned. A list that finds its
// rows in `filled` takes them out of the map.
QWidget *plainControl(const ControlShape &c, QWidget *window, std::map<QString, ListRows> &filled)
{
    switch (c.kind) {
    case Kind::Label: {
        auto *label = new QLabel(window);
        label->setTextFormat(Qt::TextFormat(c.textFormat));
        label->setAlignment(Qt::Alignment(c.alignment));
        label->setWordWrap(c.wrapped);
        label->setFrameShape(QFrame::Shape(c.frameShape));
        label->setFrameShadow(QFrame::Shadow(c.frameShadow));
        // A label holds either a picture or a text, and setting one clears the other, so a
        // recorded picture wins.
        if (!c.picture.isNull()) {
            label->setScaledContents(c.scaled);
            label->setPixmap(c.picture);
        } else {
            label->setText(c.text);
        }
        return label;
    }
    case Kind::Line:
        return new QLineEdit(c.text, window);
    case Kind::Text: {
        auto *area = new QTextEdit(window);
        area->setPlainText(c.text);
        return area;
    }
    case Kind::Button:
        return new QPushButton(c.text, window);
    // Radio buttons share this kind and come back as check boxes.
    case Kind::Check:
        return new QCheckBox(c.text, window);
    case Kind::Combo: {
        auto *combo = new QComboBox(window);
        combo->addItems(c.items);
        return combo;
    }
    case Kind::Frame: {
        auto *frame = new QFrame(window);
        frame->setFrameShape(QFrame::Shape(c.frameShape));
        frame->setFrameShadow(QFrame::Shadow(c.frameShadow));
        return frame;
    }
    case Kind::Progress:
        return new QProgressBar(window);
    case Kind::Box:
        return new QWidget(window);
    case Kind::MenuBar: {
        auto *bar = new QMenuBar(window);
        for (const QStringList &menu : c.menus) {
            if (menu.size() == 1) {
                bar->addAction(menu.front());
                continue;
            }
            QMenu *items = bar->addMenu(menu.front());
            for (int i = 1; i < menu.size(); ++i)
                items->addAction(menu[i]);
        }
        return bar;
    }
    case Kind::List: {
        auto *view = new QTableView(window);
        ListRows rows;
        // The rows are moved out and the entry erased, so a second list of the same name would
        // fall back on its recorded cells.
        if (auto it = filled.find(c.name); it != filled.end()) {
            rows = std::move(it->second);
            filled.erase(it);
        } else {
            // A list that was over the cell limit has no recorded cells, so it shows its headings
            // with no rows.
            rows.columns = int(c.headings.size());
            rows.cells = c.cells;
        }
        // The view does not take ownership of its model; making it the model's parent has the two
        // deleted together.
        view->setModel(new PlainModel(c.headings, std::move(rows), view));
        view->setShowGrid(c.grid);
        view->verticalHeader()->setVisible(c.rowHeadings);
        view->horizontalHeader()->setVisible(c.columnHeadings);
        // Widths can be set only once the model has given the view its columns. They were recorded
        // for tables alone, so other lists keep the default widths.
        for (int column = 0; column < int(c.widths.size()); ++column)
            view->setColumnWidth(column, c.widths[size_t(column)]);
        return view;
    }
    }
    return new QWidget(window);
}

const char *kindName(Kind kind)
{
    switch (kind) {
    case Kind::Label: return "labels";
    case Kind::Line: return "fields";
    case Kind::Text: return "text areas";
    case Kind::Button: return "buttons";
    case Kind::Check: return "check boxes";
    case Kind::Combo: return "combo boxes";
    case Kind::List: return "lists";
    case Kind::Frame: return "frames";
    case Kind::Box: return "boxes";
    case Kind::Progress: return "progress bars";
    case Kind::MenuBar: return "menu bars";
    }
    return "?";
}

} // namespace

int WindowShape::count(ControlShape::Kind kind) const
{
    return int(std::count_if(controls.begin(), controls.end(), [kind](const ControlShape &c) { return c.kind == kind; }));
}

// Kinds with no controls are left out, and the lists' row counts are joined in brackets, as in "2
// lists (120, 4 rows)".
QString WindowShape::summary() const
{
    QStringList parts;
    for (Kind kind : {Kind::Label, Kind::Line, Kind::Text, Kind::Button, Kind::Check, Kind::Combo, Kind::List,
                      Kind::Frame, Kind::Box, Kind::Progress, Kind::MenuBar}) {
        if (const int n = count(kind)) {
            QString part = QStringLiteral("%1 %2").arg(n).arg(QLatin1String(kindName(kind)));
            if (kind == Kind::List) {
                QStringList rows;
                for (const ControlShape &c : controls)
                    if (c.kind == Kind::List)
                        rows << QString::number(c.rows);
                part += QStringLiteral(" (%1 rows)").arg(rows.join(QStringLiteral(", ")));
            }
            parts << part;
        }
    }
    return QStringLiteral("\"%1\" %2x%3: %4").arg(title).arg(size.width()).arg(size.height()).arg(parts.join(QStringLiteral(", ")));
}

WindowShape shapeOf(const QWidget *window, int mostCells)
{
    WindowShape shape;
    shape.title = window->windowTitle();
    shape.size = window->size();
    walk(window, window, shape.controls, mostCells);
    return shape;
}

PlainWindow::PlainWindow(const WindowShape &shape, std::map<QString, ListRows> &filled)
    : m_window(std::make_unique<QWidget>())
{
    QWidget *window = m_window.get();
    window->setWindowTitle(shape.title);
    // Controls are placed by absolute geometry with no layout, so the size is fixed to the one
    // they were recorded at.
    window->setFixedSize(shape.size);
    QPalette white = window->palette();
    white.setColor(QPalette::Window, Qt::white);
    window->setPalette(white);
    window->setAutoFillBackground(true);
    for (const ControlShape &c : shape.controls) {
        QWidget *control = plainControl(c, window, filled);
        control->setObjectName(c.name);
        control->setFont(c.font);
        control->setGeometry(c.place);
        // Children appear along with their window unless explicitly hidden, so only the hidden
        // ones need a call.
        if (!c.visible)
            control->hide();
    }
}

// Defined here because the header only declares QWidget, and unique_ptr needs the full type to
// delete it.
PlainWindow::~PlainWindow() = default;

void PlainWindow::show()
{
    m_window->show();
    settle();
}

} // namespace velmora::bench
