/*
 * Copies a text document into a string with one character format per position, checks styled runs
 * against that copy, and opens the windows the help tests need. A test calls openHelp, builds a
 * ShownText from the field's document and hands it to expectRunAt, which asks lookAt about the
 * characters. The copy does not follow the document, so it has to be built again after a button
 * changes the text.
 */
#include "HelpTestSupport.h"

#include "shell/App.h"

#include <QAbstractButton>
#include <QFrame>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "platform/Controls.h"

namespace velmora::test {

ShownText::ShownText(const QTextDocument *document) : text(document->toPlainText())
{
    // Paragraph breaks belong to no fragment and keep a default format here, which is why
    // expectRunAt skips the look of "\n".
    formats.resize(text.size());
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            for (int i = 0; i < fragment.length(); ++i)
                formats.at(fragment.position() + i) = fragment.charFormat();
        }
}

Look ShownText::lookAt(int position) const
{
    const QTextCharFormat &format = formats.at(position);
    EXPECT_EQ(format.foreground().color(), QColor(Qt::black)) << "at " << position;
    EXPECT_FALSE(format.hasProperty(QTextFormat::FontFamilies)) << "at " << position;
    EXPECT_FALSE(format.hasProperty(QTextFormat::FontPointSize)) << "at " << position;
    const bool bold = format.fontWeight() >= QFont::Bold;
    const int kinds = int(bold) + int(format.fontItalic()) + int(format.fontUnderline());
    // Bold with italic would count 2 and fail, as Look can name only one style.
    EXPECT_LE(kinds, 1) << "a run carries one style, at " << position;
    if (bold)
        return Look::Bold;
    if (format.fontItalic())
        return Look::Italic;
    if (format.fontUnderline())
        return Look::Underline;
    return Look::Plain;
}

void expectRunAt(const ShownText &shown, int position, const StyledRun &run, const char *where)
{
    ASSERT_GE(position, 0) << where << ": not found: " << run.text.toStdString();
    ASSERT_EQ(shown.text.mid(position, run.text.size()), run.text) << where;
    for (int i = position; i < position + run.text.size(); ++i)
        if (shown.text.at(i) != u'\n') {
            EXPECT_EQ(shown.lookAt(i), run.look) << where << ": " << run.text.toStdString() << " at " << i;
        }
}

HelpWindow *HelpTest::openHelp(int code)
{
    App().CallerWIndow = code;
    showHelpWindow();
    settle();
    HelpWindow *help = HelpWindow::ifOpen();
    // ASSERT_NE cannot be used in a function that returns a value, so callers must check for null
    // themselves.
    EXPECT_NE(help, nullptr);
    return help;
}

QWidget *HelpTest::openStandInPage(int code, const QColor &fill)
{
    auto *page = new QWidget;
    // The page deletes itself and its help area when closed; the returned pointer must not be used
    // after that.
    page->setAttribute(Qt::WA_DeleteOnClose);
    page->resize(300, 200);
    auto *area = new QFrame(page);
    area->setObjectName(QStringLiteral("HelpRectangle"));
    area->setGeometry(240, 0, 50, 40);
    setFillColour(area, fill);
    lendHelpArea(code, area);
    page->show();
    return page;
}

void HelpTest::press(QAbstractButton *button)
{
    // Without the kit qualifier this would call itself.
    kit::press(button);
}

} // namespace velmora::test
