#pragma once
// The window half of a page's floor: the page's own Designer form set up on a
// plain window, with no page code and no style sheet; its lists over a bare
// model of the rows the floor read itself, its pictures decoded from the
// program's Resources folder as the page decodes them (once a program
// folder).

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <vector>



namespace velmora::bench {

class SqlFile;

// The rows a floor statement gave a plain list: its cells, row by row; or,
// for a list that reads only what it shows, the row ids in the list's order
// and the statement that reads one row's cells by its id.
struct ListRows {
    QStringList headings;
    int columns = 0;
    std::vector<QString> cells;
    std::vector<qint64> ids;
    QString cellsById;
    SqlFile *file = nullptr;
    // The columns' widths and whether the rows are numbered, as the page sets up its list.
    std::vector<int> widths;
    bool rowNumbers = true;
    // The list shows its last rows, as a page that selects its last row does.
    bool atEnd = false;
    // Its horizontal scroll bar and its grid's lines.
    Qt::ScrollBarPolicy horizontalBar = Qt::ScrollBarAsNeeded;
    Qt::PenStyle grid = Qt::SolidLine;
};

// One picture the page puts on one of its labels.
struct FloorPicture {
    const char *label;
    const char *file; // in the program folder's Resources
};

// A page's own form, as the floor builds it.
struct FloorForm {
    QString name;
    std::function<QWidget *()> make; // a new top-level widget holding the form
    std::vector<FloorPicture> pictures = {};
};

template <class Form>
FloorForm designerForm(const char *name, std::vector<FloorPicture> pictures = {})
{
    return {QString::fromLatin1(name),
            [] {
                auto *window = new QWidget;
                // White behind every control, set before they are made, as the program's pages are.
                QPalette white = window->palette();
                white.setColor(QPalette::Window, Qt::white);
                window->setPalette(white);
                window->setAutoFillBackground(true);
                Form form;
                form.setupUi(window);
                return window;
            },
            std::move(pictures)};
}

// Forgets the decoded pictures (the program folder changed).
void forgetFloorPictures();

// A plain window of the form: built, shown and painted (the events run)
// when show() returns; gone with the object.
class FloorWindow {
public:
    // `filled` holds the rows the floor read for the lists by their names,
    // `texts` the texts it read for the fields and labels by theirs.
    FloorWindow(const FloorForm &form, std::map<QString, ListRows> &filled, const std::map<QString, QString> &texts);
    ~FloorWindow();
    FloorWindow(const FloorWindow &) = delete;
    FloorWindow &operator=(const FloorWindow &) = delete;

    void show();

private:
    std::unique_ptr<QWidget> m_window;
};

} // namespace velmora::bench
