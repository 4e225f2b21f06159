#include "help/AboutBox.h"

#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Screen.h"
#include "common/Application.h"
#include "common/Pictures.h"
#include "ui_AboutBox.h"

namespace velmora {

namespace {

// Inside a link's box: the left and top edges are outside, the right and bottom edges inside.
bool onLink(const QWidget *link, int x, int y)
{
    const QRect box = link->geometry();
    return box.left() < x && x <= box.left() + box.width() && box.top() < y && y <= box.top() + box.height();
}

} // namespace

AboutBox::AboutBox() : m_ui(std::make_unique<Ui::AboutBoxForm>())
{
    m_ui->setupUi(content());
    setWindowTitle(QStringLiteral("About Velmora "));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setStyleSheet(QStringLiteral("QMainWindow, #content { background: white; }"));
    setContentSize(608, 296);
    setBackdrop(m_ui->Canvas1, logosmall2());
    // The links take no clicks of their own: the window's hit test serves both,
    // so one click opens an address once.
    m_ui->WebText->setCursor(Qt::PointingHandCursor);
    m_ui->EMailText->setCursor(Qt::PointingHandCursor);
    connect(m_ui->PushButton2, &QPushButton::clicked, this, &AboutBox::PushButton2_Action);
}

AboutBox::~AboutBox() = default;

void AboutBox::Event_Open()
{
    placeWindow(this, 10);
}

bool AboutBox::Event_MouseDown(int x, int y)
{
    if (onLink(m_ui->EMailText, x, y))
        Dialogs::current().openAddress(QStringLiteral("mailto:") + m_ui->EMailText->text());
    if (onLink(m_ui->WebText, x, y))
        Dialogs::current().openAddress(m_ui->WebText->text());
    return false;
}

void AboutBox::PushButton2_Action()
{
    close();
}

} // namespace velmora
