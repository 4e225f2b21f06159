// The page-graphics surface: the same drawing goes to a PDF file and to a printer.
#include "ProgramFixture.h"
#include "RecordingPageGraphics.h"

#include "platform/PageGraphics.h"

#include <QDir>
#include <QFile>
#include <QPrinter>

namespace velmora::test {
namespace {

class PageGraphicsTest : public ProgramTest {};

void drawSample(PageGraphics &g)
{
    g.TextFont = "Arial";
    g.TextSize = 14;
    g.Bold = true;
    g.DrawString("Velmora", 72, 72);
    g.Bold = false;
    g.TextSize = 11;
    g.DrawString(QString("First line\rSecond line"), 72, 110);
    g.DrawLine(72, 150, 300, 150);
    g.DrawRect(72, 160, 100, 40);
}

struct Listener : PDFWriteEventListener {
    QList<int> progress;
    QStringList errors;
    QString completed;
    void Progress(int percent) override { progress << percent; }
    void Error(const QString &message) override { errors << message; }
    void Completed(const QString &path) override { completed = path; }
};

TEST_F(PageGraphicsTest, PdfPageIsWrittenWithProgressAndIsAPdf)
{
    PDFGraphics pdf(612, 792);
    EXPECT_EQ(pdf.Width(), 612);
    drawSample(pdf);
    const QString path = folder() + "/page.pdf";
    Listener listener;
    PDFDocumentWriter writer;
    ASSERT_TRUE(writer.Write(pdf, path, &listener)) << writer.errorMessage().toStdString();
    EXPECT_EQ(listener.completed, path);
    EXPECT_TRUE(listener.errors.isEmpty());
    ASSERT_FALSE(listener.progress.isEmpty());
    EXPECT_EQ(listener.progress.first(), 0);
    EXPECT_EQ(listener.progress.last(), 100);

    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    const qsizetype box = bytes.indexOf("/MediaBox");
    ASSERT_GE(box, 0);
    // The page is the size asked for, in points.
    const QList<QByteArray> numbers = bytes.mid(box + 10, 60).split(']').first().split(' ');
    ASSERT_GE(numbers.size(), 4);
    EXPECT_DOUBLE_EQ(numbers[2].toDouble(), 612);
    EXPECT_DOUBLE_EQ(numbers[3].toDouble(), 792);
}

TEST_F(PageGraphicsTest, AFailedPdfWriteIsReportedAndLeavesNoFile)
{
    PDFGraphics pdf(612, 792);
    drawSample(pdf);
    const QString path = folder() + "/no-such-folder/page.pdf";
    Listener listener;
    PDFDocumentWriter writer;
    EXPECT_FALSE(writer.Write(pdf, path, &listener));
    // A file that cannot be made is the caller's to tell: the listener hears
    // of errors of the document only.
    EXPECT_TRUE(writer.errorMessage().startsWith("The PDF file could not be written")) << writer.errorMessage().toStdString();
    EXPECT_TRUE(listener.errors.isEmpty());
    EXPECT_TRUE(listener.completed.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(PageGraphicsTest, WrappingBreaksAtBlanksAndCharacter13)
{
    PDFGraphics pdf(612, 792);
    EXPECT_EQ(pdf.DrawString("one", 10, 20), 1);
    EXPECT_EQ(pdf.DrawString(QString("one\rtwo\rthree"), 10, 20), 3);
    const double word = pdf.StringWidth("word word");
    EXPECT_EQ(pdf.DrawString("word word word word", 10, 20, word + 1), 2);
    EXPECT_EQ(pdf.DrawString("word word word word", 10, 20, 0), 1);
}

TEST_F(PageGraphicsTest, PrinterBackendDrawsTheSamePage)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = folder() + "/printed.pdf";
    printer.setOutputFileName(path);
    {
        PrinterGraphics g(printer);
        ASSERT_TRUE(g.isActive());
        EXPECT_GT(g.Width(), 500);
        drawSample(g);
    }
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("%PDF-"));
}

TEST_F(PageGraphicsTest, TheRecordingSurfaceKeepsEveryCallWithItsSettings)
{
    RecordingPageGraphics page;
    drawSample(page);
    ASSERT_EQ(page.calls.size(), 4u);
    const auto *title = page.string("Velmora");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->x, 72);
    EXPECT_EQ(title->y, 72);
    EXPECT_EQ(title->size, 14);
    EXPECT_TRUE(title->bold);
    EXPECT_EQ(page.strings(), (QStringList{"Velmora", "First line\rSecond line"}));
    EXPECT_FALSE(page.calls[1].bold);
    EXPECT_EQ(page.calls[2].kind, RecordingPageGraphics::Kind::Line);
    EXPECT_EQ(page.calls[3].kind, RecordingPageGraphics::Kind::Rect);
    EXPECT_EQ(page.calls[3].height, 40);
    EXPECT_GT(page.StringWidth("Velmora"), 0);
}

TEST_F(PageGraphicsTest, APrinterOfAnyResolutionMeasuresTextInPoints)
{
    PDFGraphics pdf(612, 792);
    pdf.TextSize = 12;
    const double points = pdf.StringWidth("Velmora");
    ASSERT_GT(points, 0);
    for (int dpi : {72, 300, 1200}) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QDir(folder()).filePath(QStringLiteral("print%1.pdf").arg(dpi)));
        printer.setResolution(dpi);
        PrinterGraphics page(printer);
        ASSERT_TRUE(page.isActive()) << dpi;
        page.TextSize = 12;
        // The same text is as wide on paper, in points, whatever the printer's dots.
        EXPECT_NEAR(page.StringWidth("Velmora"), points, points * 0.05) << dpi;
    }
}

TEST_F(PageGraphicsTest, FittedLinesStayInsideTheirFrame)
{
    RecordingPageGraphics page;
    page.TextSize = 10;
    const double width = page.StringWidth("Lesson with Ann");
    // Broken at character 13, between words, and inside a word wider than the frame.
    const QStringList lines = page.FitLines(QString("Lesson with Ann\rSupercalifragilisticexpialidocious"), width, 0);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], "Lesson with Ann");
    EXPECT_EQ(lines.mid(1).join(""), "Supercalifragilisticexpialidocious");
    for (const QString &line : lines)
        EXPECT_LE(page.StringWidth(line), width) << line.toStdString();
    // Each piece of the broken word but the last is as long as the frame takes.
    const QString word = QStringLiteral("Supercalifragilisticexpialidocious");
    qsizetype next = 0;
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        next += lines[i].size();
        EXPECT_GT(page.StringWidth(lines[i] + word[next]), width) << lines[i].toStdString();
    }
    // A million characters without a blank, cut to three lines: the text's start,
    // each line inside the frame, the last ending in an ellipsis.
    const QString run = QString(1'000'000, QLatin1Char('w'));
    const QStringList three = page.FitLines(run, width, 3);
    ASSERT_EQ(three.size(), 3);
    EXPECT_TRUE(run.startsWith(three[0] + three[1]));
    EXPECT_TRUE(three[2].endsWith(QChar(0x2026)));
    for (const QString &line : three)
        EXPECT_LE(page.StringWidth(line), width);
    // Cut to two lines, the last ends in an ellipsis and still fits.
    const QStringList cut = page.FitLines("one two three four five six seven eight", width, 2);
    ASSERT_EQ(cut.size(), 2);
    EXPECT_TRUE(cut[1].endsWith(QChar(0x2026)));
    EXPECT_LE(page.StringWidth(cut[1]), width);
    // What DrawString draws: broken at character 13, no wrap without a width,
    // and within a width as the fitted lines are, uncut.
    EXPECT_EQ(page.WrapLines(QString("Lesson with Ann\rNext"), 0), (QStringList{"Lesson with Ann", "Next"}));
    EXPECT_EQ(page.WrapLines("Supercalifragilisticexpialidocious", 0), QStringList{"Supercalifragilisticexpialidocious"});
    EXPECT_EQ(page.WrapLines("Supercalifragilisticexpialidocious", width / 4),
              page.FitLines("Supercalifragilisticexpialidocious", width / 4, 0));
}

} // namespace
} // namespace velmora::test
