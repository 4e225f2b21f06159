/*
 * Builds one menu bar per window and decides which of its items can be used. Items are made
 * disabled, and opening either menu runs the enabling pass, which finds them again by object name
 * and turns them on according to the focused text control. A triggered Edit item acts on whatever
 * text control has the focus at that moment, while Quit and About call the two handlers shared by
 * all the windows.
 */
#include "platform/MenuBar.h"

#include "platform/Window.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace velmora::MenuBar {

namespace {

// Shared by every bar and looked up only when an item is triggered, so the handlers may be set
// before or after the bars are built; an empty one makes its item do nothing.
std::function<void()> g_about;
std::function<void()> g_quit;

// The object name is the item's key: item() finds it by that name, and updateEnabling passes over
// actions without one.
QAction *addItem(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut = {})
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    action->setEnabled(false);
    return action;
}

// The text control the Edit items act on: the focused one, if any.
QWidget *focusedText()
{
    QWidget *focus = QApplication::focusWidget();
    if (qobject_cast<QLineEdit *>(focus) || qobject_cast<QTextEdit *>(focus) || qobject_cast<QPlainTextEdit *>(focus))
        return focus;
    return nullptr;
}

bool isReadOnly(QWidget *text)
{
    if (auto *line = qobject_cast<QLineEdit *>(text))
        return line->isReadOnly();
    if (auto *edit = qobject_cast<QTextEdit *>(text))
        return edit->isReadOnly();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(text))
        return plain->isReadOnly();
    // Anything that is not one of the three text controls, null included, counts as read-only.
    return true;
}

} // namespace

void setHandlers(std::function<void()> about, std::function<void()> quit)
{
    g_about = std::move(about);
    g_quit = std::move(quit);
}

void install(Window *window)
{
    QMenuBar *bar = window->menuBar();
    bar->setObjectName(QStringLiteral("Menu"));

    QMenu *file = bar->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("UntitledMenu2"));
    QAction *quit = addItem(file, QStringLiteral("FileQuit"), QStringLiteral("Quit"), QKeySequence(QStringLiteral("Ctrl+Q")));
    quit->setMenuRole(QAction::QuitRole);
    QObject::connect(quit, &QAction::triggered, window, [] {
        if (g_quit)
            g_quit();
    });

    QMenu *edit = bar->addMenu(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("UntitledMenu0"));
    // The order here is the order in the menu; a null name stands for the separator, a null
    // shortcut for none.
    const struct {
        const char *name, *caption, *shortcut;
    } editItems[] = {{"EditUndo", "Undo", "Ctrl+Z"}, {nullptr, "-", nullptr},  {"EditCut", "Cut", "Ctrl+X"},
                     {"EditCopy", "Copy", "Ctrl+C"}, {"EditPaste", "Paste", "Ctrl+V"}, {"EditClear", "Clear", nullptr}};
    for (const auto &entry : editItems) {
        if (!entry.name) {
            edit->addSeparator()->setObjectName(QStringLiteral("UntitledMenu1"));
            continue;
        }
        const QString name = QString::fromLatin1(entry.name);
        QAction *action = addItem(edit, name, QString::fromLatin1(entry.caption),
                                  entry.shortcut ? QKeySequence(QString::fromLatin1(entry.shortcut)) : QKeySequence());
        // The name is captured by value, since the action outlives this loop. With the window as
        // context, the connection goes when the window does.
        QObject::connect(action, &QAction::triggered, window, [name] { editAction(name); });
    }

    QAction *about = addItem(edit, QStringLiteral("AboutMenu"), QStringLiteral("About VLR..."));
    about->setMenuRole(QAction::AboutRole);
    QObject::connect(about, &QAction::triggered, window, [] {
        if (g_about)
            g_about();
    });

    // The focus may have moved since the last time, so the state is worked out anew just before
    // either menu shows.
    for (QMenu *menu : {file, edit})
        QObject::connect(menu, &QMenu::aboutToShow, window, [window] { updateEnabling(window); });
}

QAction *item(const QWidget *window, const QString &name)
{
    auto *main = qobject_cast<const QMainWindow *>(window);
    if (!main || !main->menuWidget())
        return nullptr;
    // The search goes through the menus below the bar as well, and the name matches in any case:
    // "editcopy" finds EditCopy.
    for (QAction *action : main->menuWidget()->findChildren<QAction *>())
        if (action->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return action;
    return nullptr;
}

void updateEnabling(Window *window)
{
    if (!window->menuWidget())
        return;
    // Everything goes off first, so nothing stays enabled from an earlier focus. Actions without a
    // name, such as those standing for the File and Edit menus themselves, are left alone;
    // disabling them would keep the menus from opening.
    for (QAction *action : window->menuWidget()->findChildren<QAction *>())
        if (!action->objectName().isEmpty() && !action->isSeparator())
            action->setEnabled(false);

    // The application's own enabling.
    if (QAction *about = item(window, QStringLiteral("AboutMenu")))
        about->setEnabled(true);

    // The platform's editing commands follow the focused text control.
    if (QWidget *text = focusedText(); text && text->window() == window) {
        // Copy works in a read-only field too; the items that change text need a writable one.
        const bool writable = !isReadOnly(text);
        for (const char *name : {"EditCopy"})
            item(window, QString::fromLatin1(name))->setEnabled(true);
        for (const char *name : {"EditUndo", "EditCut", "EditPaste", "EditClear"})
            item(window, QString::fromLatin1(name))->setEnabled(writable);
    }

    // Runs last, so the window's own choice stands over the enabling above.
    window->Event_EnableMenuItems();
}

void editAction(const QString &name)
{
    QWidget *text = focusedText();
    if (!text)
        return;
    // Each kind of text control has the same five commands under the same names.
    const QByteArray slot = name == QLatin1String("EditUndo")    ? "undo"
                            : name == QLatin1String("EditCut")   ? "cut"
                            : name == QLatin1String("EditCopy")  ? "copy"
                            : name == QLatin1String("EditPaste") ? "paste"
                                                                 : QByteArray();
    // The three classes share no base class with these commands, so they are called by slot name.
    // EditClear has no slot here and falls through to the code below.
    if (!slot.isEmpty()) {
        QMetaObject::invokeMethod(text, slot.constData());
        return;
    }
    // Clear removes the selection, and nothing when there is none.
    if (auto *line = qobject_cast<QLineEdit *>(text)) {
        // Without this test del() would delete the character after the caret.
        if (line->hasSelectedText())
            line->del();
    }
    else if (auto *edit = qobject_cast<QTextEdit *>(text))
        edit->textCursor().removeSelectedText();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(text))
        plain->textCursor().removeSelectedText();
}

} // namespace velmora::MenuBar
