#include "platform/FieldWatcher.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <utility>

namespace velmora {

FieldWatcher::FieldWatcher(bool &edited, QObject *parent) : QObject(parent), m_edited(edited) {}

FieldWatcher::~FieldWatcher()
{
    // The page's fields outlive the watcher while Qt takes the page down; no
    // focus change may reach a leave handler of a page half gone.
    for (const Field &entry : m_fields)
        if (entry.widget)
            entry.widget->removeEventFilter(this);
}

void FieldWatcher::watch(QWidget *field, std::function<void()> leave)
{
    m_fields.push_back({field, std::move(leave), false});
    field->installEventFilter(this);
    // Text that arrives without a key (Edit > Paste, a drop, an input method,
    // an accessibility tool) is an edit too: every change the page does not
    // make itself under a Loading counts.
    auto changed = [this, field] {
        if (!m_loading)
            edited(field);
    };
    if (auto *line = qobject_cast<QLineEdit *>(field))
        connect(line, &QLineEdit::textChanged, this, changed);
    else if (auto *text = qobject_cast<QTextEdit *>(field))
        connect(text, &QTextEdit::textChanged, this, changed);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        connect(plain, &QPlainTextEdit::textChanged, this, changed);
}

void FieldWatcher::edited(const QObject *field)
{
    m_edited = true;
    if (Field *entry = find(field))
        entry->unsaved = true;
}

bool FieldWatcher::isUnsaved(const QObject *field) const
{
    const Field *entry = find(field);
    return entry && entry->unsaved;
}

void FieldWatcher::setUnsaved(const QObject *field, bool unsaved)
{
    if (Field *entry = find(field))
        entry->unsaved = unsaved;
}

void FieldWatcher::setAllSaved()
{
    for (Field &entry : m_fields)
        entry.unsaved = false;
}

bool FieldWatcher::saveUnsaved()
{
    // By the widgets, not the entries: a handler may run the page's store,
    // which may come back here.
    std::vector<QPointer<QWidget>> pending;
    for (const Field &entry : m_fields)
        if (entry.unsaved && entry.widget)
            pending.push_back(entry.widget);
    for (const QPointer<QWidget> &field : pending)
        if (field && isUnsaved(field))
            leave(field);
    for (const QPointer<QWidget> &field : pending)
        if (field && isUnsaved(field))
            return false;
    return true;
}

bool FieldWatcher::isWatched(const QObject *widget) const
{
    return find(widget) != nullptr;
}

void FieldWatcher::leave(const QObject *field)
{
    // A copy: the handler may take the page, and with it this watcher, down.
    if (const Field *entry = find(field)) {
        const std::function<void()> run = entry->leave;
        run();
    }
}

void FieldWatcher::leaveFocused()
{
    for (const Field &entry : m_fields) {
        QWidget *field = entry.widget;
        if (!field || field->window()->focusWidget() != field)
            continue;
        if (field->hasFocus()) {
            field->clearFocus(); // the focus-out runs the save
        } else {
            field->clearFocus();
            leave(field);
        }
        return;
    }
}

bool FieldWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        if (isWatched(watched))
            m_edited = true; // every key counts, and goes on to the field
    } else if (event->type() == QEvent::FocusOut) {
        // A menu or another window taking the focus for a while is no leaving:
        // the caret comes back to the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            leave(watched);
    }
    return QObject::eventFilter(watched, event);
}

FieldWatcher::Field *FieldWatcher::find(const QObject *widget)
{
    return const_cast<Field *>(std::as_const(*this).find(widget));
}

const FieldWatcher::Field *FieldWatcher::find(const QObject *widget) const
{
    if (!widget)
        return nullptr;
    for (const Field &entry : m_fields)
        if (entry.widget.data() == widget)
            return &entry;
    return nullptr;
}

} // namespace velmora
