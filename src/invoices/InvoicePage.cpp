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

// An item cell: a text that fits is drawn as it is; a longer one is set
// smaller, on as many lines as the row holds, so it never runs into the
// row below it (the rows keep their fixed baselines).
void cell(PageGraphics &page, const QString &s, double x, double y, double wrap)
{
    page.TextFont = QStringLiteral("Arial");
    page.Bold = false;
    page.Italic = false;
    page.TextSize = kRowSize;
    const bool multiLine = s.contains('\r') || s.contains('\n');
    if (!multiLine && page.StringWidth(s) <= wrap) {
        page.DrawString(s, x, y, wrap);
        return;
    }
    // The next row's capitals start about 0.72 of the row's size above its baseline.
    const double bottom = y + kRowPitch - kRowSize * 0.72;
    for (double size = kRowSize; size >= 5; size -= 1) {
        page.TextSize = size;
        // A cell is one paragraph: its line breaks count as blanks.
        QStringList lines = page.WrapLines(QString(s).replace('\r', ' ').replace('\n', ' '), wrap);
        const double spacing = page.TextHeight();
        const double descent = size * 0.22;
        const int fit = qMax(1, int((bottom - descent - y) / spacing) + 1);
        if (lines.size() <= fit || size <= 5) {
            if (lines.size() > fit) {
                lines = lines.mid(0, fit);
                lines.last() += QStringLiteral("…");
            }
            for (int i = 0; i < lines.size(); ++i)
                page.DrawString(lines[i], x, y + i * spacing, 0);
            return;
        }
    }
}

} // namespace

void drawInvoicePage(PageGraphics &page, const InvoicePageTexts &t)
{
    text(page, t.headingName, 36, 45, 570, 18, true);
    text(page, t.headingAddress, 36, 75, 0, 10, true);
    text(page, t.headingPhone, 35, 117, 370, 10, false);
    text(page, t.billingCaption, 221, 190, 0, 10, true);
    text(page, t.studentAddress, 30, 225, 0, 10, false);
    text(page, t.billingAddress, 221, 225, 0, 10, false);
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

QString choosePdfPath(const QString &refId)
{
    // The dialog starts where the last PDF went, while that folder is there.
    const QString start = QFileInfo(lastPdfFolder()).isDir() ? lastPdfFolder() : ProgramFolder::path();
    QString path = Dialogs::current().saveFile("Student Invoice " + refId + ".pdf", start);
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
