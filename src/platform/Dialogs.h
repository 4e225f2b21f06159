#pragma once
// The one way the program talks to the user outside its own windows: message
// boxes, file dialogs, the print dialog, opening an address or a document,
// the beep and quitting. Tests install a recording double.

#include <QString>

#include <functional>

class QPrinter;

namespace velmora {

// The answers a question box can give.
enum class Answer { Yes, No, Cancel };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A message box with an OK button; returns when the user dismisses it.
    // A character 13 in the text starts a new line. The text is shown as plain text.
    virtual void message(const QString &text) = 0;
    // A question with Yes and No, and Cancel when the caller can still stay;
    // returns when the user answered. The text is shown as plain text.
    virtual Answer ask(const QString &question, bool canCancel) = 0;
    // The save dialog with a suggested file name, showing startFolder first
    // (empty: the platform's choice) and offering files of the suggested
    // name's type first; the chosen path, empty on cancel.
    virtual QString saveFile(const QString &suggestedName, const QString &startFolder = QString()) = 0;
    // The open dialog, showing startFolder first (empty: the platform's
    // choice); the chosen file's path, empty on cancel.
    virtual QString openFile(const QString &filter, const QString &startFolder = QString()) = 0;
    // The print dialog, whose printing to a file proposes the program's
    // folder; false when the user cancels.
    virtual bool choosePrinter(QPrinter &printer) = 0;
    // A web or "mailto:" address, or a local file, in its default application.
    virtual void openAddress(const QString &address) = 0;
    // A local file in its default application, brought to the front; false
    // when no application opened it.
    virtual bool openDocument(const QString &path)
    {
        openAddress(path);
        return true;
    }
    virtual void beep() = 0;
    // Ends the program: every window is closed (so pages save) and the event loop ends.
    virtual void quit() = 0;

    static Dialogs &current();
    // Installs another implementation (tests); nullptr restores the real one.
    static void install(Dialogs *dialogs);
};

// Asks whether typing not yet stored is to be stored before the page goes:
// Yes runs the store (a refused store has said why, and the page stays), No
// lets the page go, Cancel keeps it. True when the page may go.
bool storeBeforeGoing(const QString &question, const std::function<bool()> &store);

// Turns the program's character-13 line breaks into new lines for display.
QString displayText(const QString &text);

// The file types a save dialog offers for a suggested name: its own type
// first ("PDF Files (*.pdf)"), then every file.
QString fileTypesFor(const QString &suggestedName);

} // namespace velmora
