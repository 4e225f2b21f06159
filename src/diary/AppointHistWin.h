#pragma once
// The appointment history: up to twenty diary dates whose hour boxes hold a
// student's name, or a typed text, the latest first; a double-click opens
// the diary at one of them. It only reads the diary's table.

#include "platform/Window.h"

#include <memory>

namespace Ui {
class AppointHistWinForm;
}

namespace velmora {

class AppointHistWin : public Window, public SingleInstance<AppointHistWin> {
    Q_OBJECT
public:
    AppointHistWin();
    ~AppointHistWin() override;

    void Event_Open() override;

    // The pick list hands over a student's full name: the field shows it,
    // the typed search is emptied and the name is searched, also when the
    // field held that name already.
    void handName(const QString &fullName);

    void appointListbox_DoubleClick();
    // A press on a heading: the "Date" heading orders the rows by the hidden
    // key again, latest first, never by the date texts; the key's own
    // heading orders nothing.
    void appointListbox_HeaderPressed(int column);
    void Buttonclose_Action();
    void fullNameFld_TextChange();
    void SearchNamebttn_Action();

    // The selected row, -1 for none.
    int listIndex() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Lists the dates that hold the text; false when the diary could not be
    // read (the user is told and the list stays empty).
    bool search(const QString &text);
    void setName(const QString &name);

    std::unique_ptr<Ui::AppointHistWinForm> m_ui;
    // The program is writing the name field: its change is not the user's.
    bool m_settingName = false;
};

} // namespace velmora
