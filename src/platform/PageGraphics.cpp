/*
 * Draws text, lines and boxes in points through a painter that the printer or PDF subclass
 * attaches, and writes a finished PDF to disk. The public font, colour and pen settings are read
 * anew at each call, so a caller sets them first and then measures or draws. Without an attached
 * painter, drawing does nothing while measuring still works. A PDF is gathered in memory page by
 * page; PDFDocumentWriter closes it through finish() and saves the bytes.
 */
#include "platform/PageGraphics.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>

namespace velmora {

PageGraphics::PageGraphics(double width, double height) : m_width(width), m_height(height) {}

PageGraphics::~PageGraphics() = default;

QFont PageGraphics::currentFont() const
{
    QFont font(TextFont);
    // A size of zero or less falls back to 12 points.
    font.setPointSizeF(TextSize > 0 ? TextSize : 12);
    font.setBold(Bold);
    font.setItalic(Italic);
    return font;
}

// Called before text and outlines alike, because ForeColor and PenWidth may have changed since the
// last drawing; the pen colours the text too.
void PageGraphics::applyPen()
{
    QPen pen(ForeColor);
    pen.setWidthF(PenWidth);
    m_painter->setPen(pen);
}

// y is the baseline of the first line, not its top. The line count returned lets the caller move
// on: with a line spacing of 14, three lines from y = 100 sit at 100, 114 and 128, and 3 comes
// back.
int PageGraphics::DrawString(const QString &text, double x, double y, double wrapWidth)
{
    if (!m_painter)
        return 0;
    const QFont font = currentFont();
    m_painter->setFont(font);
    applyPen();
    const QFontMetricsF metrics(font, m_painter->device());
    const QStringList lines = WrapLines(text, wrapWidth);
    double baseline = y;
    for (const QString &line : lines) {
        m_painter->drawText(QPointF(x, baseline), line);
        baseline += metrics.lineSpacing();
    }
    return int(lines.size());
}

QStringList PageGraphics::WrapLines(const QString &text, double wrapWidth)
{
    if (wrapWidth > 0)
        return FitLines(text, wrapWidth, 0);
    // Without a width only the text's own breaks count. The pair is replaced before the single
    // character 13, or each pair would leave an extra empty line.
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace('\r', '\n');
    return normal.split('\n');
}

// Fills each line with as many words as fit, paragraph by paragraph. An empty paragraph still
// gives an empty line; maxLines of 0 sets no limit.
QStringList PageGraphics::FitLines(const QString &text, double width, int maxLines)
{
    const QFontMetricsF metrics(currentFont(), m_painter ? m_painter->device() : nullptr);
    const auto fits = [&](QStringView line) { return metrics.horizontalAdvance(line.toString()) <= width; };
    // Past this many lines the rest is cut anyway: a long text is laid out no further.
    const auto enough = [&](const QStringList &lines) { return maxLines > 0 && lines.size() > maxLines; };
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace('\r', '\n');
    QStringList lines;
    for (const QString &paragraph : normal.split('\n')) {
        if (enough(lines))
            break;
        QString line;
        for (const QString &whole : paragraph.split(' ')) {
            if (enough(lines))
                break;
            const QString tried = line.isEmpty() ? whole : line + ' ' + whole;
            if (fits(tried)) {
                line = tried;
                continue;
            }
            if (!line.isEmpty())
                lines << line;
            // A word wider than the frame is broken where it reaches the edge:
            // the longest start that fits, found by doubling and then halving,
            // so a word of a million characters costs a few measures a line.
            QStringView word(whole);
            // For a ten-character word of which six fit, the cuts 1, 2 and 4 fit and 8 does not,
            // leaving the answer between 4 and 8. Halving tries 6, which fits, then 7, which does
            // not, so six characters are cut off. The other four fit and leave the loop.
            while (!word.isEmpty() && !enough(lines)) {
                qsizetype fitting = 0;
                qsizetype tooLong = -1;
                for (qsizetype tryCut = 1;; tryCut *= 2) {
                    const qsizetype cut = std::min(tryCut, word.size());
                    if (!fits(word.left(cut))) {
                        tooLong = cut;
                        break;
                    }
                    fitting = cut;
                    if (cut == word.size())
                        break;
                }
                if (tooLong < 0)
                    break; // what is left fits on the line
                while (tooLong - fitting > 1) {
                    const qsizetype middle = fitting + (tooLong - fitting) / 2;
                    (fits(word.left(middle)) ? fitting : tooLong) = middle;
                }
                // When not even one character fits, a cut of zero would never shorten the word and
                // the loop would not end.
                fitting = std::max<qsizetype>(fitting, 1); // at least one character a line
                lines << word.left(fitting).toString();
                word = word.mid(fitting);
            }
            // The remainder opens the next line, and the following words may join it.
            line = word.toString();
        }
        lines << line;
    }
    // Layout runs one line past the limit so that cut text can be told from text that just fits:
    // only the former gets the ellipsis. The last kept line loses characters until the ellipsis
    // fits, if need be all of them.
    if (maxLines > 0 && lines.size() > maxLines) {
        lines = lines.mid(0, maxLines);
        QString &last = lines.last();
        const QString more = QStringLiteral("\u2026");
        while (!last.isEmpty() && !fits(last + more))
            last.chop(1);
        last += more;
    }
    return lines;
}

double PageGraphics::StringWidth(const QString &text)
{
    const QFontMetricsF metrics(currentFont(), m_painter ? m_painter->device() : nullptr);
    return metrics.horizontalAdvance(text);
}

// The same step DrawString moves down per line, so this times its returned count is the height of
// the block.
double PageGraphics::TextHeight()
{
    const QFontMetricsF metrics(currentFont(), m_painter ? m_painter->device() : nullptr);
    return metrics.lineSpacing();
}

void PageGraphics::DrawLine(double x1, double y1, double x2, double y2)
{
    if (!m_painter)
        return;
    applyPen();
    m_painter->drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void PageGraphics::DrawRect(double x, double y, double width, double height)
{
    if (!m_painter)
        return;
    applyPen();
    // No brush, so only the outline is drawn and what lies beneath stays visible.
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawRect(QRectF(x, y, width, height));
}

void PageGraphics::FillRect(double x, double y, double width, double height)
{
    // Takes the colour directly, without the pen, so PenWidth does not widen the area.
    if (m_painter)
        m_painter->fillRect(QRectF(x, y, width, height), ForeColor);
}

// ---- printer ----

PrinterGraphics::PrinterGraphics(QPrinter &printer)
    : PageGraphics(printer.pageRect(QPrinter::Point).width(), printer.pageRect(QPrinter::Point).height()),
      m_printer(printer), m_owned(std::make_unique<QPainter>())
{
    // Drawing is in points whatever the printer's resolution: at 72 dots an
    // inch a point is one unit for the shapes and the fonts alike (a painter
    // scaled up to the printer's dots would grow the fonts a second time).
    printer.setResolution(72);
    // If the painter cannot begin, none is attached: drawing calls do nothing, and isActive()
    // tells the caller.
    if (m_owned->begin(&printer))
        attach(m_owned.get());
}

PrinterGraphics::~PrinterGraphics()
{
    // The printer is only referred to, so it must outlive this object; ending the painter here
    // finishes the job on it.
    if (m_owned->isActive())
        m_owned->end();
}

bool PrinterGraphics::isActive() const
{
    return m_owned->isActive();
}

bool PrinterGraphics::NextPage()
{
    return m_owned->isActive() && m_printer.newPage();
}

// ---- PDF ----

PDFGraphics::PDFGraphics(double widthPoints, double heightPoints)
    : PageGraphics(widthPoints, heightPoints), m_owned(std::make_unique<QPainter>())
{
    // The writer needs an open device, and the page size and margins must be set before the
    // painter begins, or the first page would not have them. Zero margins put the origin at the
    // corner of the sheet.
    m_buffer.open(QIODevice::WriteOnly);
    m_writer = std::make_unique<QPdfWriter>(&m_buffer);
    m_writer->setResolution(72); // one unit is one point
    m_writer->setPageSize(QPageSize(QSizeF(widthPoints, heightPoints), QPageSize::Point));
    m_writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    if (m_owned->begin(m_writer.get()))
        attach(m_owned.get());
}

PDFGraphics::~PDFGraphics()
{
    // Ended while the writer and its buffer still exist, in case finish() was not called.
    if (m_owned->isActive())
        m_owned->end();
}

bool PDFGraphics::NextPage()
{
    return m_owned->isActive() && m_writer->newPage();
}

// Ending the painter writes the closing part of the PDF into the buffer. Detaching it turns later
// drawing into nothing, and a second call returns the same bytes.
QByteArray PDFGraphics::finish()
{
    if (m_owned->isActive()) {
        m_owned->end();
        attach(nullptr);
    }
    return m_buffer.data();
}

// Closes the document, so nothing more can be drawn on the graphics afterwards, even when the file
// fails.
bool PDFDocumentWriter::Write(PDFGraphics &graphics, const QString &path, PDFWriteEventListener *listener)
{
    m_error.clear();
    if (listener)
        listener->Progress(0);
    const QByteArray document = graphics.finish();
    if (document.isEmpty()) {
        m_error = QStringLiteral("The PDF document could not be made.");
        if (listener)
            listener->Error(m_error);
        return false;
    }

    // The file is the caller's to report: the listener hears of the document only.
    auto failedFile = [&](const QFileDevice &file) {
        m_error = QStringLiteral("The PDF file could not be written: ") + file.errorString();
        return false;
    };
    // The bytes go to a temporary file that takes the place of the target at commit, so a failure
    // before that leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failedFile(file);
    // Written in steps so the listener can show the progress.
    const qsizetype step = qMax<qsizetype>(document.size() / 10, 4096);
    // 5,000 bytes go out as 4,096 and 904, reporting 81 and 100; 100,000 bytes go in ten steps of
    // 10,000.
    for (qsizetype at = 0; at < document.size(); at += step) {
        const qsizetype length = qMin(step, document.size() - at);
        if (file.write(document.constData() + at, length) != length)
            return failedFile(file);
        if (listener)
            listener->Progress(int((at + length) * 100 / document.size()));
    }
    // Progress has reached 100 by now, but the file is in place only after this; Completed
    // therefore waits for it.
    if (!file.commit())
        return failedFile(file);
    if (listener)
        listener->Completed(path);
    return true;
}

} // namespace velmora
