#include "shell/Agreement.h"

#include "help/AboutBox.h"
#include "platform/Controls.h"
#include "platform/Screen.h"
#include "shell/App.h"
#include "shell/Dialog1.h"
#include "ui_Agreement.h"

#include <QCloseEvent>
#include <QMenuBar>

namespace velmora {

Agreement::Agreement() : m_ui(std::make_unique<Ui::AgreementForm>())
{
    m_ui->setupUi(content());
    // No close box: "Continue" is the only way on. It floats above the
    // program's document windows, centred on the main screen by its own settings.
    setUp({.title = QStringLiteral("Agreement"),
           .width = 342,
           .height = 523,
           .kind = WindowKind::Floating,
           .placeBelow = 0});
    // It carries the bar, but shows none while in front; the window is then
    // sized again around its page alone, so no strip is left where the bar was.
    menuBar()->hide();
    setContentSize(342, 523);

    setBackdrop(m_ui->Canvas1, logosmall2());
    connect(m_ui->PushButton1, &QPushButton::clicked, this, &Agreement::PushButton1_Action);
    setDefaultButton(m_ui->PushButton1);
    if (QAction *about = menuItem(QStringLiteral("AboutMenu"))) {
        disconnect(about, &QAction::triggered, nullptr, nullptr);
        connect(about, &QAction::triggered, this, &Agreement::_AboutMenu_Action);
    }
}

Agreement::~Agreement() = default;

void Agreement::PushButton1_Action()
{
    Dialog1::instance()->showInFront();
    close();
}

void Agreement::closeEvent(QCloseEvent *event)
{
    // No close box: "Continue" is the only way on, so the window system's
    // close request is refused. The program's own closes go through.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    Window::closeEvent(event);
}

void Agreement::_AboutMenu_Action()
{
    AboutBox::instance()->showInFront();
}

} // namespace velmora
