#include "shell/Dialog1.h"

#include "common/Colours.h"
#include "common/Numbers.h"
#include "help/HelpWindow.h"
#include "invoices/InvoiceStore.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Screen.h"
#include "shell/App.h"
#include "shell/FrontPageDestinations.h"
#include "ui_Dialog1.h"

#include <QCloseEvent>

namespace velmora {

Dialog1::Dialog1() : m_ui(std::make_unique<Ui::Dialog1Form>())
{
    m_ui->setupUi(content());
    // The one window from which File > Quit ends the program.
    setUp({.title = QStringLiteral("Front Page"),
           .width = 710,
           .height = 488,
           .kind = WindowKind::Document,
           .quitEnabled = true});

    setFillColour(m_ui->HelpRectangle, kHelpAreaPurple);
    lendHelpArea(CallerFrontPage, m_ui->HelpRectangle);
    setBackdrop(m_ui->Canvas1, logosmall2());
    setBackdrop(m_ui->Canvas2, musicscrollSmall1());

    connect(m_ui->PushButton5, &QPushButton::clicked, this, &Dialog1::PushButton5_Action);
    connect(m_ui->PushButton4, &QPushButton::clicked, this, &Dialog1::PushButton4_Action);
    connect(m_ui->PushButton6, &QPushButton::clicked, this, &Dialog1::PushButton6_Action);
}

Dialog1::~Dialog1() = default;

void Dialog1::Event_Open()
{
    countLaunch();
    m_ui->PushButton5->setFocus();
}

// Each opening counts one launch in the heading's single row and greets the
// user during the first four. A missing table, row or column leaves the
// counter as laid out, shows no welcome line and writes nothing; a write
// that fails is said.
void Dialog1::countLaunch()
{
    m_ui->welcomlabel->hide();
    auto launches = InvoiceStore::LaunchCount::read();
    if (!launches)
        return;

    const QString stored = launches->stored();
    m_ui->CounterField->setText(stored);
    const double count = Val(stored); // empty counts as 0
    if (count < 4) {
        m_ui->welcomlabel->setText(QStringLiteral("Welcome to the Velmora"));
        m_ui->welcomlabel->show();
    }
    // A stored count past any whole number cannot be counted on; it is kept as it is.
    const QString next = wholeNumberText(count + 1);
    if (next.isEmpty())
        return;
    m_ui->CounterField->setText(next);

    // A file that cannot be written was said to be so at start-up; any other
    // failed write is said here.
    if (launches->write(m_ui->CounterField->text()) == InvoiceStore::LaunchCount::Write::Failed)
        Dialogs::current().message(QStringLiteral("The launch count could not be saved to the database."));
}

bool Dialog1::Event_MouseDown(int x, int y)
{
    if (strictlyInside(m_ui->HelpRectangle->geometry(), x, y)) {
        App().CallerWIndow = CallerFrontPage;
        showHelpWindow();
    }
    return false;
}

void Dialog1::PushButton5_Action()
{
    showStudentDetails();
}

void Dialog1::PushButton4_Action()
{
    showBackupPage();
}

void Dialog1::PushButton6_Action()
{
    App()._Filequit_Action();
}

void Dialog1::closeEvent(QCloseEvent *event)
{
    // The page has no close box; a close asked by the window system (its
    // close button, Alt+F4) is taken as "Save and Exit", so the program never
    // runs on without a window. Its own closes (quitting) close the page.
    if (event->spontaneous()) {
        event->ignore();
        QMetaObject::invokeMethod(this, &Dialog1::PushButton6_Action, Qt::QueuedConnection);
        return;
    }
    Window::closeEvent(event);
}

void Dialog1::showAgain()
{
    // Activating the window gives it the focus and leaves the focused button as it was.
    showInFront();
    repaint();
}

} // namespace velmora
