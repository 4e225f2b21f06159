#include "platform/FieldWatcher.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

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
    m_fields.push_back({field, std::move(leave)});
    field->installEventFilter(this);
    // Text that arrives without a key (Edit > Paste, a drop) is an edit too.
    // A line edit reports only the user's changes; a text box reports every
    // change, so the page's own loading is left out.
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        connect(line, &QLineEdit::textEdited, this, [this] { m_edited = true; });
    } else if (auto *text = qobject_cast<QTextEdit *>(field)) {
        connect(text, &QTextEdit::textChanged, this, [this] {
            if (!m_loading)
                m_edited = true;
        });
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(field)) {
        connect(plain, &QPlainTextEdit::textChanged, this, [this] {
            if (!m_loading)
                m_edited = true;
        });
    }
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
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            leave(watched);
    }
    return QObject::eventFilter(watched, event);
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
