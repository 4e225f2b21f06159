#pragma once
// The invoice form's progress bar while a PDF file is written: it listens to
// the PDF writer, moves its bar as the writer reports, shows the writer's
// errors and never asks the writer to stop.

#include "platform/PageGraphics.h"

#include <QProgressBar>

namespace velmora {

class SaveProgressIndicator : public QProgressBar, public PDFWriteEventListener {
    Q_OBJECT
public:
    explicit SaveProgressIndicator(QWidget *parent = nullptr);

    // Sets the bar to the fraction written (kept within 0 to 1) of its
    // maximum, as read now, and redraws at once. Never asks to stop: false.
    bool UpdateProgress(double fraction);
    // Shows the writer's message as it is; the bar keeps its value.
    void ErrorOccurred(const QString &message);

    // What the writer reports.
    void Progress(int percent) override;
    void Error(const QString &message) override;
};

} // namespace velmora
