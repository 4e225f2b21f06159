#pragma once
// One drawing surface for printed pages and PDF files, in points from the
// page's top-left corner, with the settings the pages use: TextFont,
// TextSize, Bold, Italic, ForeColor. A character 13 in a string starts a new
// line; a wrap width breaks long lines at blanks, and a word wider than the
// width where it reaches the edge.

#include <QColor>
#include <QFont>
#include <QBuffer>
#include <QString>

#include <memory>

class QPainter;
class QPdfWriter;
class QPrinter;

namespace velmora {

class PageGraphics {
public:
    virtual ~PageGraphics();

    QString TextFont = QStringLiteral("Arial");
    double TextSize = 12;
    bool Bold = false;
    bool Italic = false;
    QColor ForeColor = Qt::black;
    double PenWidth = 1;

    double Width() const { return m_width; }

    // Draws text with its first baseline at y; wrapWidth 0 means no wrapping.
    // Returns the number of lines drawn. The drawing calls are virtual so a
    // test surface can record them.
    virtual int DrawString(const QString &text, double x, double y, double wrapWidth = 0);
    double StringWidth(const QString &text);
    double TextHeight();
    // The lines DrawString draws a text as, at the current font: broken at
    // character 13 and new lines and, within a wrap width above 0, as
    // FitLines breaks them, none cut.
    QStringList WrapLines(const QString &text, double wrapWidth);
    // The lines a text takes in a frame of that width at the current font: as
    // WrapLines, a word wider than the frame broken where it reaches the edge,
    // and at most maxLines, the last ending in an ellipsis when text was cut,
    // so no line runs out of the frame.
    QStringList FitLines(const QString &text, double width, int maxLines);
    virtual void DrawLine(double x1, double y1, double x2, double y2);
    virtual void DrawRect(double x, double y, double width, double height);
    virtual void FillRect(double x, double y, double width, double height);
    // Ends the page and starts the next; false when the surface cannot.
    virtual bool NextPage() { return false; }

protected:
    PageGraphics(double width, double height);
    void attach(QPainter *painter) { m_painter = painter; }
    QPainter *painter() const { return m_painter; }

private:
    QFont currentFont() const;
    void applyPen();

    QPainter *m_painter = nullptr;
    double m_width;
    double m_height;
};

// Pages sent to a printer the user chose in the print dialog.
class PrinterGraphics final : public PageGraphics {
public:
    explicit PrinterGraphics(QPrinter &printer);
    ~PrinterGraphics() override;
    bool isActive() const;
    bool NextPage() override;

private:
    QPrinter &m_printer;
    std::unique_ptr<QPainter> m_owned;
};

// The PDF drawing surface: pages of the given size in points, drawn into a
// PDF document held in memory until PDFDocumentWriter writes it out.
class PDFGraphics final : public PageGraphics {
public:
    PDFGraphics(double widthPoints, double heightPoints);
    ~PDFGraphics() override;
    bool NextPage() override;
    // Ends the drawing and gives the finished document.
    QByteArray finish();

private:
    QBuffer m_buffer;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_owned;
};

// Told how writing a PDF file goes. A file that cannot be made or written
// is no error of the document: the writer's caller says so, not the listener.
class PDFWriteEventListener {
public:
    virtual ~PDFWriteEventListener() = default;
    virtual void Progress(int percent) { Q_UNUSED(percent); }
    virtual void Error(const QString &message) { Q_UNUSED(message); }
    virtual void Completed(const QString &path) { Q_UNUSED(path); }
};

// Writes a PDFGraphics page to a file: first to a temporary file beside it,
// then renamed into place, so a failed write leaves no torn file behind.
class PDFDocumentWriter {
public:
    bool Write(PDFGraphics &graphics, const QString &path, PDFWriteEventListener *listener = nullptr);
    QString errorMessage() const { return m_error; }

private:
    QString m_error;
};

} // namespace velmora
