#pragma once
// The conditions of use, the first window the user sees.

#include "platform/Window.h"

#include <memory>

namespace Ui {
class AgreementForm;
}

namespace velmora {

class Agreement : public Window, public SingleInstance<Agreement> {
    Q_OBJECT
public:
    Agreement();
    ~Agreement() override;

    // "Continue": the Front Page first, then this window closes.
    void PushButton1_Action();
    void _AboutMenu_Action();


protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<Ui::AgreementForm> m_ui;
};

} // namespace velmora
