#pragma once
// The one invoice page, drawn the same on a printed sheet and on a PDF page:
// in points from the page's top-left corner, the y of a text its baseline.

#include <QString>

namespace velmora {

class PageGraphics;
class PDFWriteEventListener;

// The texts the page shows, as the form holds them.
struct InvoicePageTexts {
    QString headingName, headingAddress, headingPhone;
    QString billingCaption; // "Billing Address"
    QString studentAddress, billingAddress;
    QString clientId, refId, invoiceDate;
    QString description[4], quantity[4], unitPrice[4], subTotal[4];
    QString dateDue, total, paidDate;
    // "Paid" and the paid date are drawn only for a paid invoice.
    bool paid = false;
};

void drawInvoicePage(PageGraphics &page, const InvoicePageTexts &texts);

// Asks where the PDF of the invoice goes ("Student Invoice.pdf", whatever
// the invoice, in the folder the last one went to while it is there): the
// whole path, ending in ".pdf". Empty when the user chose none, or kept a
// file that the suffix would have replaced.
QString choosePdfPath();
// Writes the page as a one-page PDF file at that path and hands it to the
// system to show; what went wrong is said.
void writeInvoicePdf(const InvoicePageTexts &texts, const QString &path, PDFWriteEventListener *progress);

} // namespace velmora
