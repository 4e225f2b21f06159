#include "help/AboutBox.h"

#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Screen.h"
#include "common/Application.h"
#include "common/Pictures.h"
#include "ui_AboutBox.h"

#include <QStyle>

namespace velmora {

namespace {

// Inside a link's box: the left and top edges are outside, the right and bottom edges inside.
bool onLink(const QRect &box, int x, int y)
{
    return box.left() < x && x <= box.left() + box.width() && box.top() < y && y <= box.top() + box.height();
}

// Fits a link's label to the text it draws, where the label draws it, so the
// box a click is tested against is the text's own with this platform's fonts
// (and the pointing hand shows over the text alone).
void fitToText(QLabel *label)
{
    const QSize text = label->fontMetrics().size(Qt::TextSingleLine, label->text());
    const QRect drawn = QStyle::alignedRect(label->layoutDirection(), label->alignment(), text, label->contentsRect());
    label->setGeometry(drawn.translated(label->pos()));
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
    for (QLabel *link : {m_ui->EMailText, m_ui->WebText}) {
        fitToText(link);
        link->setCursor(Qt::PointingHandCursor);
    }
    connect(m_ui->PushButton2, &QPushButton::clicked, this, &AboutBox::PushButton2_Action);
}

AboutBox::~AboutBox() = default;

void AboutBox::Event_Open() {}

bool AboutBox::Event_MouseDown(int x, int y)
{
    if (onLink(m_ui->EMailText->geometry(), x, y))
        Dialogs::current().openAddress(QStringLiteral("mailto:") + m_ui->EMailText->text());
    if (onLink(m_ui->WebText->geometry(), x, y))
        Dialogs::current().openAddress(m_ui->WebText->text());
    return false;
}

void AboutBox::PushButton2_Action()
{
    close();
}

} // namespace velmora
