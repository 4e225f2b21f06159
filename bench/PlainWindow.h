#pragma once
// The window half of a page's floor: the controls a page's window holds,
// taken from the page once it is open (their kinds, places, texts, fonts, the
// lists' columns), and a plain Qt window of the same controls built from them
// without the page: no style sheets, no page code, the lists over a bare
// model filled from the floor's own statements.

#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

class QWidget;

namespace velmora::bench {

struct ControlShape {
    enum Kind { Label, Line, Text, Button, Check, Combo, List, Frame, Box, Progress, MenuBar };
    Kind kind = Box;
    QString name;
    QRect place; // in the window's coordinates
    bool visible = true;
    QString text;
    QFont font;
    // Labels.
    QPixmap picture;
    bool scaled = false, wrapped = false;
    int alignment = 0, textFormat = 0;
    // Frames: their QFrame::Shape and shadow.
    int frameShape = 0, frameShadow = 0;
    // Combo boxes: their items; menu bars: their menus' titles, each with its items' texts.
    QStringList items;
    std::vector<QStringList> menus;
    // Lists: their headings and widths; the rows a small list showed, cell by
    // cell (a large one is filled by a floor statement named by the list).
    QStringList headings;
    std::vector<int> widths;
    bool rowHeadings = false, columnHeadings = true, grid = true;
    int rows = 0;
    std::vector<QString> cells;
};

struct WindowShape {
    QString title;
    QSize size;
    std::vector<ControlShape> controls;

    // How many controls of a kind it holds (for the report).
    int count(ControlShape::Kind kind) const;
    QString summary() const;
};

// The controls of an open window, as they stand; a list of more cells than
// that is taken by its headings alone.
WindowShape shapeOf(const QWidget *window, int mostCells = 5000);

// The rows a floor statement gave a plain list: its cells, row by row.
struct ListRows {
    int columns = 0;
    std::vector<QString> cells;
};

// A plain window of the shape: built, shown and painted (the events run)
// when show() returns; gone with the object.
class PlainWindow {
public:
    // `filled` holds the rows the floor read for lists by their names.
    PlainWindow(const WindowShape &shape, std::map<QString, ListRows> &filled);
    ~PlainWindow();
    PlainWindow(const PlainWindow &) = delete;
    PlainWindow &operator=(const PlainWindow &) = delete;

    void show();

private:
    std::unique_ptr<QWidget> m_window;
};

} // namespace velmora::bench
