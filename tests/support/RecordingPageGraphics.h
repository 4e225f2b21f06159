#pragma once
// A page-graphics surface that records every drawing call with the settings
// it was made with, so a test can check a printed page's texts and places
// without a printer. Text widths and heights are measured as on a real page.

#include "platform/PageGraphics.h"

#include <QImage>
#include <QPainter>

#include <memory>
#include <vector>

namespace velmora::test {

class RecordingPageGraphics final : public PageGraphics {
public:
    enum class Kind { String, Line, Rect, Fill };
    struct Call {
        Kind kind;
        QString text; // the string drawn; empty for the shapes
        double x, y, width, height; // a string: x, baseline y, wrap width; a line: x1, y1, x2, y2
        QString font;
        double size;
        bool bold, italic;
        int page;
    };
    std::vector<Call> calls;

    // A US Letter page in points unless told otherwise.
    explicit RecordingPageGraphics(double width = 612, double height = 792)
        : PageGraphics(width, height), m_image(1, 1, QImage::Format_ARGB32), m_painter(&m_image)
    {
        attach(&m_painter);
    }
    ~RecordingPageGraphics() override { attach(nullptr); }

    int DrawString(const QString &text, double x, double y, double wrapWidth = 0) override
    {
        record(Kind::String, text, x, y, wrapWidth, 0);
        return PageGraphics::DrawString(text, x, y, wrapWidth);
    }
    void DrawLine(double x1, double y1, double x2, double y2) override { record(Kind::Line, {}, x1, y1, x2, y2); }
    void DrawRect(double x, double y, double width, double height) override
    {
        record(Kind::Rect, {}, x, y, width, height);
    }
    void FillRect(double x, double y, double width, double height) override
    {
        record(Kind::Fill, {}, x, y, width, height);
    }
    bool NextPage() override
    {
        ++m_page;
        return true;
    }

    // The strings drawn, in order.
    QStringList strings() const
    {
        QStringList out;
        for (const Call &call : calls)
            if (call.kind == Kind::String)
                out << call.text;
        return out;
    }
    // The first string call with exactly that text, or nullptr.
    const Call *string(const QString &text) const
    {
        for (const Call &call : calls)
            if (call.kind == Kind::String && call.text == text)
                return &call;
        return nullptr;
    }

private:
    void record(Kind kind, const QString &text, double a, double b, double c, double d)
    {
        calls.push_back({kind, text, a, b, c, d, TextFont, TextSize, Bold, Italic, m_page});
    }

    QImage m_image;
    QPainter m_painter;
    int m_page = 0;
};

} // namespace velmora::test
