#pragma once
// The base of every window of the program: a fixed-size content area laid out
// by a Designer form, the shared menu bar where the window carries one, and
// the window events the pages handle (Event_Open, Event_Close,
// Event_MouseDown, Event_EnableMenuItems).

#include <QColor>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <optional>

class QAction;
class QAbstractButton;

namespace velmora {

// The kinds of window the pages are; none has a close box, so each page's
// own button is the way out.
enum class WindowKind {
    Document,     // an ordinary window with a title and a minimise button
    MovableModal, // a dialog with a title and a minimise button
    Modal,        // a dialog with a title only
    Floating,     // stays above the program's document windows, not above other programs'
};

// How a page's window is set up, in one call of Window::setUp.
struct PageSetup {
    QString title;
    int width = 0; // the content area, as laid out
    int height = 0;
    WindowKind kind = WindowKind::Document;
    // The user may resize the window (its content size is then the first size).
    bool resizable = false;
    // Blocks every other window of the program while it is open.
    bool modal = false;
    // Carries the shared menu bar.
    bool menuBar = true;
    // File > Quit is enabled only on the windows that say so.
    bool quitEnabled = false;
    // Placed centred on the main screen, this many pixels below the exact
    // middle; nothing keeps the window where it is.
    std::optional<int> placeBelow = 10;
    // The one-line fields take the shared field look (black on white,
    // borderless until a field has the caret, then framed in this colour).
    std::optional<QColor> fieldLook;
    // Extra title bar buttons.
    Qt::WindowFlags extraButtons = {};
    // A document or movable modal window asks for a minimise button.
    bool minimiseButton = true;
};

class Window : public QMainWindow {
    Q_OBJECT
public:
    explicit Window(QWidget *parent = nullptr);

    // The content area the page's form is set up in; coordinates of the
    // window events are in this area.
    QWidget *content() const { return m_content; }
    // Sets the window up as a page: its kind, modality, content size, the
    // white page style, the menu bar and its place. Call it once the form
    // is set up in content(): every one-line field then takes text of any
    // length (the toolkit would cut it at 32,767 characters).
    void setUp(const PageSetup &setup);

    // The page is white behind its controls unless told to keep the
    // platform's own background.
    void setWhitePage(bool white);

    // Gives the window its designed content size; the window is not resizable
    // unless asked.
    void setContentSize(int width, int height, bool resizable = false);
    // Installs the shared menu bar on this window.
    void carryMenuBar();
    // The item of the shared menu bar with that name, or nullptr.
    QAction *menuItem(const QString &name) const;

    // Runs once, when the window's single-instance accessor creates it.
    virtual void Event_Open() {}
    // Runs when the window closes, once the page agreed to go (mayLeave).
    virtual void Event_Close() {}
    // Stores what the page holds, as its own Close does, before it goes.
    // Every way of closing asks it first: the page's own buttons, the window
    // system's close box and Alt+F4, another page closing it, and the quit.
    // When the page cannot go (a store failed, the user chose Cancel) it has
    // said why, once, and returns false: the close stops and the page stays
    // as it was.
    virtual bool mayLeave() { return true; }
    // Asks every open page, shown or hidden, in the order they were opened,
    // whether it may go; when each may, closes them all and returns true.
    // When one may not, nothing is closed and false is returned, and no page
    // stays agreed: its next close, and a later call, ask every page again.
    static bool leaveAll();
    // The database file was replaced under the pages: what they hold has
    // nowhere left to go (the file in place is the one the user chose, and
    // stays as it was). From then on every page goes when it is closed,
    // unasked and without its Event_Close, so nothing is stored and no store
    // fails; leaveAll closes every page. It holds for the rest of the run.
    static void leaveWithoutStoring();
    // Tests: the pages store on leaving again.
    static void storeOnLeavingForTests();
    // A press in the content area that no control took; returns whether it
    // was claimed (the pages never claim it).
    virtual bool Event_MouseDown(int x, int y);
    // The window's own menu enabling while it is in front: About is shown
    // and enabled, Quit as the window's setup says.
    virtual void Event_EnableMenuItems();

    // The button Return presses, and the one Escape presses.
    void setDefaultButton(QAbstractButton *button);
    void setCancelButton(QAbstractButton *button);

    // Shows the window and brings it to the front, restored when it was
    // minimised.
    void showInFront();

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    QWidget *m_content;
    bool m_quitEnabled = false;
    bool m_whitePage = true;
    // leaveAll asked the page already, so its close does not ask again.
    bool m_leaveAgreed = false;
    bool m_closed = false;
};

// The pages are single instances: instance() returns the open window or
// creates one (running its Event_Open); ifOpen() never creates. The instance
// is forgotten when the window closes, so the next use makes a fresh one.
template <class W>
class SingleInstance {
public:
    static W *instance()
    {
        if (!s_open) {
            W *window = new W();
            s_open = window;
            QObject::connect(window, &Window::closed, window, [window] {
                if (s_open == window)
                    s_open = nullptr;
            });
            window->Event_Open();
        }
        return s_open;
    }
    static W *ifOpen() { return s_open; }

private:
    static inline QPointer<W> s_open;
};

// True when a press at (x, y) lies strictly inside the rectangle: the tests
// run left, right, top, bottom and stop at the first that fails.
bool strictlyInside(const QRect &area, int x, int y);

} // namespace velmora
