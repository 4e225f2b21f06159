#include "help/AboutBox.h"

#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Screen.h"
#include "common/Application.h"
#include "common/Pictures.h"
#include "ui_AboutBox.h"

namespace velmora {

namespace {

// The links' laid-out boxes (left, top, width, height). The labels are drawn
// larger so their texts fit this platform's fonts; a click counts by the box.
constexpr QRect kMailBox(367, 179, 104, 13);
constexpr QRect kWebBox(367, 204, 201, 13);

// Inside a link's box: the left and top edges are outside, the right and bottom edges inside.
bool onLink(const QRect &box, int x, int y)
{
    return box.left() < x && x <= box.left() + box.width() && box.top() < y && y <= box.top() + box.height();
}

} // namespace

AboutBox::AboutBox() : m_ui(std::make_unique<Ui::AboutBoxForm>())
{
    m_ui->setupUi(content());
    setUp({.title = QStringLiteral("About Velmora "),
           .width = 608,
           .height = 296,
           .kind = WindowKind::MovableModal,
           .modal = true,
           .menuBar = false,
           .extraButtons = Qt::WindowCloseButtonHint});
    setBackdrop(m_ui->Canvas1, logosmall2());
    // The links take no clicks of their own: the window's hit test serves both,
    // so one click opens an address once.
    m_ui->WebText->setCursor(Qt::PointingHandCursor);
    m_ui->EMailText->setCursor(Qt::PointingHandCursor);
    connect(m_ui->PushButton2, &QPushButton::clicked, this, &AboutBox::PushButton2_Action);
}

AboutBox::~AboutBox() = default;

void AboutBox::Event_Open() {}

bool AboutBox::Event_MouseDown(int x, int y)
{
    if (onLink(kMailBox, x, y))
        Dialogs::current().openAddress(QStringLiteral("mailto:") + m_ui->EMailText->text());
    if (onLink(kWebBox, x, y))
        Dialogs::current().openAddress(m_ui->WebText->text());
    return false;
}

void AboutBox::PushButton2_Action()
{
    close();
}

} // namespace velmora
