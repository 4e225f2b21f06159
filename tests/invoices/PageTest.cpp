// The invoice page on paper and in a PDF file, and the progress bar that
// follows the PDF writer.
#include "InvoiceFixture.h"

#include "RecordingPageGraphics.h"

#include "invoices/InvoicePage.h"
#include "invoices/SaveProgressIndicator.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTimer>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace velmora::test {
namespace {

using Call = RecordingPageGraphics::Call;

// Fixture for tests that look at the invoice page in two ways. Some hand drawInvoicePage a
// RecordingPageGraphics and check the recorded calls in points; others press the form's print and
// PDF buttons and read the written file back through the command-line tools pdftotext and pdfinfo,
// which have to be on the path.
class PageTest : public InvoiceTest {
protected:
    // Ann's invoice 200, typed and ready to print.
    NewInvoiceWindow *typedInvoice(const QString &paid = QString())
    {
        // The student and the heading go into the file before the form is opened, so that the form
        // finds them there.
        addAnn();
        file().exec("UPDATE HeadingDB SET Name = 'Jo Keys', Address = '9 Tune St', Phone = '555 0101';");
        NewInvoiceWindow *form = newInvoiceFromHub();
        typeOver(field("DescriptionField"), "Piano lessons");
        typeOver(field("QuantityField"), "4");
        typeAndLeave("UnitPriceField", "30");
        // Both dates are set directly, without typing or a focus move, so a test can put in a paid
        // date that is not valid.
        field("DateDueField")->setText("1-Feb-2010");
        field("Paydate")->setText(paid);
        return form;
    }

    static QString pdftotext(const QString &pdf)
    {
        QProcess run;
        // The final "-" sends the text to standard output instead of a file beside the PDF.
        run.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // Also false when the tool could not be started. The marker text then turns up in the
        // failure message of the caller's contains() check.
        if (!run.waitForFinished(30000))
            return QStringLiteral("<pdftotext did not finish>");
        return QString::fromUtf8(run.readAllStandardOutput());
    }
    // The left edge, in points, of the first word of the PDF that reads so.
    static double wordLeft(const QString &pdf, const QString &word)
    {
        QProcess run;
        // With -bbox the tool writes one word element per word, with its box in points.
        run.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        run.waitForFinished(30000);
        const QString html = QString::fromUtf8(run.readAllStandardOutput());
        // The whole word has to match: "Ref" is found in "Ref ID:" because the tool splits at the
        // space, but "Re" would not be. The word is escaped so that punctuation in it is taken
        // literally.
        const QRegularExpression found("<word xMin=\"([0-9.]+)\"[^>]*>" + QRegularExpression::escape(word) + "</word>");
        const auto match = found.match(html);
        // -1 for a word that is not there lies far from any expected place, so a comparison with
        // it fails.
        return match.hasMatch() ? match.captured(1).toDouble() : -1;
    }
    static int pdfPages(const QString &pdf)
    {
        QProcess run;
        run.start(QStringLiteral("pdfinfo"), {pdf});
        run.waitForFinished(30000);
        // Looks for a line such as "Pages:   1"; the six characters of the label are cut off and
        // the rest is trimmed before it is read as a number.
        for (const QString &line : QString::fromUtf8(run.readAllStandardOutput()).split('\n'))
            if (line.startsWith("Pages:"))
                return line.mid(6).trimmed().toInt();
        return -1;
    }
};

// Where and how a text was drawn: x, baseline, wrap width, size, bold.
struct Placed {
    // Also the key by which the recorded call is looked up, so it has to be the whole text as
    // drawn, carriage returns included.
    const char *text;
    double x, y, wrap, size;
    bool bold;
};

TEST_F(PageTest, ThePageHoldsEveryTextAtItsPlace)
{
    // A valid paid date is needed here, as "Paid", "Date Paid:" and the date itself are drawn only
    // with one.
    typedInvoice("3-Feb-2010");
    RecordingPageGraphics page;
    drawInvoicePage(page, NewInvoiceWindow::ifOpen()->pageTexts());
    // The item row stands at 315, and the 120 in it is the sub total the form worked out from 4
    // and 30. The order of the rows does not matter, since each is looked up by its text.
    const Placed expected[] = {
        {"Jo Keys", 36, 45, 570, 18, true},
        {"9 Tune St", 36, 75, 0, 10, true},
        {"555 0101", 35, 117, 370, 10, false},
        {"Billing Address", 221, 190, 0, 10, true},
        {"Ann Adams\r1 High St Kew\rMelbourne 3101", 30, 225, 185, 10, false},
        {"Bob Adams\r2 Low Rd  Hawthorn\rSydney\r2000", 221, 225, 170, 10, false},
        {"500", 490, 205, 0, 10, false},
        {"200", 490, 230, 0, 10, false},
        {"1-Jan-2010", 490, 255, 0, 10, false},
        {"Client ID:", 410, 205, 0, 10, false},
        {"Ref ID:", 410, 230, 0, 10, false},
        {"Invoice Date:", 410, 255, 0, 10, false},
        {"Description", 35, 292, 0, 10, false},
        {"Quantity", 250, 292, 0, 10, false},
        {"Unit Price", 350, 292, 0, 10, false},
        {"Sub Total", 450, 292, 0, 10, false},
        {"Piano lessons", 35, 315, 208, 10, false},
        {"4", 255, 315, 96, 10, false},
        {"30", 355, 315, 87, 10, false},
        {"120", 455, 315, 83, 10, false},
        {"Date Due:", 60, 400, 0, 10, false},
        {"1-Feb-2010", 120, 400, 0, 10, false},
        {"Total:", 400, 400, 0, 10, false},
        {"Pay Status:", 260, 430, 0, 10, false},
        {"3-Feb-2010", 450, 430, 0, 10, false},
        {"Date Paid:", 380, 430, 0, 10, false},
        {"Paid", 320, 430, 0, 10, false},
    };
    for (const Placed &p : expected) {
        const Call *call = page.string(p.text);
        // An assert rather than an expect, because the lines below dereference the call.
        ASSERT_NE(call, nullptr) << p.text;
        EXPECT_EQ(call->x, p.x) << p.text;
        EXPECT_EQ(call->y, p.y) << p.text;
        EXPECT_EQ(call->width, p.wrap) << p.text;
        EXPECT_EQ(call->size, p.size) << p.text;
        EXPECT_EQ(call->bold, p.bold) << p.text;
        EXPECT_EQ(call->font, "Arial") << p.text;
        EXPECT_FALSE(call->italic) << p.text;
        EXPECT_EQ(call->page, 0) << p.text;
    }
    // For a line, width and height hold its far end, not its extent: {395, 205, 395, 245} is the
    // upright rule at x 395 running from 205 down to 245.
    std::vector<std::array<double, 4>> lines;
    for (const Call &call : page.calls)
        if (call.kind == RecordingPageGraphics::Kind::Line)
            lines.push_back({call.x, call.y, call.width, call.height});
    // Compares the whole list, so an extra rule or a changed drawing order fails as well.
    EXPECT_EQ(lines, (std::vector<std::array<double, 4>>{
                         {395, 205, 395, 245}, {30, 300, 545, 300}, {30, 385, 545, 385}, {398, 407, 545, 407}}));
}

TEST_F(PageTest, PaidIsDrawnOnlyWithAValidPaidDate)
{
    // One date left empty and one with a month that does not exist; both have to give the same
    // page.
    for (const char *paid : {"", "3-Fob-2010"}) {
        typedInvoice(paid);
        RecordingPageGraphics page;
        drawInvoicePage(page, NewInvoiceWindow::ifOpen()->pageTexts());
        // The label at x 260 stays whatever the date; it is the only text allowed on the row at
        // 430, which the loop below checks.
        EXPECT_NE(page.string("Pay Status:"), nullptr);
        EXPECT_EQ(page.string("Paid"), nullptr) << paid;
        EXPECT_EQ(page.string("Date Paid:"), nullptr) << paid;
        // A paid date that failed its check is not printed either.
        for (const Call &call : page.calls)
            EXPECT_FALSE(call.kind == RecordingPageGraphics::Kind::String && call.y == 430 && call.x != 260)
                << call.text.toStdString() << " at " << call.x;
        // Collecting the texts and drawing them must not bring up the warning about the date.
        EXPECT_TRUE(dialogs.messages.isEmpty()) << paid;
        // typedInvoice() adds Ann again on the next pass, so her row has to go first.
        file().exec("DELETE FROM ClientDB;");
    }
}

TEST_F(PageTest, ALongDescriptionStaysInsideItsOwnLine)
{
    // Filled by hand, without a form or a database, so only the drawing is under test.
    InvoicePageTexts texts;
    // 132 characters, far more than one line of the 208 point column can take.
    texts.description[0] = QString("Weekly piano lessons for the whole of the first term, with theory ").repeated(2);
    texts.description[1] = "Book";
    RecordingPageGraphics page;
    drawInvoicePage(page, texts);
    double lowest = 0;
    for (const Call &call : page.calls) {
        // Keeps what is drawn in the description column from the first row's baseline, 315, to
        // just short of the second's, 336.
        if (call.kind != RecordingPageGraphics::Kind::String || call.x != 35 || call.y < 315 || call.y >= 336)
            continue;
        // Every line of it is at most the column wide and ends above the next row's letters.
        page.TextSize = call.size;
        // StringWidth measures with the surface's current size, hence the recorded size is put
        // back first; otherwise the size of the last text drawn would count.
        EXPECT_LE(page.StringWidth(call.text), 208) << call.text.toStdString();
        // Allows 0.22 of the size for the parts of letters below the baseline: a size 10 line at
        // 325 reaches down to 327.2.
        lowest = std::max(lowest, call.y + call.size * 0.22);
    }
    // Fails if the loop matched no text at all, as lowest would still be 0.
    EXPECT_GT(lowest, 315);
    // The next row's letters rise 7.2 above 336, so the limit is 328.8.
    EXPECT_LT(lowest, 336 - 10 * 0.72);
    ASSERT_NE(page.string("Book"), nullptr);
    // The second row keeps its place however long the first one is.
    EXPECT_EQ(page.string("Book")->y, 336);
}

// The lines a recorded text call put on the page, as the surface lays them out.
QStringList drawnLines(RecordingPageGraphics &page, const Call &call)
{
    // Wrapping depends on the font, so the call's size and weight are set on the surface first.
    // They stay set afterwards, and the callers rely on that when they measure the returned lines
    // with StringWidth.
    page.TextSize = call.size;
    page.Bold = call.bold;
    return page.WrapLines(call.text, call.width);
}

TEST_F(PageTest, AWordWiderThanItsColumnIsBrokenInsideIt)
{
    // Without a single space, so wrapping between words cannot make it fit.
    const QString word = QStringLiteral("Piano-lessons-autumn-term-2026/weekly(12x45min)");
    InvoicePageTexts texts;
    texts.description[0] = word;
    texts.quantity[0] = "12";
    // Put in the second row, so its column entry below starts at 336 instead of 315.
    texts.subTotal[1] = QString(40, QLatin1Char('9'));
    RecordingPageGraphics page;
    drawInvoicePage(page, texts);
    struct Column {
        double x, width, top;
        QString text;
    } columns[] = {{35, 208, 315, word}, {455, 87, 336, texts.subTotal[1]}};
    for (const Column &column : columns) {
        QString shown;
        // A row is 21 points high: for the first column this takes baselines from 315 up to, but
        // not including, 336.
        for (const Call &call : page.calls) {
            if (call.kind != RecordingPageGraphics::Kind::String || call.x != column.x || call.y < column.top
                || call.y >= column.top + 21)
                continue;
            for (const QString &line : drawnLines(page, call)) {
                EXPECT_LE(page.StringWidth(line), column.width) << line.toStdString();
                // The pieces are joined with nothing between them, so the result equals the
                // original only if no character was lost, repeated or added at a break.
                shown += line;
            }
        }
        EXPECT_EQ(shown, column.text);
    }
    // The surface's wrap width itself breaks such a word.
    page.TextSize = 10;
    // Asks the surface directly, with no page drawing in between, so a break made by
    // drawInvoicePage cannot hide a fault in WrapLines.
    const QStringList lines = page.WrapLines(word, 100);
    EXPECT_GT(lines.size(), 1);
    EXPECT_EQ(lines.join(""), word);
    for (const QString &line : lines)
        EXPECT_LE(page.StringWidth(line), 100) << line.toStdString();
}

TEST_F(PageTest, LongNamesAndAddressesWrapInsideTheirOwnColumnsAndLoseNothing)
{
    InvoicePageTexts texts;
    texts.billingCaption = "Billing Address";
    texts.refId = "200";
    // The address blocks part their lines with a carriage return, as the form's own texts do.
    const QString cr(QChar(13));
    texts.studentAddress = "Annabel-Louise Montgomery-Fitzwilliam" + cr + "Flat 12, The Old Granary Buildings, 1234 "
                           "Long Winding Road Kew East" + cr + "Melbourne 3101";
    texts.billingAddress = "Bartholomew Montgomery-Fitzwilliam" + cr + "Unit 7, Riverside Commercial Estate,  "
                           "Hawthorn" + cr + "Sydney" + cr + "2000";
    struct Block {
        // The right edge is where the next thing begins: the billing block at 221 for the
        // student's address, the upright rule at 395 for the billing address.
        double x, right;
        QString text;
    } blocks[] = {{30, 221, texts.studentAddress}, {221, 395, texts.billingAddress}};
    RecordingPageGraphics page;
    drawInvoicePage(page, texts);
    for (const Block &block : blocks) {
        QStringList shown;
        for (const Call &call : page.calls) {
            // From the first baseline of the blocks down to the baseline of the item heading, 292.
            if (call.kind != RecordingPageGraphics::Kind::String || call.x != block.x || call.y < 225 || call.y >= 292)
                continue;
            const QStringList lines = drawnLines(page, call);
            // One recorded call can cover several lines; line i lies i text heights below the
            // call's baseline. The lowest part of each has to end above 284.8, where the heading's
            // letters begin.
            for (int i = 0; i < lines.size(); ++i) {
                EXPECT_LT(call.x + page.StringWidth(lines[i]), block.right) << lines[i].toStdString();
                // Above the item heading's letters.
                EXPECT_LT(call.y + i * page.TextHeight() + call.size * 0.22, 292 - 10 * 0.72) << lines[i].toStdString();
                // Compared word by word, since wrapping may change where the spaces and line ends
                // fall but not the words or their order.
                shown << lines[i].split(' ', Qt::SkipEmptyParts);
            }
        }
        // Every word of the block is on the page.
        QStringList words;
        // Works on a copy, because replace() changes the string it is called on and block.text is
        // the text under test.
        for (const QString &line : QString(block.text).replace(cr, " ").split(' ', Qt::SkipEmptyParts))
            words << line;
        EXPECT_EQ(shown, words);
    }
}

TEST_F(PageTest, PrintAndPdfReachedWithoutAClickMoveThroughTheTotalFirst)
{
    NewInvoiceWindow *form = typedInvoice();
    dialogs.saveAnswers.enqueue(QDir(folder()).filePath("keys.pdf"));
    // The caret stays in a sub total, as a keyboard shortcut or an
    // accessibility client presses the button without moving it.
    typeOver(field("SubTotalField2"), "265");
    // Calls the handler itself, so no click takes the focus out of the sub total and the action
    // has to do that. The total becomes 120 + 265 = 385.
    form->PFDbttn_Action();
    settle();
    EXPECT_EQ(field("TotalField")->text(), "$385.00");
    const QString text = pdftotext(QDir(folder()).filePath("keys.pdf"));
    EXPECT_TRUE(text.contains("$385.00")) << text.toStdString();

    typeOver(field("SubTotalField3"), "15");
    // No printer answer is queued, so the dialog counts as cancelled; the total must still rise by
    // 15 to 400.
    form->PrintGrphbttn_Action();
    settle();
    EXPECT_EQ(field("TotalField")->text(), "$400.00");
    EXPECT_EQ(form->pageTexts().total, "$400.00");
}

TEST_F(PageTest, PrintingBringsTheTotalUpToDateAndDrawsTheSheet)
{
    typedInvoice();
    // Empties the total so that the $120.00 below can only come from the press.
    field("TotalField")->clear();
    const QString printed = QDir(folder()).filePath("printed.pdf");
    // A printer of high resolution: the page is still laid out in points.
    dialogs.printAnswers.enqueue([printed](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        printer.setResolution(1200);
    });
    // The queued answer stands in for the print dialog: it sets up the printer it is given to
    // write to a file.
    pressOn("PrintGrphbttn");
    EXPECT_EQ(dialogs.printDialogs, 1);
    EXPECT_EQ(field("TotalField")->text(), "$120.00");
    EXPECT_EQ(QApplication::focusWidget(), field("Paystatus"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    const QString text = pdftotext(printed);
    EXPECT_TRUE(text.contains("Piano lessons")) << text.toStdString();
    EXPECT_TRUE(text.contains("$120.00")) << text.toStdString();
    // "Ref ID:" stands 410 points from the printable area's left edge.
    const double left = wordLeft(printed, "Ref");
    // A printer with default settings supplies the margin. The page's x positions count from the
    // printable area, while pdftotext counts from the edge of the paper, so the margin is added to
    // 410.
    QPrinter plain;
    const double margin = plain.pageRect(QPrinter::Point).left();
    EXPECT_NEAR(left, 410 + margin, 2);

    // Cancelled: nothing printed, the total still worked out.
    field("TotalField")->setText("9");
    // The one queued answer was used by the first press, and an empty queue means Cancel. The
    // wrong total of 9 is still replaced.
    pressOn("PrintGrphbttn");
    EXPECT_EQ(dialogs.printDialogs, 2);
    EXPECT_EQ(field("TotalField")->text(), "$120.00");
    EXPECT_EQ(field("HeadingName")->styleSheet(), "color: #000000; background: #ffffff;");
}

TEST_F(PageTest, SaveAsPdfWritesOnePageTheViewerOpens)
{
    // A number no other text of the page holds.
    file().exec("INSERT INTO InvoiceDB (RefID) VALUES ('4316');");
    // The number after the highest in the file is taken, so this invoice is 4317.
    typedInvoice();
    // ".pdf" is added only when the chosen name lacks it, and the ending is recognised in upper,
    // lower or mixed case and left as typed.
    struct Case {
        const char *chosen;
        const char *written; // the file written and handed to the viewer
    } cases[] = {
        {"invoice for Ann", "invoice for Ann.pdf"},
        {"ann.pdf", "ann.pdf"},
        {"ann.PDF", "ann.PDF"},
        {"ann.Pdf", "ann.Pdf"},
    };
    for (const Case &c : cases) {
        // The list grows with each file opened, so it is emptied to hold just this pass's one.
        dialogs.openedAddresses.clear();
        const QString pdf = QDir(folder()).filePath(c.written);
        dialogs.saveAnswers.enqueue(QDir(folder()).filePath(c.chosen));
        pressOn("PFDbttn");
        EXPECT_EQ(dialogs.openedAddresses, QStringList{pdf}) << c.chosen;
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
        EXPECT_EQ(pdfPages(pdf), 1) << c.chosen;
        EXPECT_TRUE(fileBytes(pdf).startsWith("%PDF")) << c.chosen;
        // Where file names ignore case, the next name would be the same file and bring up the
        // question about replacing it.
        QFile::remove(pdf);
    }
    // The same name whatever the invoice.
    EXPECT_EQ(dialogs.savePrompts, QStringList(4, "Student Invoice.pdf"));
    dialogs.saveAnswers.enqueue(QDir(folder()).filePath("ann"));
    pressOn("PFDbttn");
    const QString text = pdftotext(QDir(folder()).filePath("ann.pdf"));
    EXPECT_TRUE(text.contains("4317")) << text.toStdString();
    EXPECT_TRUE(text.contains("Ann Adams")) << text.toStdString();
    EXPECT_TRUE(text.contains("$120.00")) << text.toStdString();
    auto *bar = on<SaveProgressIndicator>("allExamplesProgressIndicator");
    // After a finished save the bar stands full.
    EXPECT_EQ(bar->value(), bar->maximum());

    // Cancelled: no file, no viewer.
    dialogs.openedAddresses.clear();
    pressOn("PFDbttn");
    EXPECT_TRUE(dialogs.openedAddresses.isEmpty());
}

TEST_F(PageTest, TheSaveDialogStartsWhereTheLastPdfWentElseInTheProgramFolder)
{
    typedInvoice();
    const QString elsewhere = QDir(folder()).filePath("sent");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // Only the first press gets an answer; the two after it find the queue empty and so leave the
    // remembered folder as it was.
    dialogs.saveAnswers.enqueue(QDir(elsewhere).filePath("ann.pdf"));
    pressOn("PFDbttn");
    pressOn("PFDbttn"); // cancelled
    // With the remembered folder gone, the third dialog has to fall back to the program folder.
    ASSERT_TRUE(QDir(elsewhere).removeRecursively());
    pressOn("PFDbttn"); // cancelled
    EXPECT_EQ(dialogs.saveFolders.size(), 3);
    // Canonical paths make a folder reached through a symbolic link compare equal. The middle
    // entry is compared as plain text, since a folder that has been removed has no canonical path.
    EXPECT_EQ(QFileInfo(dialogs.saveFolders.value(0)).canonicalFilePath(), QFileInfo(folder()).canonicalFilePath());
    EXPECT_EQ(dialogs.saveFolders.value(1), elsewhere);
    EXPECT_EQ(QFileInfo(dialogs.saveFolders.value(2)).canonicalFilePath(), QFileInfo(folder()).canonicalFilePath());
}

// Runs look at the dialog the next press opens with the program's real
// dialogs, then cancels it; at the latest after a few seconds it is closed.
void withRealDialog(RecordingDialogs &recording, const std::function<void(QDialog *)> &look,
                    const std::function<void()> &press)
{
    // The press does not return while its dialog is open, so a timer running in the dialog's own
    // event loop has to do the looking.
    QTimer poll;
    int tries = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // With a look every 50 ms, the hundredth without a dialog, after about five seconds, ends
        // the polling.
        if (!dialog && ++tries < 100)
            return;
        // Stopped before the look, so that events handled meanwhile cannot start a second one.
        poll.stop();
        if (dialog) {
            look(dialog);
            dialog->reject();
        }
    });
    poll.start(50);
    // The real dialogs are in place only for the length of the press; the recording ones have to
    // be put back afterwards, as later checks read from them.
    Dialogs::install(nullptr);
    press();
    Dialogs::install(&recording);
}

TEST_F(PageTest, TheSaveDialogOffersPdfFilesFirstAndThePrintDialogFilesInTheProgramFolder)
{
    typedInvoice();
    QStringList filters;
    QString directory;
    withRealDialog(
        dialogs,
        [&](QDialog *dialog) {
            // If something other than a file dialog comes up, both values stay empty and the
            // checks below fail.
            if (auto *files = qobject_cast<QFileDialog *>(dialog)) {
                filters = files->nameFilters();
                directory = files->directory().absolutePath();
            }
        },
        [] { pressOn("PFDbttn"); });
    EXPECT_EQ(filters, (QStringList{"PDF Files (*.pdf)", "All Files (*)"}));
    EXPECT_EQ(QFileInfo(directory).canonicalFilePath(), QFileInfo(folder()).canonicalFilePath());

    QString proposed;
    withRealDialog(
        dialogs,
        [&](QDialog *dialog) {
            // Finds the field by the object name it has inside Qt's print dialog; without such a
            // field the proposed name stays empty.
            if (auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
                proposed = file->text();
        },
        [] { pressOn("PrintGrphbttn"); });
    EXPECT_EQ(proposed, QDir(folder()).filePath("print.pdf"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PageTest, APdfNoViewerOpensIsSaidToBeWhereItWasWritten)
{
    typedInvoice();
    // Makes the recording dialogs answer that no program could show the document.
    dialogs.documentsOpen = false;
    const QString pdf = QDir(folder()).filePath("ann.pdf");
    dialogs.saveAnswers.enqueue(pdf);
    pressOn("PFDbttn");
    // The file is kept although nothing could show it.
    EXPECT_TRUE(fileBytes(pdf).startsWith("%PDF"));
    EXPECT_EQ(dialogs.messages,
              QStringList{"The PDF was written to " + pdf + ", but no program could be found to show it."});
}

TEST_F(PageTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo)
{
    typedInvoice();
    // Chosen without its ending: the question has to be about "ann.pdf", the name that will be
    // written, not about "ann", which does not exist.
    const QString chosen = QDir(folder()).filePath("ann");
    QFile old(chosen + ".pdf");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    dialogs.saveAnswers.enqueue(chosen);
    answers.enqueue(Answer::No);
    pressOn("PFDbttn");
    EXPECT_EQ(questions, QStringList{"A file named \"ann.pdf\" already exists. Replace it?"});
    // After "No" the old bytes are untouched and, as the next line checks, nothing is handed to
    // the viewer.
    EXPECT_EQ(fileBytes(chosen + ".pdf"), "old");
    EXPECT_TRUE(dialogs.openedAddresses.isEmpty());

    dialogs.saveAnswers.enqueue(chosen);
    answers.enqueue(Answer::Yes);
    pressOn("PFDbttn");
    EXPECT_TRUE(fileBytes(chosen + ".pdf").startsWith("%PDF"));
    EXPECT_EQ(dialogs.openedAddresses, QStringList{chosen + ".pdf"});
}

TEST_F(PageTest, AFileThatCannotBeWrittenIsToldOnceByTheFormAndLeavesNoFile)
{
    typedInvoice();
    // The writer does not create folders, so a path into a missing one makes the save fail.
    const QString missing = QDir(folder()).filePath("no such folder/invoice.pdf");
    dialogs.saveAnswers.enqueue(missing);
    pressOn("PFDbttn");
    // Exactly one message. The progress bar can show an error by itself too, as the next test has
    // it do, and the user must not be told twice.
    EXPECT_EQ(dialogs.messages, QStringList{"An error occurred while saving the PDF\r\rCould not save the PDF to the "
                                            "file at " + missing + "."});
    EXPECT_TRUE(dialogs.openedAddresses.isEmpty());
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(PageTest, TheProgressBarFollowsTheWriterWithinItsRange)
{
    // Stands alone, without a form or a writer, and is fed the fractions directly.
    SaveProgressIndicator bar;
    struct Case {
        double fraction;
        int maximum;
        int value;
    } cases[] = {{0, 100, 0}, {0.5, 100, 50}, {1, 100, 100}, {0.5, 40, 20}, {1.5, 100, 100}, {-0.2, 100, 0}};
    // The value is the fraction of the maximum, held between 0 and the maximum: 0.5 of 40 gives
    // 20, 1.5 of 100 stays at 100 and -0.2 gives 0.
    for (const Case &c : cases) {
        bar.setMaximum(c.maximum);
        EXPECT_FALSE(bar.UpdateProgress(c.fraction));
        EXPECT_EQ(bar.value(), c.value) << c.fraction;
    }
    bar.setMaximum(100);
    bar.UpdateProgress(0.3);
    bar.ErrorOccurred("disk full");
    EXPECT_EQ(dialogs.messages, QStringList{"disk full"});
    // An error shows its text but leaves the bar where the last progress, 0.3 of 100, had put it.
    EXPECT_EQ(bar.value(), 30);
}

} // namespace
} // namespace velmora::test
