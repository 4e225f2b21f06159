#include "platform/Dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>
#include <QWidget>

namespace velmora {

QString displayText(const QString &text)
{
    QString shown = text;
    shown.replace("\r\n", "\n");
    shown.replace('\r', '\n');
    return shown;
}

namespace {

class QtDialogs final : public Dialogs {
public:
    void message(const QString &text) override
    {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Velmora"), displayText(text), QMessageBox::Ok,
                        QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }

    Answer ask(const QString &question, bool canCancel) override
    {
        QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
        if (canCancel)
            buttons |= QMessageBox::Cancel;
        QMessageBox box(QMessageBox::Question, QStringLiteral("Velmora"), displayText(question), buttons,
                        QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(QMessageBox::Yes);
        switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return canCancel ? Answer::Cancel : Answer::No;
        }
    }

    QString saveFile(const QString &suggestedName, const QString &startFolder) override
    {
        const QString start = startFolder.isEmpty() ? suggestedName : QDir(startFolder).filePath(suggestedName);
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(), start);
    }

    QString openFile(const QString &filter, const QString &startFolder) override
    {
        // The filter names a file the user looks for; every file stays pickable.
        Q_UNUSED(filter);
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), startFolder);
    }

    bool choosePrinter(QPrinter &printer) override
    {
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        return dialog.exec() == QDialog::Accepted;
    }

    void openAddress(const QString &address) override
    {
        const QUrl url = QFileInfo::exists(address) ? QUrl::fromLocalFile(address) : QUrl(address);
        QDesktopServices::openUrl(url);
    }

    void beep() override { QApplication::beep(); }

    void quit() override
    {
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    }
};

Dialogs *g_installed = nullptr;

} // namespace

Dialogs &Dialogs::current()
{
    static QtDialogs real;
    return g_installed ? *g_installed : real;
}

void Dialogs::install(Dialogs *dialogs)
{
    g_installed = dialogs;
}

} // namespace velmora
