#pragma once
// Saving a field when it is left, for the pages whose fields write
// themselves: the watcher sees every key in its fields and every change of
// their text that the page did not make itself (typing, paste, drop, an input
// method or an accessibility tool), sets the page's edited flag, marks the
// field unsaved, and runs a field's leave handler when the focus leaves it.
// A context menu or an open menu is not leaving (its Paste comes back to the
// field), nor is a switch to another window: nothing is saved twice for it,
// and what was typed is saved when the page steps, closes or the program
// quits (saveUnsaved).

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace velmora {

class FieldWatcher;

// While one lives, the page is setting text by code: a change it sees then is
// not the user's edit. The flag it holds is set for its lifetime and given
// back as it was, so guards may nest.
class Loading {
public:
    explicit Loading(bool &loading) : m_loading(loading), m_was(loading) { m_loading = true; }
    // The watcher's own flag: its fields see no edit while the guard lives.
    explicit Loading(FieldWatcher &watcher);
    ~Loading() { m_loading = m_was; }
    Loading(const Loading &) = delete;
    Loading &operator=(const Loading &) = delete;

private:
    bool &m_loading;
    bool m_was;
};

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

    // A field is unsaved from the user's first change of its text until the
    // page says it was kept; a failed save leaves it unsaved.
    bool isUnsaved(const QObject *field) const;
    void setUnsaved(const QObject *field, bool unsaved);
    // Every field holds what the page shows now (another record was loaded).
    void setAllSaved();
    // Runs the leave handler of every field still unsaved, as the page's own
    // store does first; true when none is left unsaved afterwards.
    bool saveUnsaved();

    // Runs the leave of the watched field that has its window's focus, so
    // what was typed is stored before the page acts or closes. In a window
    // that is not active no focus-out arrives, so the handler is called here.
    void leaveFocused();

    // While one lives, text the page sets by code does not count as an edit.
    using Loading = velmora::Loading;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Field {
        QPointer<QWidget> widget;
        std::function<void()> leave;
        bool unsaved = false;
    };
    const Field *find(const QObject *widget) const;
    Field *find(const QObject *widget);
    void edited(const QObject *field);

    friend class velmora::Loading;

    bool &m_edited;
    bool m_loading = false;
    std::vector<Field> m_fields;
};

inline Loading::Loading(FieldWatcher &watcher) : Loading(watcher.m_loading) {}

} // namespace velmora
