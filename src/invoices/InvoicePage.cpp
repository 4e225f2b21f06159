#include "invoices/InvoicePage.h"

#include "platform/Dialogs.h"
#include "platform/PageGraphics.h"
#include "platform/ProgramFolder.h"

#include <QFileInfo>

namespace velmora {

namespace {

constexpr int kRowBaselines[4] = {315, 336, 357, 378};
constexpr int kRowPitch = 21;
constexpr double kRowSize = 10;

void text(PageGraphics &page, const QString &s, double x, double y, double wrap, double size, bool bold)
{
    page.TextFont = QStringLiteral("Arial");
    page.TextSize = size;
    page.Bold = bold;
    page.Italic = false;
    page.DrawString(s, x, y, wrap);
}

// A text set in a column: as it is where it fits; else smaller, on as many
// lines as reach down to `bottom` (the top of what lies below). Each line
// stays inside the column, a word wider than it broken where it reaches the
// edge.
struct Fit {
    // A cell is one paragraph: its line breaks count as blanks.
    bool oneParagraph;
    // The smallest size it is set in.
    double smallest;
    // At the smallest size, what does not reach down to `bottom` is cut
    // (the cells: the next row's baseline is fixed), or drawn all the same.
    bool cut;
};

void fitted(PageGraphics &page, const QString &s, double x, double y, double width, double bottom, const Fit &fit)
{
    page.TextFont = QStringLiteral("Arial");
    page.Bold = false;
    page.Italic = false;
    const QString laidOut = fit.oneParagraph ? QString(s).replace('\r', ' ').replace('\n', ' ') : s;
    for (double size = kRowSize; size >= fit.smallest; size -= 1) {
        page.TextSize = size;
        QStringList lines = page.WrapLines(laidOut, width);
        const double spacing = page.TextHeight();
        const double descent = size * 0.22;
        const int room = qMax(1, int((bottom - descent - y) / spacing) + 1);
        if (lines.size() > room && size - 1 >= fit.smallest)
            continue;
        // As it is: the surface wraps it in the column itself.
        if (size == kRowSize && lines.size() <= room && (!fit.oneParagraph || lines.size() == 1)) {
            page.DrawString(laidOut, x, y, width);
            return;
        }
        if (fit.cut && lines.size() > room) {
            lines = lines.mid(0, room);
            lines.last() += QStringLiteral("…");
        }
        for (int i = 0; i < lines.size(); ++i)
            page.DrawString(lines[i], x, y + i * spacing, 0);
        return;
    }
}

constexpr Fit kCell{.oneParagraph = true, .smallest = 5, .cut = true};
constexpr Fit kBlock{.oneParagraph = false, .smallest = 6, .cut = false};

// An item cell: it never runs into the row below it (the rows keep their
// fixed baselines); the next row's capitals start about 0.72 of the row's
// size above its baseline.
void cell(PageGraphics &page, const QString &s, double x, double y, double wrap)
{
    fitted(page, s, x, y, wrap, y + kRowPitch - kRowSize * 0.72, kCell);
}

// The student's and the billing name and address: each in its own column,
// above the item heading, and nothing of it left out.
constexpr double kBlocksBottom = 292 - kRowSize * 0.72;

} // namespace

void drawInvoicePage(PageGraphics &page, const InvoicePageTexts &t)
{
    text(page, t.headingName, 36, 45, 570, 18, true);
    text(page, t.headingAddress, 36, 75, 0, 10, true);
    text(page, t.headingPhone, 35, 117, 370, 10, false);
    text(page, t.billingCaption, 221, 190, 0, 10, true);
    // The billing block ends before the rule beside the numbers.
    fitted(page, t.studentAddress, 30, 225, 185, kBlocksBottom, kBlock);
    fitted(page, t.billingAddress, 221, 225, 170, kBlocksBottom, kBlock);
    text(page, t.clientId, 490, 205, 0, 10, false);
    text(page, t.refId, 490, 230, 0, 10, false);
    text(page, t.invoiceDate, 490, 255, 0, 10, false);
    page.DrawLine(395, 205, 395, 245);
    text(page, QStringLiteral("Client ID:"), 410, 205, 0, 10, false);
    text(page, QStringLiteral("Ref ID:"), 410, 230, 0, 10, false);
    text(page, QStringLiteral("Invoice Date:"), 410, 255, 0, 10, false);
    text(page, QStringLiteral("Description"), 35, 292, 0, 10, false);
    text(page, QStringLiteral("Quantity"), 250, 292, 0, 10, false);
    text(page, QStringLiteral("Unit Price"), 350, 292, 0, 10, false);
    text(page, QStringLiteral("Sub Total"), 450, 292, 0, 10, false);
    page.DrawLine(30, 300, 545, 300);
    page.DrawLine(30, 385, 545, 385);
    for (int i = 0; i < 4; ++i)
        cell(page, t.description[i], 35, kRowBaselines[i], 208);
    for (int i = 0; i < 4; ++i)
        cell(page, t.quantity[i], 255, kRowBaselines[i], 96);
    for (int i = 0; i < 4; ++i)
        cell(page, t.unitPrice[i], 355, kRowBaselines[i], 87);
    for (int i = 0; i < 4; ++i)
        cell(page, t.subTotal[i], 455, kRowBaselines[i], i == 0 ? 83 : 87);
    text(page, QStringLiteral("Date Due:"), 60, 400, 0, 10, false);
    text(page, t.dateDue, 120, 400, 0, 10, false);
    text(page, QStringLiteral("Total:"), 400, 400, 0, 10, false);
    text(page, t.total, 455, 400, 0, 10, false);
    page.DrawLine(398, 407, 545, 407);
    text(page, QStringLiteral("Pay Status:"), 260, 430, 0, 10, false);
    // A paid date that is no date is not printed, nor "Paid" with it.
    if (t.paid && !t.paidDate.isEmpty()) {
        text(page, t.paidDate, 450, 430, 0, 10, false);
        text(page, QStringLiteral("Date Paid:"), 380, 430, 0, 10, false);
        text(page, QStringLiteral("Paid"), 320, 430, 0, 10, false);
    }
}

namespace {

// The folder the last PDF was written to, for as long as the program runs.
QString &lastPdfFolder()
{
    static QString folder;
    return folder;
}

} // namespace

QString choosePdfPath()
{
    // The dialog starts where the last PDF went, while that folder is there.
    const QString start = QFileInfo(lastPdfFolder()).isDir() ? lastPdfFolder() : ProgramFolder::path();
    QString path = Dialogs::current().saveFile(QStringLiteral("Student Invoice.pdf"), start);
    if (path.isEmpty())
        return QString();
    // The viewer is handed a file that says it is a PDF.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        path += QStringLiteral(".pdf");
        if (QFileInfo::exists(path)
            && Dialogs::current().ask("A file named \"" + QFileInfo(path).fileName() + "\" already exists. Replace it?", false)
                   != Answer::Yes)
            return QString();
    }
    return QFileInfo(path).absoluteFilePath();
}

void writeInvoicePdf(const InvoicePageTexts &texts, const QString &path, PDFWriteEventListener *progress)
{
    PDFGraphics page(612, 792);
    drawInvoicePage(page, texts);
    PDFDocumentWriter writer;
    if (writer.Write(page, path, progress)) {
        lastPdfFolder() = QFileInfo(path).absolutePath();
        if (!Dialogs::current().openDocument(path))
            Dialogs::current().message("The PDF was written to " + path + ", but no program could be found to show it.");
    } else {
        Dialogs::current().message("An error occurred while saving the PDF" + QString(2, QChar(13))
                                   + "Could not save the PDF to the file at " + path + ".");
    }
}

} // namespace velmora
