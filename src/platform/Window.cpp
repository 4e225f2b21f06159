#include "platform/Window.h"

#include "platform/Controls.h"
#include "platform/MenuBar.h"

#include "platform/Screen.h"

#include <QAction>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>

#include <limits>

namespace velmora {

namespace {

// Set once the database the pages store into is gone.
bool g_withoutStoring = false;

// Every page made, in the order it was made: the quit asks the pages in this
// order, so the same page speaks first every time.
QList<QPointer<Window>> &pagesMade()
{
    static QList<QPointer<Window>> pages;
    return pages;
}

} // namespace

Window::Window(QWidget *parent) : QMainWindow(parent), m_content(new QWidget(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_content->setObjectName(QStringLiteral("content"));
    setCentralWidget(m_content);
    pagesMade().removeAll(nullptr);
    pagesMade().append(this);
}

void Window::setUp(const PageSetup &setup)
{
    setWindowTitle(setup.title);
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint | setup.extraButtons;
    switch (setup.kind) {
    case WindowKind::Document:
        flags |= Qt::Window;
        break;
    case WindowKind::MovableModal:
        flags |= Qt::Dialog;
        break;
    case WindowKind::Modal:
        flags |= Qt::Dialog;
        break;
    case WindowKind::Floating:
        flags |= Qt::Tool;
        break;
    }
    if (setup.minimiseButton && setup.kind != WindowKind::Modal)
        flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);
    // A floating window keeps the program running like any page (the toolkit
    // would let the program end when the last other window closes).
    if (setup.kind == WindowKind::Floating)
        setAttribute(Qt::WA_QuitOnClose);
    if (setup.modal)
        setWindowModality(Qt::ApplicationModal);
    // Colours are palettes and painting, not style sheets: a sheet on the
    // window would be matched against every control as the page opens.
    if (setup.fieldLook)
        for (QLineEdit *field : m_content->findChildren<QLineEdit *>())
            setFieldLook(field, *setup.fieldLook);
    if (setup.menuBar)
        carryMenuBar();
    m_quitEnabled = setup.quitEnabled;
    for (QLineEdit *field : m_content->findChildren<QLineEdit *>())
        field->setMaxLength(std::numeric_limits<int>::max());
    setContentSize(setup.width, setup.height, setup.resizable);
    if (setup.placeBelow)
        placeWindow(this, *setup.placeBelow);
}

void Window::setWhitePage(bool white)
{
    m_whitePage = white;
    update();
}

// The content area is clear: the window's white shows behind every control.
void Window::paintEvent(QPaintEvent *event)
{
    if (m_whitePage)
        QPainter(this).fillRect(rect(), Qt::white);
    QMainWindow::paintEvent(event);
}

void Window::Event_EnableMenuItems()
{
    if (QAction *about = menuItem(QStringLiteral("AboutMenu"))) {
        about->setEnabled(true);
        about->setVisible(true);
    }
    if (QAction *quit = menuItem(QStringLiteral("FileQuit")))
        quit->setEnabled(m_quitEnabled);
}

void Window::setContentSize(int width, int height, bool resizable)
{
    // The content has no layout to ask, so the window is sized around a
    // content held at the designed size; a resizable one is then let go.
    m_content->setMinimumSize(width, height);
    m_content->setMaximumSize(width, height);
    m_content->resize(width, height);
    adjustSize();
    if (!resizable) {
        setFixedSize(sizeHint());
        return;
    }
    const QSize whole = size();
    m_content->setMinimumSize(64, 64);
    m_content->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(whole);
}

void Window::carryMenuBar()
{
    MenuBar::install(this);
}

QAction *Window::menuItem(const QString &name) const
{
    return MenuBar::item(this, name);
}

bool Window::Event_MouseDown(int, int)
{
    return false;
}

void Window::setDefaultButton(QAbstractButton *button)
{
    if (auto *push = qobject_cast<QPushButton *>(button))
        push->setDefault(true);
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->isEnabled() && button->isVisible())
                button->click();
        });
    }
}

void Window::setCancelButton(QAbstractButton *button)
{
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isEnabled() && button->isVisible())
            button->click();
    });
}

void Window::showInFront()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void Window::closeEvent(QCloseEvent *event)
{
    if (m_closed) {
        event->accept();
        return;
    }
    if (g_withoutStoring) {
        // Nothing is left to store into: the page goes as it is, and its
        // close handling, which stores or shows another page, does not run.
        m_closed = true;
        event->accept();
        emit closed();
        return;
    }
    if (!m_leaveAgreed && !mayLeave()) {
        event->ignore();
        return;
    }
    m_closed = true;
    Event_Close();
    event->accept();
    emit closed();
}

bool Window::leaveAll()
{
    QList<QPointer<Window>> pages;
    for (const QPointer<Window> &page : pagesMade())
        if (page && !page->m_closed)
            pages << page;
    if (!g_withoutStoring) {
        for (const QPointer<Window> &page : pages) {
            if (page && !page->mayLeave()) {
                // A stopped quit leaves no page agreed: each is asked again.
                for (const QPointer<Window> &asked : pages)
                    if (asked)
                        asked->m_leaveAgreed = false;
                return false;
            }
            if (page)
                page->m_leaveAgreed = true;
        }
    }
    // A page's Event_Close may close others; those are gone by then.
    for (const QPointer<Window> &page : pages)
        if (page && !page->m_closed)
            page->close();
    return true;
}

void Window::leaveWithoutStoring()
{
    g_withoutStoring = true;
}

void Window::storeOnLeavingForTests()
{
    g_withoutStoring = false;
}

void Window::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = m_content->mapFrom(this, event->position().toPoint());
    Event_MouseDown(at.x(), at.y());
    QMainWindow::mousePressEvent(event);
}

bool Window::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        MenuBar::updateEnabling(this);
    return QMainWindow::event(event);
}

bool strictlyInside(const QRect &area, int x, int y)
{
    if (!(area.left() < x))
        return false;
    if (!(x < area.left() + area.width()))
        return false;
    if (!(area.top() < y))
        return false;
    return y < area.top() + area.height();
}

} // namespace velmora
