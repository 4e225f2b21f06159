// Draws the program's two pictures at build time: the small logo and the
// scroll of music staves shown on the Front Page.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

// Draws one filled note in the caller's pen and brush, with head as the centre of its oval and the
// stem rising to its right.
static void drawNote(QPainter &p, QPointF head, double stem)
{
    p.save();
    p.translate(head);
    p.rotate(-20);
    p.drawEllipse(QPointF(0, 0), 5.5, 4.0);
    // Restoring undoes the tilt before the stem is drawn, so only the oval leans and the stem
    // stays upright.
    p.restore();
    p.drawLine(head + QPointF(5, -1), head + QPointF(5, -stem));
}

static QImage drawLogo()
{
    // A new QImage holds undefined pixels, hence the fill before any painting.
    QImage image(85, 81, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(111, 27, 108), 3));
    p.setBrush(QColor(250, 240, 250));
    p.drawEllipse(QRectF(4, 4, 77, 73));
    // A pair of quavers joined by a beam.
    p.setPen(QPen(QColor(78, 9, 95), 3));
    p.setBrush(QColor(78, 9, 95));
    drawNote(p, QPointF(28, 56), 34);
    drawNote(p, QPointF(52, 50), 34);
    p.setPen(QPen(QColor(78, 9, 95), 5));
    // The ends are the two stem tops: 28 + 5, 56 - 34 gives (33, 22), and 52 + 5, 50 - 34 gives
    // (57, 16). Move a note and the beam must move too.
    p.drawLine(QPointF(33, 22), QPointF(57, 16));
    return image;
}

static QImage drawScroll()
{
    QImage image(253, 236, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // The parchment with its rolled ends.
    QColor paper(246, 234, 200), edge(150, 110, 60);
    p.setPen(QPen(edge, 2));
    p.setBrush(paper);
    p.drawRect(QRectF(30, 30, 193, 176));
    // Drawn after the sheet so that the rolls cover its top and bottom edges.
    p.setBrush(QColor(232, 212, 165));
    p.drawRoundedRect(QRectF(18, 14, 217, 22), 11, 11);
    p.drawRoundedRect(QRectF(18, 200, 217, 22), 11, 11);

    // Four staves of five lines, with a few notes on each.
    p.setPen(QPen(QColor(60, 45, 30), 1));
    for (int staff = 0; staff < 4; ++staff) {
        const double top = 50 + staff * 38;
        for (int line = 0; line < 5; ++line)
            p.drawLine(QPointF(42, top + line * 5), QPointF(211, top + line * 5));
        p.setBrush(QColor(60, 45, 30));
        for (int n = 0; n < 6; ++n) {
            const double x = 66 + n * 24;
            // Counts up from the bottom line in half line gaps, 0 to 6 steps. Staff 1, note 2: 7 %
            // 7 = 0, so y = 88 + 20 = 108, on the bottom line.
            const double y = top + 20 - ((n * 3 + staff) % 7) * 2.5;
            drawNote(p, QPointF(x, y), 16);
        }
        p.setBrush(Qt::NoBrush);
    }
    return image;
}

int main(int argc, char **argv)
{
    // Takes Qt's own options out of argc, so it must come before the count is checked.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmora_drawpictures OUTPUT_FOLDER\n");
        return 2;
    }
    QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(".")) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    // If the logo fails to save, the scroll is not drawn at all.
    if (!drawLogo().save(out.filePath("logosmall.JPG"), "JPG", 92)
        || !drawScroll().save(out.filePath("music scroll Small.jpg"), "JPG", 92)) {
        std::fprintf(stderr, "cannot write the pictures\n");
        return 1;
    }
    return 0;
}
