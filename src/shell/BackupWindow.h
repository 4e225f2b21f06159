#pragma once
// The backup page: a copy of the database file to a place the user picks, a
// backup into the "Backup Database" folder beside the program, and the
// replacement of the database file by a copy of a file the user picks.

#include "platform/Window.h"

#include <memory>

namespace Ui {
class BackupWindowForm;
}

namespace velmora {

class BackupWindow : public Window, public SingleInstance<BackupWindow> {
    Q_OBJECT
public:
    BackupWindow();
    ~BackupWindow() override;

    void SaveDbBttn_Action();
    void BacupDbBttn_Action();
    void DBReplacebtt_Action();
    void Closebttn_Action();

    void Event_Close() override;
    void Event_Open() override;


private:
    std::unique_ptr<Ui::BackupWindowForm> m_ui;
};

} // namespace velmora
