/*
 * Puts messages, questions, file and printer choices on screen through Qt, and hands documents and
 * addresses to the desktop. Callers go through Dialogs::current(), which gives the installed
 * object if there is one and otherwise a single Qt-backed one. storeBeforeGoing() takes the same
 * route, so an installed substitute answers its question too.
 */
#include "platform/Dialogs.h"

#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace velmora {

QString displayText(const QString &text)
{
    QString shown = text;
    // Pairs go first: were a lone "\r" replaced before them, "a\r\nb" would end up with two line
    // breaks instead of one.
    shown.replace("\r\n", "\n");
    shown.replace('\r', '\n');
    return shown;
}

// The suffix is what follows the last dot: "Report.PDF" gives "PDF Files (*.pdf);;All Files (*)",
// while a name without a suffix gets the last entry alone.
QString fileTypesFor(const QString &suggestedName)
{
    const QString all = QStringLiteral("All Files (*)");
    const QString suffix = QFileInfo(suggestedName).suffix();
    if (suffix.isEmpty())
        return all;
    return suffix.toUpper() + " Files (*." + suffix.toLower() + ");;" + all;
}

namespace {

bool openInItsApplication(const QString &address)
{
    // Whatever exists on disk is opened as a file; only other text is parsed as a URL.
    const QUrl url = QFileInfo::exists(address) ? QUrl::fromLocalFile(address) : QUrl(address);
    return QDesktopServices::openUrl(url);
}

class QtDialogs final : public Dialogs {
public:
    void message(const QString &text) override
    {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Velmora"), displayText(text), QMessageBox::Ok,
                        QApplication::activeWindow());
        // Without this Qt guesses the format, and text that looks like HTML would be rendered as
        // markup.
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
            // Cancel is returned only to a caller that offered it; for the others any other result
            // counts as No.
            return canCancel ? Answer::Cancel : Answer::No;
        }
    }

    QString saveFile(const QString &suggestedName, const QString &startFolder) override
    {
        const QString start = startFolder.isEmpty() ? suggestedName : QDir(startFolder).filePath(suggestedName);
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(), start,
                                            fileTypesFor(suggestedName));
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
        // Left alone, the dialog proposes its file in the working folder ("/"
        // from a desktop launcher) or the home folder, and names it as it
        // shows: the program's folder goes in just after.
        if (printer.outputFileName().isEmpty()) {
            const QString proposed = QDir(ProgramFolder::path())
                                         .filePath((printer.docName().isEmpty() ? QStringLiteral("print")
                                                                                : printer.docName())
                                                   + QStringLiteral(".pdf"));
            // The zero timer fires once exec() below runs its event loop. The dialog is its
            // context object, so the captured reference cannot outlive it, and a dialog without
            // such a field is left as it is.
            QTimer::singleShot(0, &dialog, [&dialog, proposed] {
                if (auto *file = dialog.findChild<QLineEdit *>(QStringLiteral("filename")))
                    file->setText(proposed);
            });
        }
        return dialog.exec() == QDialog::Accepted;
    }

    void openAddress(const QString &address) override { openInItsApplication(address); }

    bool openDocument(const QString &path) override { return openInItsApplication(path); }

    void beep() override { QApplication::beep(); }

    void quit() override
    {
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    }
};

// Not owned: an installed object must outlive its use here, and null brings the Qt dialogs back.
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

// True means the caller may go on: after Yes only if store() succeeded, after No without storing.
// Cancel returns false and stores nothing.
bool storeBeforeGoing(const QString &question, const std::function<bool()> &store)
{
    switch (Dialogs::current().ask(question, true)) {
    case Answer::Yes:
        return store();
    case Answer::No:
        return true;
    case Answer::Cancel:
        return false;
    }
    // Reached only by a value outside the enum, which counts as staying.
    return false;
}

} // namespace velmora
