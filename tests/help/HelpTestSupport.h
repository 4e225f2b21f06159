#pragma once
// What the help tests share: opening the help window for a code, stand-in
// pages with a help area, and reading the styled text back from the field.

#include "Control.h"
#include "ProgramFixture.h"

#include "help/HelpWindow.h"

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QTextCharFormat>
#include <QTextEdit>

#include <vector>

class QTextDocument;

namespace velmora::test {

enum class Look { Plain, Bold, Italic, Underline };

struct StyledRun {
    QString text; // paragraph breaks read back as "\n"
    Look look;
};

// The field's text as the user reads it, with one character format per position.
struct ShownText {
    QString text;
    std::vector<QTextCharFormat> formats;

    explicit ShownText(const QTextDocument *document);
    // How the character at a position looks; every help character must be
    // black and keep the field's own font.
    Look lookAt(int position) const;
};

class HelpTest : public ProgramTest {
protected:
    // Sets the caller's code and asks for help the way a page does.
    HelpWindow *openHelp(int code);
    // A top-level page with a help area of that fill colour, lent to the help
    // window under that code as a page does, and shown.
    static QWidget *openStandInPage(int code, const QColor &fill);
    static void press(QAbstractButton *button);

    // The help window's controls, by their names.
    static QTextEdit *helpField(const HelpWindow *help) { return control<QTextEdit>(help, "HelpField"); }
    static QLabel *helpHeading(const HelpWindow *help) { return control<QLabel>(help, "HelpLabel"); }
    static QPushButton *helpButton(const HelpWindow *help, const char *name)
    {
        return control<QPushButton>(help, name);
    }
};

// Checks that the shown text holds the run at that position, in its look.
void expectRunAt(const ShownText &shown, int position, const StyledRun &run, const char *where);

} // namespace velmora::test
