// Draws the app's pictures from images.txt, and the frames of its animations from
// animations.txt, into output folders at build time. The pictures are our own simple marks (a
// coloured shape with a short label), so the repository carries readable tables instead of
// binary files.
//
//   render_images <images.txt> <pictures folder> <animations.txt> <animations folder>

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// One row of images.txt. The label's meaning depends on the shape: text for thumb, tile, badge,
// round and pill, a fill level for heart, four numbers for fmscale; the remaining shapes ignore
// it.
struct Picture
{
    QString path;
    int width = 0;
    int height = 0;
    QString shape;
    // The computer and streamer shapes use fill as their gold and ink as their panel colour.
    QColor fill;
    QColor ink;
    QString label;
};

// Starts at `share` of the box height and goes down a pixel at a time until the text takes at most
// 82% of the width. A box 100 high with share 0.2 starts at 20 pixels. The search ends once the
// size is 4 or less, so a very long label may still be wider than that.
QFont labelFont(const QString &label, const QRectF &box, qreal share)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    qreal size = box.height() * share;
    // A tiny box could truncate to 0, which is no valid pixel size, hence the lower bound of 1.
    font.setPixelSize(qMax(1, int(size)));
    // Long labels shrink until they fit the width with a small margin.
    while (size > 4 && QFontMetricsF(font).horizontalAdvance(label) > box.width() * 0.82) {
        size -= 1;
        font.setPixelSize(int(size));
    }
    return font;
}

// Leaves its font and the ink pen set on the painter, so anything drawn afterwards has to choose
// its own pen.
void drawLabel(QPainter &painter, const QRectF &box, const QString &label, const QColor &ink,
               qreal share)
{
    if (label.isEmpty())
        return;
    painter.setFont(labelFont(label, box, share));
    painter.setPen(ink);
    painter.drawText(box, Qt::AlignCenter, label);
}

// Runs from the bottom tip up the left side to the notch, then down the right side with mirrored
// shares: 0.05 becomes 0.95, 0.3 becomes 0.7. Change both halves together to keep the heart even.
// The control points at -0.05 and 1.05 lie outside the rectangle, but the curve itself stays
// inside.
QPainterPath heartPath(const QRectF &r)
{
    QPainterPath path;
    const qreal w = r.width();
    const qreal h = r.height();
    path.moveTo(r.left() + w / 2, r.top() + h * 0.92);
    path.cubicTo(r.left() + w * 0.05, r.top() + h * 0.6, r.left() - w * 0.05, r.top() + h * 0.15,
                 r.left() + w * 0.3, r.top() + h * 0.12);
    path.cubicTo(r.left() + w * 0.42, r.top() + h * 0.1, r.left() + w * 0.48, r.top() + h * 0.2,
                 r.left() + w / 2, r.top() + h * 0.28);
    path.cubicTo(r.left() + w * 0.52, r.top() + h * 0.2, r.left() + w * 0.58, r.top() + h * 0.1,
                 r.left() + w * 0.7, r.top() + h * 0.12);
    path.cubicTo(r.left() + w * 1.05, r.top() + h * 0.15, r.left() + w * 0.95, r.top() + h * 0.6,
                 r.left() + w / 2, r.top() + h * 0.92);
    path.closeSubpath();
    return path;
}

// A soft gold glow behind an intro picture, so the dark device reads on the black screen.
void drawGlow(QPainter &painter, const QRectF &box, const QColor &gold)
{
    // The light fades to nothing at 0.55 of the shorter side. In a box of 200 by 100 that is 55
    // from the centre, well within the ellipse's half-width of 100, so no edge shows at the left
    // and right.
    QRadialGradient glow(box.center(), qMin(box.width(), box.height()) * 0.55);
    QColor inner = gold;
    inner.setAlphaF(0.22);
    QColor outer = gold;
    outer.setAlphaF(0);
    glow.setColorAt(0, inner);
    glow.setColorAt(1, outer);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(box.center(), box.width() * 0.5, box.height() * 0.5);
}

// The first intro picture: a computer screen showing the app's player.
void drawComputer(QPainter &painter, const QRectF &box, const QColor &gold, const QColor &panel)
{
    // Positions below are shares of the width and height with no offset for the box's own corner,
    // so the box has to start at (0, 0), as the one from draw() does. The glow comes first because
    // everything else lies over it.
    drawGlow(painter, box, gold);
    const qreal w = box.width();
    const qreal h = box.height();
    const QRectF screen(w * 0.19, h * 0.1, w * 0.62, h * 0.6);
    // A hundredth of the screen's height. Margins, corners, strokes and the player's parts are
    // measured in it, so they scale together.
    const qreal unit = screen.height() / 100;

    // The stand, then the frame over it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(panel.darker(115));
    QPainterPath neck;
    neck.moveTo(w * 0.46, screen.bottom());
    neck.lineTo(w * 0.54, screen.bottom());
    neck.lineTo(w * 0.56, h * 0.84);
    neck.lineTo(w * 0.44, h * 0.84);
    neck.closeSubpath();
    painter.drawPath(neck);
    // The foot starts at 0.83 of the height and the neck ends at 0.84, an overlap that leaves no
    // gap between them.
    painter.drawRoundedRect(QRectF(w * 0.36, h * 0.83, w * 0.28, h * 0.035), unit * 2, unit * 2);

    painter.setBrush(panel);
    painter.setPen(QPen(panel.lighter(160), unit * 0.8));
    painter.drawRoundedRect(screen, unit * 6, unit * 6);
    // The glass is inset by 5 units on each side, which leaves the panel colour visible as the
    // bezel.
    const QRectF glass = screen.adjusted(unit * 5, unit * 5, -unit * 5, -unit * 5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x10, 0x10, 0x10));
    painter.drawRoundedRect(glass, unit * 3, unit * 3);

    // The player: a cover, two lines of text, a progress bar and the buttons.
    const QRectF cover(glass.left() + unit * 8, glass.top() + unit * 10, unit * 52, unit * 52);
    QLinearGradient coverFill(cover.topLeft(), cover.bottomRight());
    coverFill.setColorAt(0, gold.lighter(125));
    coverFill.setColorAt(1, gold.darker(160));
    painter.setBrush(coverFill);
    painter.drawRoundedRect(cover, unit * 4, unit * 4);
    // A translucent dark disc with a small gold centre turns the cover into a record.
    painter.setBrush(QColor(0, 0, 0, 70));
    painter.drawEllipse(cover.center(), cover.width() * 0.3, cover.width() * 0.3);
    painter.setBrush(gold.lighter(140));
    painter.drawEllipse(cover.center(), cover.width() * 0.07, cover.width() * 0.07);

    const qreal textLeft = cover.right() + unit * 10;
    // Text gets what is left between the cover and the glass's right margin. A box of 1000 by 1000
    // has a unit of 6, textLeft at 640 and the margin at 720, so 80 remains. The cover follows the
    // height, so the space shrinks as the box gets narrower and stays positive only while the
    // width is above about 0.87 of the height.
    const qreal textWidth = glass.right() - unit * 10 - textLeft;
    painter.setBrush(QColor(0xE6, 0xE6, 0xE6));
    painter.drawRoundedRect(QRectF(textLeft, cover.top() + unit * 6, textWidth * 0.7, unit * 7),
                            unit * 3.5, unit * 3.5);
    painter.setBrush(QColor(0x6E, 0x6E, 0x72));
    painter.drawRoundedRect(QRectF(textLeft, cover.top() + unit * 20, textWidth * 0.45, unit * 5),
                            unit * 2.5, unit * 2.5);

    const QRectF track(textLeft, cover.top() + unit * 36, textWidth, unit * 3);
    painter.setBrush(QColor(0x3A, 0x3A, 0x3C));
    painter.drawRoundedRect(track, unit * 1.5, unit * 1.5);
    painter.setBrush(gold);
    // The played part and the handle below use the same share, 0.42; change both or the handle
    // leaves the end of the gold.
    painter.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * 0.42, track.height()),
                            unit * 1.5, unit * 1.5);
    painter.drawEllipse(QPointF(track.left() + track.width() * 0.42, track.center().y()),
                        unit * 3, unit * 3);

    const QPointF play(glass.center().x(), glass.bottom() - unit * 16);
    painter.setBrush(gold);
    painter.drawEllipse(play, unit * 9, unit * 9);
    QPainterPath triangle;
    // The triangle reaches 5 units to the right but only 3 to the left, because its visual weight
    // sits near the flat side.
    triangle.moveTo(play.x() - unit * 3, play.y() - unit * 4.5);
    triangle.lineTo(play.x() + unit * 5, play.y());
    triangle.lineTo(play.x() - unit * 3, play.y() + unit * 4.5);
    triangle.closeSubpath();
    painter.setBrush(QColor(0x10, 0x10, 0x10));
    painter.drawPath(triangle);
    painter.setBrush(QColor(0xBB, 0xBB, 0xBB));
    // One loop draws both skip buttons: side -1 points left, side 1 points right, and the offsets
    // flip with it.
    for (const int side : {-1, 1}) {
        const qreal x = play.x() + side * unit * 26;
        QPainterPath skip;
        skip.moveTo(x - side * unit * 3.5, play.y() - unit * 4);
        skip.lineTo(x + side * unit * 3, play.y());
        skip.lineTo(x - side * unit * 3.5, play.y() + unit * 4);
        skip.closeSubpath();
        painter.drawPath(skip);
        // The bar touches the triangle's tip. A rectangle grows rightwards from its x, so on the
        // left side it has to begin one bar width, 1.5 units, further out.
        painter.drawRect(QRectF(x + side * unit * 3 - (side > 0 ? 0 : unit * 1.5),
                                play.y() - unit * 4, unit * 1.5, unit * 8));
    }
}

// The second intro picture: a streamer on the network, its signal rising above it.
void drawStreamer(QPainter &painter, const QRectF &box, const QColor &gold, const QColor &panel)
{
    // As in drawComputer, positions are plain shares of the size, so the box has to start at (0,
    // 0).
    drawGlow(painter, box, gold);
    const qreal w = box.width();
    const qreal h = box.height();
    const QRectF body(w * 0.17, h * 0.5, w * 0.66, h * 0.26);
    // Here a unit is a hundredth of the device body's height, not of a screen's.
    const qreal unit = body.height() / 100;

    // The signal: three arcs over a dot, fading outwards.
    const QPointF source(w / 2, h * 0.4);
    painter.setBrush(gold);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(source, unit * 6, unit * 6);
    for (int ring = 1; ring <= 3; ++ring) {
        QColor ink = gold;
        // The rings have radii of 22, 44 and 66 units and opacities of 1, 0.75 and 0.5.
        ink.setAlphaF(1.0 - 0.25 * (ring - 1));
        painter.setPen(QPen(ink, unit * 6, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        const qreal radius = unit * 22 * ring;
        // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock: starting at
        // 45 and spanning 90 gives an arc centred on the top.
        painter.drawArc(QRectF(source.x() - radius, source.y() - radius, 2 * radius, 2 * radius),
                        45 * 16, 90 * 16);
    }

    // The shadow under the box, the box and its feet.
    QRadialGradient shadow(QPointF(w / 2, body.bottom() + unit * 12), body.width() * 0.5);
    shadow.setColorAt(0, QColor(0, 0, 0, 150));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawEllipse(QPointF(w / 2, body.bottom() + unit * 12), body.width() * 0.5, unit * 14);
    painter.setBrush(panel.darker(140));
    // The feet are 6% of the body wide, so 8% on the left and 14% on the right leave equal
    // margins. They start 2 units above the body's bottom, and the body painted next hides that
    // joint.
    for (const qreal x : {body.left() + body.width() * 0.08, body.right() - body.width() * 0.14})
        painter.drawRoundedRect(QRectF(x, body.bottom() - unit * 2, body.width() * 0.06, unit * 8),
                                unit * 2, unit * 2);

    QLinearGradient metal(body.topLeft(), body.bottomLeft());
    metal.setColorAt(0, panel.lighter(150));
    // The early stop at 0.08 keeps the bright tone to a thin strip along the top edge, like light
    // on metal.
    metal.setColorAt(0.08, panel.lighter(115));
    metal.setColorAt(1, panel.darker(125));
    painter.setBrush(metal);
    painter.setPen(QPen(panel.lighter(170), unit * 1.2));
    painter.drawRoundedRect(body, unit * 10, unit * 10);

    // The front: a display with a line of gold, a power light and the volume knob.
    const QRectF display(body.left() + body.width() * 0.1, body.top() + unit * 30,
                         body.width() * 0.42, unit * 40);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x0C, 0x0C, 0x0C));
    painter.drawRoundedRect(display, unit * 6, unit * 6);
    painter.setBrush(gold);
    painter.drawRoundedRect(QRectF(display.left() + unit * 10, display.center().y() - unit * 5,
                                   display.width() * 0.45, unit * 10),
                            unit * 5, unit * 5);
    painter.setBrush(gold.darker(150));
    // The first dash ends at 0.45 of the display's width and this one starts at 0.5, both counted
    // from the same 10-unit margin, which leaves a small gap.
    painter.drawRoundedRect(QRectF(display.left() + unit * 10 + display.width() * 0.5,
                                   display.center().y() - unit * 5, display.width() * 0.2,
                                   unit * 10),
                            unit * 5, unit * 5);
    painter.setBrush(gold.lighter(130));
    painter.drawEllipse(QPointF(body.left() + body.width() * 0.06, body.center().y()), unit * 4,
                        unit * 4);

    const QPointF knob(body.right() - body.width() * 0.16, body.center().y());
    const qreal knobRadius = unit * 30;
    // The gradient's centre is shifted up and left by 0.3 of the radius, so the knob looks lit
    // from that side.
    QRadialGradient knobFill(knob - QPointF(knobRadius * 0.3, knobRadius * 0.3), knobRadius * 1.4);
    knobFill.setColorAt(0, panel.lighter(190));
    knobFill.setColorAt(1, panel.darker(130));
    painter.setBrush(knobFill);
    painter.setPen(QPen(gold, unit * 3));
    painter.drawEllipse(knob, knobRadius, knobRadius);
    painter.setPen(QPen(gold, unit * 4, Qt::SolidLine, Qt::RoundCap));
    // The pointer's ends lie about 0.49 and 0.85 of the radius from the centre, so it stays inside
    // the gold rim.
    painter.drawLine(knob + QPointF(-knobRadius * 0.35, -knobRadius * 0.35),
                     knob + QPointF(-knobRadius * 0.6, -knobRadius * 0.6));
}

// A tuner's frequency scale: the label "x0,x1,f0,f1" puts f0 MHz at the share x0 of the width
// and f1 at x1. A minor tick every 0.2 MHz, a major one every MHz, its number every 2 MHz; all
// in the ink, over the fill.
void drawFrequencyScale(QPainter &painter, const QRectF &box, const Picture &picture)
{
    // A label without exactly four parts, or with equal frequencies, returns before painting, and
    // the picture stays transparent.
    const QStringList parts = picture.label.split(QLatin1Char(','));
    if (parts.size() != 4)
        return;
    const qreal x0 = parts[0].toDouble();
    const qreal x1 = parts[1].toDouble();
    const qreal f0 = parts[2].toDouble();
    const qreal f1 = parts[3].toDouble();
    // The mapping below divides by f1 - f0.
    if (f1 == f0)
        return;
    painter.fillRect(box, picture.fill);
    // With the label "0.1,0.9,88,108" and a width of 1000, 88 lands at 100, 98 at 500 and 108 at
    // 900.
    const auto xOf = [&](qreal f) { return box.width() * (x0 + (x1 - x0) * (f - f0) / (f1 - f0)); };
    // Extends the two given points to the picture's edges, rounded outwards to whole MHz. In the
    // same example the left edge is 85.5 and the right 110.5, so the ticks run from 85 to 111.
    const qreal from = std::floor(f0 - (f1 - f0) * x0 / (x1 - x0));
    const qreal to = std::ceil(f1 + (f1 - f0) * (1 - x1) / (x1 - x0));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(qMax(6, int(box.height() * 0.22)));
    painter.setFont(font);
    const qreal base = box.height() * 0.62;
    // Counting in whole tenths of a MHz keeps the steps free of accumulated rounding and makes the
    // remainder tests exact. `from` is a whole number, so steps of 2 tenths meet every full MHz:
    // 850, 852 and so on to 860.
    for (int tenth = int(from * 10); tenth <= int(to * 10); tenth += 2) {
        const qreal f = tenth / 10.0;
        const qreal x = xOf(f);
        // The outward rounding yields ticks beyond the edges. One pixel of tolerance keeps those
        // whose stroke still reaches into the picture.
        if (x < -1 || x > box.width() + 1)
            continue;
        const bool major = tenth % 10 == 0;
        painter.setPen(QPen(picture.ink, major ? 2 : 1));
        const qreal length = box.height() * (major ? 0.22 : 0.12);
        painter.drawLine(QPointF(x, base - length), QPointF(x, base));
        const QString number = QString::number(tenth / 10);
        const qreal half = QFontMetricsF(font).horizontalAdvance(number) / 2;
        // A number that would be cut by an edge is left out.
        if (major && (tenth / 10) % 2 == 0 && x - half >= 0 && x + half <= box.width()) {
            // The text box is centred on the tick and two heights wide, so centred alignment puts
            // the number under its tick whatever its digits.
            const QRectF text(x - box.height(), box.height() * 0.66, 2 * box.height(),
                box.height() * 0.3);
            painter.drawText(text, Qt::AlignHCenter | Qt::AlignTop, number);
        }
    }
    // The pen is set again because the last tick may have left the 2-pixel one.
    painter.setPen(QPen(picture.ink, 1));
    painter.drawLine(QPointF(0, base), QPointF(box.width(), base));
}

// Paints by the shape's name. parse() doesn't check that name, and one that matches no branch
// paints nothing, leaving the canvas transparent.
void draw(QPainter &painter, const Picture &picture)
{
    // The box starts at (0, 0), which the computer, streamer and frequency scale drawings rely on.
    const QRectF box(0, 0, picture.width, picture.height);
    const qreal side = qMin(box.width(), box.height());
    // Filled shapes get no outline by default; a branch that strokes sets its own pen.
    painter.setPen(Qt::NoPen);
    if (picture.shape == QLatin1String("thumb") || picture.shape == QLatin1String("tile")) {
        QLinearGradient gradient(box.topLeft(), box.bottomRight());
        gradient.setColorAt(0, picture.fill.lighter(125));
        gradient.setColorAt(1, picture.fill.darker(130));
        painter.fillRect(box, gradient);
        const qreal share = picture.shape == QLatin1String("tile") ? 0.16 : 0.2;
        drawLabel(painter, box, picture.label, picture.ink, share);
    } else if (picture.shape == QLatin1String("badge")) {
        painter.setBrush(picture.fill);
        painter.drawRoundedRect(box, side * 0.22, side * 0.22);
        drawLabel(painter, box, picture.label, picture.ink, 0.55);
    } else if (picture.shape == QLatin1String("round")) {
        painter.setBrush(picture.fill);
        // The disc takes the shorter side and is centred: 200 by 100 gives a disc of 100 starting
        // at x 50. The label is fitted to the disc, not to the whole picture.
        const QRectF disc((box.width() - side) / 2, (box.height() - side) / 2, side, side);
        painter.drawEllipse(disc);
        drawLabel(painter, disc, picture.label, picture.ink, 0.42);
    } else if (picture.shape == QLatin1String("pill")) {
        painter.setBrush(picture.fill);
        // A radius of half the height makes the ends half circles.
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        drawLabel(painter, box, picture.label, picture.ink, 0.62);
    } else if (picture.shape == QLatin1String("heart")) {
        // Half of the outline's width, 3.5% of the side, falls outside the path, so the 8% inset
        // keeps it from being cut off.
        const QRectF inner = box.adjusted(side * 0.08, side * 0.08, -side * 0.08, -side * 0.08);
        const QPainterPath heart = heartPath(inner);
        painter.setPen(QPen(picture.ink, side * 0.07));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(heart);
        // Levels 1..3 fill the heart from the bottom by thirds.
        const int level = picture.label.toInt();
        // A label that isn't a number reads as 0 and leaves the outline alone.
        if (level > 0) {
            // The thirds are those of the inset box, not of the heart's own outline. With an inner
            // height of 90, level 1 fills the lowest 30 and level 3 reaches the top.
            const qreal top = inner.bottom() - inner.height() * level / 3.0;
            painter.save();
            // The clip is a side wider on the left, right and bottom, so only its top edge cuts
            // the fill. The save and restore around it keep the clip from affecting later drawing.
            painter.setClipRect(QRectF(inner.left() - side, top, inner.width() + 2 * side,
                                       inner.bottom() - top + side));
            painter.setPen(Qt::NoPen);
            painter.setBrush(picture.fill);
            painter.drawPath(heart);
            painter.restore();
        }
    } else if (picture.shape == QLatin1String("computer")) {
        drawComputer(painter, box, picture.fill, picture.ink);
    } else if (picture.shape == QLatin1String("streamer")) {
        drawStreamer(painter, box, picture.fill, picture.ink);
    } else if (picture.shape == QLatin1String("fmscale")) {
        drawFrequencyScale(painter, box, picture);
    } else if (picture.shape == QLatin1String("needle")) {
        // A tuner's needle: a bar of the fill down the middle, a round cap of the ink on top.
        const qreal bar = qMax(2.0, box.width() * 0.18);
        painter.setBrush(picture.fill);
        // The bar begins at 0.3 of the width, the centre of the cap, and the cap is painted
        // afterwards to cover the bar's end.
        painter.drawRect(QRectF((box.width() - bar) / 2, box.width() * 0.3, bar,
                                box.height() - box.width() * 0.3));
        painter.setBrush(picture.ink);
        painter.drawEllipse(QRectF(box.width() * 0.2, 0, box.width() * 0.6, box.width() * 0.6));
    } else if (picture.shape == QLatin1String("tick")) {
        // One tick of a thumbwheel: a ridge of the ink across the fill, lit on its left edge.
        painter.fillRect(box, picture.fill);
        const qreal ridge = box.width() * 0.4;
        // The gradient spans just the ridge, the middle 40% of the width: with a width of 10 it
        // runs from 3 to 7, and the plain fill shows on either side.
        QLinearGradient shade(QPointF((box.width() - ridge) / 2, 0),
                              QPointF((box.width() + ridge) / 2, 0));
        shade.setColorAt(0, picture.ink.lighter(150));
        shade.setColorAt(1, picture.ink.darker(160));
        painter.fillRect(QRectF((box.width() - ridge) / 2, 0, ridge, box.height()), shade);
    } else if (picture.shape == QLatin1String("wave")) {
        QLinearGradient gradient(box.topLeft(), box.bottomRight());
        gradient.setColorAt(0, picture.fill.lighter(140));
        gradient.setColorAt(1, picture.fill.darker(160));
        painter.fillRect(box, gradient);
        QPainterPath wave;
        wave.moveTo(0, box.height() * 0.7);
        wave.cubicTo(box.width() * 0.3, box.height() * 0.5, box.width() * 0.6, box.height() * 0.9,
                     box.width(), box.height() * 0.65);
        QColor line = picture.ink;
        line.setAlphaF(0.35);
        // The stroke is 3 pixels at any picture size, while the curve scales with the box.
        painter.setPen(QPen(line, 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(wave);
    }
}

// Needs exactly seven fields split at "|", so a label can't contain that sign. The label is the
// one text field that isn't trimmed, so its spaces count in the drawing.
bool parse(const QString &line, Picture &picture)
{
    const QStringList parts = line.split(QLatin1Char('|'));
    if (parts.size() != 7)
        return false;
    picture.path = parts[0].trimmed();
    // toInt gives 0 for text that is no number, and the size test at the end then rejects the row.
    picture.width = parts[1].toInt();
    picture.height = parts[2].toInt();
    picture.shape = parts[3].trimmed();
    picture.fill = QColor(parts[4].trimmed());
    picture.ink = QColor(parts[5].trimmed());
    picture.label = parts[6];
    return !picture.path.isEmpty() && picture.width > 0 && picture.height > 0
        && picture.fill.isValid() && picture.ink.isValid();
}

// One row of animations.txt, which yields `frames` image files.
struct Animation
{
    QString pathPattern; // "{n}" stands for the frame number, 1..frames
    int frames = 0;
    int width = 0;
    int height = 0;
    QString style;
    QColor ink;
    QColor track;
};

qreal clamp01(qreal value)
{
    return qBound(0.0, value, 1.0);
}

// 0..1 over [from, from + length] of the animation's progress, eased in and out.
qreal phase(qreal progress, qreal from, qreal length)
{
    // The clamp holds the result at 0 before the span and at 1 after it; `length` must not be 0.
    const qreal x = clamp01((progress - from) / length);
    // The curve is flat at both ends, so a movement starts and stops without a jerk: 0.25 gives
    // about 0.16, 0.5 gives 0.5.
    return x * x * (3 - 2 * x);
}

// Quick at first and slowing towards 1: halfway through, the value is already 0.875.
qreal easeOut(qreal x)
{
    return 1 - std::pow(1 - clamp01(x), 3);
}

// The logo intro: a ring draws itself in clockwise from the top with a bright head, three
// level bars rise in its middle one after the other, the whole mark holds, then dims so the
// jump back to the first frame of the loop is soft.
void drawRingFrame(QPainter &painter, const Animation &animation, qreal progress)
{
    const qreal side = qMin(animation.width, animation.height);
    const QPointF centre(animation.width / 2.0, animation.height / 2.0);
    const qreal stroke = side / 16;
    // The ring's outer edge keeps a twentieth of the side free. With a side of 160 the stroke is
    // 10 and the radius 67, so the ring ends at 72 of 80, and the head, 7.5 in radius, still fits.
    const qreal radius = side / 2 - stroke / 2 - side / 20;
    const QRectF ring(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);

    // Opacity affects only what is painted after it, so it is set before the first stroke to dim
    // the whole mark. It falls from 1 at progress 0.82 to 0.25 at the end.
    painter.setOpacity(1 - 0.75 * phase(progress, 0.82, 0.18));

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(animation.track, stroke));
    painter.drawEllipse(ring);

    // The ring closes at progress 0.55; at 0.275 it is half drawn, with its head at the bottom.
    const qreal sweep = 360 * phase(progress, 0, 0.55);
    if (sweep > 0) {
        QPainterPath arc;
        // Path angles start at three o'clock and grow anticlockwise, so 90 is the top and the
        // negative sweep runs clockwise.
        arc.arcMoveTo(ring, 90);
        arc.arcTo(ring, 90, -sweep);
        painter.setPen(QPen(animation.ink, stroke, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(arc);
        // Once the ring is closed there is no leading end, so the head disappears.
        if (sweep < 360) {
            const qreal angle = qDegreesToRadians(90 - sweep);
            // The sine is subtracted because y grows downwards on the image. At a sweep of 90 the
            // angle is 0 and the head sits at three o'clock.
            const QPointF head(centre.x() + radius * std::cos(angle),
                               centre.y() - radius * std::sin(angle));
            painter.setPen(Qt::NoPen);
            painter.setBrush(animation.ink.lighter(140));
            painter.drawEllipse(head, stroke * 0.75, stroke * 0.75);
        }
    }

    // The bars: the middle one tallest, each rising from the centre line outwards.
    const qreal barWidth = side / 15;
    const qreal barGap = side / 20;
    const qreal heights[] = {0.24, 0.40, 0.30};
    painter.setPen(Qt::NoPen);
    painter.setBrush(animation.ink);
    for (int i = 0; i < 3; ++i) {
        // The bars start at 0.35, 0.43 and 0.51 and each takes 0.25, so the last is full at 0.76,
        // before the dimming begins at 0.82.
        const qreal grown = easeOut(clamp01((progress - 0.35 - 0.08 * i) / 0.25));
        if (grown <= 0)
            continue;
        // The height never falls below the width, so a bar appears as a round dot and then
        // stretches.
        const qreal height = qMax(barWidth, side * heights[i] * grown);
        // The offset i - 1 puts the middle bar on the centre and the others one width plus one gap
        // to either side.
        const qreal x = centre.x() + (i - 1) * (barWidth + barGap) - barWidth / 2;
        painter.drawRoundedRect(QRectF(x, centre.y() - height / 2, barWidth, height),
                                barWidth / 2, barWidth / 2);
    }
}

bool parse(const QString &line, Animation &animation)
{
    const QStringList parts = line.split(QLatin1Char('|'));
    if (parts.size() != 7)
        return false;
    animation.pathPattern = parts[0].trimmed();
    animation.frames = parts[1].toInt();
    animation.width = parts[2].toInt();
    animation.height = parts[3].toInt();
    animation.style = parts[4].trimmed();
    animation.ink = QColor(parts[5].trimmed());
    animation.track = QColor(parts[6].trimmed());
    // Without "{n}" the frames would all go to the same file, and a single frame would make the
    // progress divide by zero. "ring" is the one style accepted because drawAnimations draws every
    // row with drawRingFrame; another style needs a change in both places.
    return animation.pathPattern.contains(QLatin1String("{n}")) && animation.frames > 1
        && animation.width > 0 && animation.height > 0
        && animation.style == QLatin1String("ring") && animation.ink.isValid()
        && animation.track.isValid();
}

bool save(const QImage &image, const QDir &output, const QString &path)
{
    const QString target = output.filePath(path);
    // The path may name subfolders that don't exist yet. If they can't be made, the save below
    // fails and reports it.
    QDir().mkpath(QFileInfo(target).path());
    if (image.save(target))
        return true;
    std::fprintf(stderr, "render_images: cannot write %s\n", qPrintable(target));
    return false;
}

QImage canvas(int width, int height, const std::function<void(QPainter &)> &paint)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before anything is painted.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paint(painter);
    return image;
}

// Calls `lineDone` with each line of the table that is neither blank nor a comment; false when
// the table cannot be read or `lineDone` returns false.
bool forEachLine(const char *tablePath, const std::function<bool(const QString &, int)> &lineDone)
{
    QFile table(QString::fromLocal8Bit(tablePath));
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "render_images: cannot read %s\n", tablePath);
        return false;
    }
    QTextStream in(&table);
    int lineNumber = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Skipped lines are counted too, so the number in an error message matches the line in the
        // table.
        ++lineNumber;
        // A comment sign counts only in the first column; with a space before it the line goes to
        // `lineDone`.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (!lineDone(line, lineNumber))
            return false;
    }
    return true;
}

// Stops at the first bad row or failed save; pictures written before it stay in the folder.
bool drawPictures(const char *tablePath, const QDir &output)
{
    return forEachLine(tablePath, [&](const QString &line, int lineNumber) {
        Picture picture;
        if (!parse(line, picture)) {
            std::fprintf(stderr, "render_images: %s: bad line %d\n", tablePath, lineNumber);
            return false;
        }
        const QImage image = canvas(picture.width, picture.height,
                                    [&](QPainter &painter) { draw(painter, picture); });
        return save(image, output, picture.path);
    });
}

bool drawAnimations(const char *tablePath, const QDir &output)
{
    return forEachLine(tablePath, [&](const QString &line, int lineNumber) {
        Animation animation;
        if (!parse(line, animation)) {
            std::fprintf(stderr, "render_images: %s: bad line %d\n", tablePath, lineNumber);
            return false;
        }
        for (int frame = 1; frame <= animation.frames; ++frame) {
            // Runs from exactly 0 on the first frame to exactly 1 on the last: five frames give 0,
            // 0.25, 0.5, 0.75 and 1.
            const qreal progress = qreal(frame - 1) / (animation.frames - 1);
            const QImage image = canvas(animation.width, animation.height, [&](QPainter &painter) {
                drawRingFrame(painter, animation, progress);
            });
            QString path = animation.pathPattern;
            // The number goes in without leading zeros, so a pattern "ring/{n}.png" gives
            // "ring/7.png" for frame 7.
            path.replace(QLatin1String("{n}"), QString::number(frame));
            if (!save(image, output, path))
                return false;
        }
        return true;
    });
}

} // namespace

int main(int argc, char **argv)
{
    // Has to come before the application object, which loads its platform plugin when constructed.
    // The offscreen one lets the build run without a display, and the application object is needed
    // for drawing text.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: render_images <images.txt> <pictures folder> "
                             "<animations.txt> <animations folder>\n");
        return 2;
    }
    // The animations are drawn only if every picture succeeded. The exit code is 0 when both
    // tables are done, 1 when either fails and 2 for a wrong number of arguments.
    const bool drawn = drawPictures(argv[1], QDir(QString::fromLocal8Bit(argv[2])))
        && drawAnimations(argv[3], QDir(QString::fromLocal8Bit(argv[4])));
    return drawn ? 0 : 1;
}
