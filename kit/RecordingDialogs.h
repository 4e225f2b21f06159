#pragma once
// A Dialogs double, for the tests and the benchmark: nothing blocks. It
// records every message and request in order and answers the questions, the
// file and the print dialogs from queues (an empty queue answers "No" to a
// question and "cancel" to a dialog).

#include "platform/Dialogs.h"

#include <QQueue>
#include <QStringList>

#include <functional>

namespace velmora::kit {

class RecordingDialogs final : public Dialogs {
public:
    QStringList messages;
    QStringList savePrompts;    // the suggested names the save dialog was shown with
    QStringList saveFolders;    // the folders the save dialog started in (empty: the platform's choice)
    QStringList openFilters;    // the filters the open dialog was shown with
    QStringList openFolders;    // the folders the open dialog started in
    QStringList openedAddresses;
    // Whether a document handed to its application opens (false: no viewer).
    bool documentsOpen = true;
    int printDialogs = 0;
    int beeps = 0;
    int quits = 0;

    QStringList questions;       // every question asked, in order
    QQueue<Answer> questionAnswers; // an empty queue answers "No"
    QQueue<QString> saveAnswers;
    QQueue<QString> openAnswers;
    // Each answer of the print dialog: null to cancel, or a setup of the printer (e.g. a PDF file).
    QQueue<std::function<void(QPrinter &)>> printAnswers;
    // Runs when a message is shown, as a user would act while it is up.
    std::function<void(const QString &)> onMessage;

    void message(const QString &text) override
    {
        messages << text;
        if (onMessage)
            onMessage(text);
    }
    Answer ask(const QString &question, bool canCancel) override
    {
        questions << question;
        const Answer answer = questionAnswers.isEmpty() ? Answer::No : questionAnswers.dequeue();
        return !canCancel && answer == Answer::Cancel ? Answer::No : answer;
    }
    QString saveFile(const QString &suggestedName, const QString &startFolder) override
    {
        savePrompts << suggestedName;
        saveFolders << startFolder;
        return saveAnswers.isEmpty() ? QString() : saveAnswers.dequeue();
    }
    QString openFile(const QString &filter, const QString &startFolder) override
    {
        openFilters << filter;
        openFolders << startFolder;
        return openAnswers.isEmpty() ? QString() : openAnswers.dequeue();
    }
    bool choosePrinter(QPrinter &printer) override
    {
        ++printDialogs;
        if (printAnswers.isEmpty())
            return false;
        auto answer = printAnswers.dequeue();
        if (!answer)
            return false;
        answer(printer);
        return true;
    }
    void openAddress(const QString &address) override { openedAddresses << address; }
    bool openDocument(const QString &path) override
    {
        openedAddresses << path;
        return documentsOpen;
    }
    void beep() override { ++beeps; }
    void quit() override { ++quits; }
};

} // namespace velmora::kit
