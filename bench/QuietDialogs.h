#pragma once
// The benchmark's Dialogs: nothing blocks. Every message is kept, so a step
// that ended in a message (a failed write) is reported instead of timed, and
// every file or print dialog answers "cancel".

#include "platform/Dialogs.h"

#include <QStringList>

namespace velmora::bench {

class QuietDialogs final : public Dialogs {
public:
    QStringList messages;
    int quits = 0;

    void message(const QString &text) override { messages << text; }
    QString saveFile(const QString &, const QString &) override { return QString(); }
    QString openFile(const QString &, const QString &) override { return QString(); }
    bool choosePrinter(QPrinter &) override { return false; }
    // Nothing the benchmark times asks; a question is answered "No".
    Answer ask(const QString &, bool) override { return Answer::No; }
    void openAddress(const QString &) override {}
    void beep() override {}
    void quit() override { ++quits; }
};

} // namespace velmora::bench
