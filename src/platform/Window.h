#pragma once
// The base of every window of the program: a fixed-size content area laid out
// by a Designer form, the shared menu bar where the window carries one, and
// the window events the pages handle (Event_Open, Event_Close,
// Event_MouseDown, Event_EnableMenuItems).

#include <QMainWindow>
#include <QPointer>

#include <functional>

class QAction;
class QAbstractButton;

namespace velmora {

class Window : public QMainWindow {
    Q_OBJECT
public:
    explicit Window(QWidget *parent = nullptr);

    // The content area the page's form is set up in; coordinates of the
    // window events are in this area.
    QWidget *content() const { return m_content; }
    // Gives the window its designed content size; the window is not resizable
    // unless asked.
    void setContentSize(int width, int height, bool resizable = false);
    // Installs the shared menu bar on this window.
    void carryMenuBar();
    // The item of the shared menu bar with that name, or nullptr.
    QAction *menuItem(const QString &name) const;

    // Runs once, when the window's single-instance accessor creates it.
    virtual void Event_Open() {}
    // Runs when the window closes.
    virtual void Event_Close() {}
    // A press in the content area that no control took; returns whether it
    // was claimed (the pages never claim it).
    virtual bool Event_MouseDown(int x, int y);
    // The window's own menu enabling while it is in front.
    virtual void Event_EnableMenuItems() {}

    // The button Return presses, and the one Escape presses.
    void setDefaultButton(QAbstractButton *button);
    void setCancelButton(QAbstractButton *button);

    // Shows the window and brings it to the front.
    void showInFront();

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    QWidget *m_content;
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
