#include "students/FindDialog.h"

#include "common/SqlPattern.h"
#include "platform/Dialogs.h"
#include "platform/Screen.h"
#include "shell/App.h"
#include "students/ClientWindow.h"
#include "students/StudentList.h"
#include "ui_ClientWindow.h"
#include "ui_FindDialog.h"

#include <QAction>

namespace velmora {

FindDialog::FindDialog() : m_ui(std::make_unique<Ui::FindDialogForm>())
{
    m_ui->setupUi(content());
    carryMenuBar();
    setWindowTitle(QStringLiteral("Find Client"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    setStyleSheet(QStringLiteral("QMainWindow, #content { background: white; }"));
    setContentSize(387, 138);

    connect(m_ui->ClearButton, &QPushButton::clicked, this, &FindDialog::ClearButton_Action);
    connect(m_ui->FindButton, &QPushButton::clicked, this, &FindDialog::FindButton_Action);
    connect(m_ui->CancelButton, &QPushButton::clicked, this, &FindDialog::CancelButton_Action);
    setDefaultButton(m_ui->FindButton);
    setCancelButton(m_ui->CancelButton);
}

FindDialog::~FindDialog() = default;

void FindDialog::Event_Open()
{
    placeWindow(this, 10);
}

void FindDialog::Event_Close()
{
    ClientWindow::focusPage();
}

void FindDialog::Event_EnableMenuItems()
{
    if (QAction *quit = menuItem(QStringLiteral("FileQuit")))
        quit->setEnabled(false);
}

void FindDialog::ClearButton_Action()
{
    m_ui->FindField->clear();
}

void FindDialog::FindButton_Action()
{
    const QString typed = m_ui->FindField->text();
    if (typed.isEmpty() || !Vlrdatabase5)
        return;
    // The typed start is matched literally: its '%', '_' and '\' stand for themselves.
    auto found = Vlrdatabase5->select(QStringLiteral("Select ClientID From ClientDB WHERE LastName LIKE ? ESCAPE '\\'"),
                                      {likeStartingWith(typed)});
    if (!found) {
        Dialogs::current().message(QStringLiteral("The students could not be searched."));
        return;
    }

    ClientWindow *hub = ClientWindow::instance();
    if (!found->eof()) {
        const int row = studentRow(hub->ui()->SelectionTable, found->field(0));
        if (row >= 0)
            hub->setListIndex(row);
    }
    hub->showInFront();
    close();
}

void FindDialog::CancelButton_Action()
{
    close();
}

} // namespace velmora
