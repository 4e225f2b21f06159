#pragma once
// The about window: the program's name, maker, version and contact links.

#include "platform/Window.h"

#include <memory>

namespace Ui {
class AboutBoxForm;
}

namespace velmora {

class AboutBox : public Window, public SingleInstance<AboutBox> {
    Q_OBJECT
public:
    AboutBox();
    ~AboutBox() override;

    void Event_Open() override;
    // Hit tests of the two links; a click on either opens its address.
    bool Event_MouseDown(int x, int y) override;
    // "Close"
    void PushButton2_Action();


private:
    std::unique_ptr<Ui::AboutBoxForm> m_ui;
};

} // namespace velmora
