#pragma once
// Saving a field when it is left, for the pages whose fields write
// themselves: the watcher sees every key, paste or drop in its fields, sets
// the page's edited flag, and runs a field's leave handler when the focus
// leaves it. A context menu or an open menu is not leaving: its Paste comes
// back to the field.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace velmora {

class FieldWatcher : public QObject {
    Q_OBJECT
public:
    // `edited` is the page's own flag; the watcher only ever sets it.
    explicit FieldWatcher(bool &edited, QObject *parent = nullptr);
    ~FieldWatcher() override;

    // Watches a line edit or a text box; `leave` runs each time the field is left.
    void watch(QWidget *field, std::function<void()> leave);
    bool isWatched(const QObject *widget) const;

    // Runs the leave handler of a watched field, as leaving it would; for an
    // unwatched one nothing happens.
    void leave(const QObject *field);

    // Runs the leave of the watched field that has its window's focus, so
    // what was typed is stored before the page acts or closes. In a window
    // that is not active no focus-out arrives, so the handler is called here.
    void leaveFocused();

    // While one lives, text the page sets by code does not count as an edit.
    class Loading {
    public:
        explicit Loading(FieldWatcher &watcher) : m_watcher(watcher), m_was(watcher.m_loading)
        {
            m_watcher.m_loading = true;
        }
        ~Loading() { m_watcher.m_loading = m_was; }
        Loading(const Loading &) = delete;
        Loading &operator=(const Loading &) = delete;

    private:
        FieldWatcher &m_watcher;
        bool m_was;
    };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Field {
        QPointer<QWidget> widget;
        std::function<void()> leave;
    };
    const Field *find(const QObject *widget) const;

    bool &m_edited;
    bool m_loading = false;
    std::vector<Field> m_fields;
};

} // namespace velmora
