#pragma once
// The help window, opened for the page whose code is in App().CallerWIndow:
// that page's basic help or its tutorial step, under a heading in the colour
// of the page's help area.

#include "common/Colours.h"
#include "help/HelpTopics.h"
#include "platform/Window.h"

#include <QColor>
#include <QPoint>

#include <memory>
#include <utility>
#include <vector>

namespace Ui {
class HelpWindowForm;
}

class QLabel;
class QPushButton;
class QTextEdit;

namespace velmora {

class HelpWindow : public Window, public SingleInstance<HelpWindow> {
    Q_OBJECT
public:
    // The heading's colour when no open page lends its own.
    static inline const QColor kDesignColour = kHelpHeadingRed;

    HelpWindow();
    ~HelpWindow() override;

    void Event_Open() override;

    void BasicHelp_Action();
    void ProjectButton_Action();
    void CloseButton8_Action();

    // Appends a run at the end of the help text in a style named in any
    // letter case: "Underline", "Bold", "Italic", "Colour" (shown bold) or
    // "None"; a name that is none of these is shown plain.
    void Out(const QString &text, const QString &style);

    QPushButton *BasicHelp() const;
    QPushButton *ProjectButton() const;
    QPushButton *CloseButton8() const;
    QTextEdit *HelpField() const;
    QLabel *HelpLabel() const;

    // The heading's text colour.
    QColor headingColour() const;


protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setHeadingColour(const QColor &colour);
    void outRuns(help::HelpRuns runs);
    void keepButtonsAtBottomRight();

    std::unique_ptr<Ui::HelpWindowForm> m_ui;
    // Each button with its design offset from the content area's bottom-right corner.
    std::vector<std::pair<QPushButton *, QPoint>> m_buttonsFromCorner;
};

// A page with a help area lends it to the help window once, when the page is
// created: while that page is on screen, help asked with this code takes its
// heading colour from the area's fill. The area is forgotten with its page.
void lendHelpArea(int code, QWidget *helpArea);

// The fill colour of the help area lent for this code by a page on screen;
// invalid when no such page is showing. Never opens a page.
QColor callerHelpAreaColour(int code);

// Shows the help for the page that set App().CallerWIndow.
void showHelpWindow();

} // namespace velmora
