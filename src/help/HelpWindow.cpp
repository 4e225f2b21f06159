#include "help/HelpWindow.h"

#include "platform/Controls.h"
#include "platform/Screen.h"
#include "common/Application.h"
#include "ui_HelpWindow.h"

#include <QEvent>
#include <QPointer>
#include <QTextCharFormat>
#include <QTextCursor>

#include <iterator>
#include <vector>

namespace velmora {

namespace {

constexpr int kDesignWidth = 414;
constexpr int kDesignHeight = 424;
constexpr int kLargestSide = 32000;

struct TextStyle {
    const char *name;
    bool bold;
    bool italic;
    bool underline;
};

// Every style is black; "Colour" is shown bold. Names match in any letter case.
constexpr TextStyle kStyles[] = {
    {"Underline", false, false, true},
    {"Bold", true, false, false},
    {"Italic", false, true, false},
    {"Colour", true, false, false},
    {"None", false, false, false},
};

const TextStyle &styleNamed(const QString &name)
{
    for (const TextStyle &style : kStyles)
        if (name.compare(QLatin1String(style.name), Qt::CaseInsensitive) == 0)
            return style;
    return kStyles[std::size(kStyles) - 1]; // an unknown name is shown plain
}

// The help areas the pages lent, each under the code its page asks with.
struct LentArea {
    int code;
    QPointer<QWidget> area;
};

std::vector<LentArea> &lentAreas()
{
    static std::vector<LentArea> areas;
    return areas;
}

} // namespace

void lendHelpArea(int code, QWidget *helpArea)
{
    std::vector<LentArea> &areas = lentAreas();
    std::erase_if(areas, [](const LentArea &lent) { return lent.area.isNull(); });
    if (helpArea)
        areas.push_back({code, helpArea});
}

QColor callerHelpAreaColour(int code)
{
    // Only a page already on screen is read: the one that asked is showing,
    // and a closed page (hidden while its deletion is pending) must not lend
    // its colour. The newest page of a kind is asked first. Nothing here
    // creates or raises a page.
    const std::vector<LentArea> &areas = lentAreas();
    for (auto lent = areas.rbegin(); lent != areas.rend(); ++lent) {
        if (lent->code != code || lent->area.isNull() || !lent->area->window()->isVisible())
            continue;
        const QColor fill = fillColour(lent->area);
        if (fill.isValid())
            return fill;
    }
    return QColor();
}

HelpWindow::HelpWindow() : m_ui(std::make_unique<Ui::HelpWindowForm>())
{
    m_ui->setupUi(content());
    setUp({.title = QStringLiteral(" "),
           .width = kDesignWidth,
           .height = kDesignHeight,
           .kind = WindowKind::MovableModal,
           .resizable = true,
           .modal = true,
           .menuBar = false,
           .placeBelow = std::nullopt});
    content()->setMaximumSize(kLargestSide, kLargestSide);
    resize(kDesignWidth, kDesignHeight);

    setHeadingColour(kDesignColour);

    // Black on white; a selection is not shown while the window is in the background.
    QPalette field = m_ui->HelpField->palette();
    field.setColor(QPalette::Base, Qt::white);
    field.setColor(QPalette::Text, Qt::black);
    field.setColor(QPalette::Inactive, QPalette::Highlight, Qt::white);
    field.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    m_ui->HelpField->setPalette(field);

    for (QPushButton *button : {m_ui->BasicHelp, m_ui->ProjectButton, m_ui->CloseButton8})
        m_buttonsFromCorner.push_back({button, QPoint(kDesignWidth, kDesignHeight) - button->pos()});
    content()->installEventFilter(this);

    connect(m_ui->BasicHelp, &QPushButton::clicked, this, &HelpWindow::BasicHelp_Action);
    connect(m_ui->ProjectButton, &QPushButton::clicked, this, &HelpWindow::ProjectButton_Action);
    connect(m_ui->CloseButton8, &QPushButton::clicked, this, &HelpWindow::CloseButton8_Action);
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::Event_Open()
{
    placeWindow(this, 0);

    const int code = App().CallerWIndow;
    const QColor pageColour = callerHelpAreaColour(code);
    if (pageColour.isValid())
        setHeadingColour(pageColour);
    if (code == CallerFrontPage)
        m_ui->ProjectButton->setEnabled(false);

    if (App().CallerWIndow != CallerFrontPage) {
        m_ui->BasicHelp->click();
    } else {
        m_ui->HelpLabel->setText(QStringLiteral("How to use Help"));
        outRuns(help::helpOnHelp());
    }
    m_ui->HelpField->moveCursor(QTextCursor::Start);
}

void HelpWindow::BasicHelp_Action()
{
    m_ui->HelpField->clear();
    m_ui->ProjectButton->setEnabled(true);
    m_ui->HelpLabel->setText(QStringLiteral("Basic Help"));
    const help::HelpTopic topic = help::basicHelpTopic(App().CallerWIndow);
    if (!topic.offersTutorial)
        m_ui->ProjectButton->setEnabled(false);
    outRuns(topic.runs);
    m_ui->HelpField->moveCursor(QTextCursor::Start);
    m_ui->BasicHelp->setEnabled(false);
}

void HelpWindow::ProjectButton_Action()
{
    m_ui->HelpLabel->setText(QStringLiteral("Project"));
    m_ui->HelpField->clear();
    m_ui->BasicHelp->setEnabled(true);
    // The insertion point stays after the step's last run.
    outRuns(help::tutorialStep(App().CallerWIndow));
    m_ui->ProjectButton->setEnabled(false);
}

void HelpWindow::CloseButton8_Action()
{
    close();
}

void HelpWindow::Out(const QString &text, const QString &style)
{
    const TextStyle &chosen = styleNamed(style);
    QTextCharFormat format;
    format.setFontWeight(chosen.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(chosen.italic);
    format.setFontUnderline(chosen.underline);
    format.setForeground(Qt::black);

    QTextCursor cursor = m_ui->HelpField->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text, format);
    m_ui->HelpField->setTextCursor(cursor);
}

void HelpWindow::outRuns(help::HelpRuns runs)
{
    for (const help::HelpRun &run : runs)
        Out(help::runText(run), QString::fromUtf8(run.style));
}

QPushButton *HelpWindow::BasicHelp() const
{
    return m_ui->BasicHelp;
}

QPushButton *HelpWindow::ProjectButton() const
{
    return m_ui->ProjectButton;
}

QPushButton *HelpWindow::CloseButton8() const
{
    return m_ui->CloseButton8;
}

QTextEdit *HelpWindow::HelpField() const
{
    return m_ui->HelpField;
}

QLabel *HelpWindow::HelpLabel() const
{
    return m_ui->HelpLabel;
}

QColor HelpWindow::headingColour() const
{
    return m_ui->HelpLabel->palette().color(QPalette::WindowText);
}

void HelpWindow::setHeadingColour(const QColor &colour)
{
    QPalette heading = m_ui->HelpLabel->palette();
    heading.setColor(QPalette::WindowText, colour);
    m_ui->HelpLabel->setPalette(heading);
}

bool HelpWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == content() && event->type() == QEvent::Resize)
        keepButtonsAtBottomRight();
    return Window::eventFilter(watched, event);
}

// The three buttons keep their distance from the right and bottom edges; the
// heading and the text keep their design place and size.
void HelpWindow::keepButtonsAtBottomRight()
{
    const QPoint corner(content()->width(), content()->height());
    for (const auto &[button, fromCorner] : m_buttonsFromCorner)
        button->move(corner - fromCorner);
}

void showHelpWindow()
{
    HelpWindow::instance()->showInFront();
}

} // namespace velmora
