// Printing the page shown: the heading, the long date, the "Name:" line and
// the sixteen framed boxes with their hour labels, each text inside its frame.
#include "DiaryFixture.h"

#include "RecordingPageGraphics.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>

namespace velmora::test {
namespace {

// Each test gets its own diary from DiaryTest. printPage draws into a RecordingPageGraphics, so
// places, fonts and widths are checked from the recorded calls and not from a rendered page.
class PrintTest : public DiaryTest {};

using Kind = RecordingPageGraphics::Kind;

TEST_F(PrintTest, ThePagePrintsItsTextsAtTheirPlaces)
{
    openDiary();
    // 1,999 characters, far more than an 80 high frame can hold, so the 9 pm box has to be cut
    // short.
    const QString longText = QString("word ").repeated(400).trimmed();
    typeInto("SixAMField", "Ann Adams");
    QTest::keyClick(box("SixAMField"), Qt::Key_Return);
    QTest::keyClicks(box("SixAMField"), "Grade 3");
    box("TwelveAMField")->setPlainText("Lunch");
    box("ninePMField")->setPlainText(longText);
    box("MemosField")->setPlainText("Memo never printed");
    // Taken after the last edit, so the comparison at the end sees only what printPage does to the
    // flag.
    const bool changed = diary()->TextChanged;

    RecordingPageGraphics page;
    diary()->printPage(page);

    const auto *title = page.string("Diary and Schedular");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(QPointF(title->x, title->y), QPointF(200, 20));
    EXPECT_EQ(title->font, "Helvetica");
    EXPECT_TRUE(title->bold && title->italic);
    EXPECT_EQ(title->size, 20);
    // Built with the default locale, as the expected heading depends on the machine's settings.
    const auto *date = page.string(QLocale().toString(QDate(2010, 1, 1), QLocale::LongFormat));
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(QPointF(date->x, date->y), QPointF(30, 20));
    EXPECT_EQ(date->font, "Times");
    const auto *name = page.string("Name:");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(QPointF(name->x, name->y), QPointF(440, 20));

    // The hour labels: the left column at x 10, the right at 505, 45 below each frame's top.
    const QStringList hours = {"6:00AM", "7:00AM", "8:00AM", "9:00AM", "10:00AM", "11:00AM", "12:00PM", "1:00PM",
                               "2:00PM", "3:00PM", "4:00PM", "5:00PM", "6:00PM", "7:00PM", "8:00PM", "9:00PM"};
    for (int i = 0; i < 16; ++i) {
        const auto *label = page.string(hours[i]);
        ASSERT_NE(label, nullptr) << hours[i].toStdString();
        // Labels run down the left column for i 0 to 7 and down the right for 8 to 15: i = 8 gives
        // (505, 85) and i = 15 gives (505, 750).
        EXPECT_EQ(QPointF(label->x, label->y), QPointF(i < 8 ? 10 : 505, 95 * (i % 8) + 85)) << hours[i].toStdString();
        EXPECT_EQ(label->size, 9);
        EXPECT_FALSE(label->bold);
    }
    // TwelveAMField is the noon box despite its name: its label is 12:00PM, and "Lunch" lands in
    // row 6, whose frame starts at 95 * 6 + 40 = 610.
    EXPECT_EQ(page.string("12:00AM"), nullptr);

    // Sixteen frames, 220 by 80.
    std::vector<QRectF> frames;
    // Kept in drawing order, which the indexes below rely on: each row draws its left frame, then
    // its right one, so frames[15] is the 9 pm frame at (280, 705).
    for (const auto &call : page.calls)
        if (call.kind == Kind::Rect)
            frames.emplace_back(call.x, call.y, call.width, call.height);
    ASSERT_EQ(frames.size(), 16u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(frames[2 * i], QRectF(50, 95 * i + 40, 220, 80));
        EXPECT_EQ(frames[2 * i + 1], QRectF(280, 95 * i + 40, 220, 80));
    }

    // The 6 am box on two lines, its first baseline 10 below the frame's top.
    const auto *ann = page.string("Ann Adams");
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(QPointF(ann->x, ann->y), QPointF(55, 50));
    const auto *grade = page.string("Grade 3");
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->x, 55);
    // Only "below the first line" is required, since the line spacing is left to the printing
    // code.
    EXPECT_GT(grade->y, 50);
    const auto *lunch = page.string("Lunch");
    ASSERT_NE(lunch, nullptr);
    EXPECT_EQ(QPointF(lunch->x, lunch->y), QPointF(55, 620));

    // Every text of a box stays inside its frame: the long 9 pm text is cut short.
    for (const auto &call : page.calls) {
        // The hour labels share size 9 with the box texts but stand outside the frames, so they
        // are skipped by their text.
        if (call.kind != Kind::String || call.size != 9 || hours.contains(call.text))
            continue;
        // Works the frame back from the baseline: y = 620 gives floor(580 / 95) = 6, so the top is
        // 610.
        const QRectF frame(call.x < 280 ? 50 : 280, 95 * std::floor((call.y - 40) / 95) + 40, 220, 80);
        // A baseline alone does not show that the letters fit, so 0.8 of the size is allowed above
        // it and 0.3 below: 7.2 and 2.7 at size 9.
        EXPECT_GE(call.y - call.size * 0.8, frame.top()) << call.text.toStdString();
        EXPECT_LE(call.y + call.size * 0.3, frame.bottom()) << call.text.toStdString();
        // 210 is the frame's 220 less 5 on either side.
        EXPECT_LE(page.StringWidth(call.text), 210) << call.text.toStdString();
    }
    // Counts lines in the 9 pm frame alone: 285 is the right column's text edge and 715 the first
    // baseline of its last row. Five or more show that the text fills the frame before it is cut.
    int nineLines = 0;
    for (const auto &call : page.calls)
        nineLines += call.kind == Kind::String && call.x == 285 && call.y >= 715;
    EXPECT_GE(nineLines, 5);
    EXPECT_EQ(page.string("Memo never printed"), nullptr);
    EXPECT_EQ(diary()->TextChanged, changed); // printing changes nothing
    EXPECT_EQ(pageCount(), 0);
}

TEST_F(PrintTest, ThePrintButtonPrintsThroughThePrintDialogAndACancelPrintsNothing)
{
    openDiary();
    pressOnDiary("PrintPageButton"); // cancelled
    EXPECT_EQ(dialogs.printDialogs, 1);
    const QString pdf = folder() + "/page.pdf";
    // The queued answer stands for an accepted dialog and sends the output to a file, so no real
    // printer is needed. The first press had no answer queued and so counted as a cancel.
    dialogs.printAnswers.enqueue([pdf](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    });
    pressOnDiary("PrintPageButton");
    EXPECT_EQ(dialogs.printDialogs, 2);
    // A missing file also has size 0, so this proves both that the file exists and that something
    // was written.
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PrintTest, ABoxWithALongTextWithoutABlankPrintsItsFirstLinesAtOnce)
{
    openDiary();
    box("TenAMField")->setPlainText(QString(200000, 'x'));
    RecordingPageGraphics page;
    QElapsedTimer printing;
    printing.start();
    diary()->printPage(page);
    EXPECT_LT(printing.elapsed(), 5000);
    // The 10 am frame's lines, broken at its edge, the last one cut short.
    QStringList lines;
    // 10 am is row 4, with its frame from 420 to 500. Its hour label lies in that range too, at y
    // 465, and is kept out by x == 55.
    for (const auto &call : page.calls)
        if (call.kind == Kind::String && call.x == 55 && call.y > 420 && call.y < 500)
            lines << call.text;
    ASSERT_GE(lines.size(), 5);
    for (const QString &line : lines) {
        EXPECT_LE(page.StringWidth(line), 210);
        // Without blanks a line can only break at the edge, so each one, the cut last line
        // included, must nearly fill the 210 available.
        EXPECT_GT(page.StringWidth(line), 190);
    }
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026)));
}

} // namespace
} // namespace velmora::test
