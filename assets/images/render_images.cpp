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
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

struct Picture
{
    QString path;
    int width = 0;
    int height = 0;
    QString shape;
    QColor fill;
    QColor ink;
    QString label;
};

QFont labelFont(const QString &label, const QRectF &box, qreal share)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    qreal size = box.height() * share;
    font.setPixelSize(qMax(1, int(size)));
    // Long labels shrink until they fit the width with a small margin.
    while (size > 4 && QFontMetricsF(font).horizontalAdvance(label) > box.width() * 0.82) {
        size -= 1;
        font.setPixelSize(int(size));
    }
    return font;
}

void drawLabel(QPainter &painter, const QRectF &box, const QString &label, const QColor &ink,
               qreal share)
{
    if (label.isEmpty())
        return;
    painter.setFont(labelFont(label, box, share));
    painter.setPen(ink);
    painter.drawText(box, Qt::AlignCenter, label);
}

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

void draw(QPainter &painter, const Picture &picture)
{
    const QRectF box(0, 0, picture.width, picture.height);
    const qreal side = qMin(box.width(), box.height());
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
        const QRectF disc((box.width() - side) / 2, (box.height() - side) / 2, side, side);
        painter.drawEllipse(disc);
        drawLabel(painter, disc, picture.label, picture.ink, 0.42);
    } else if (picture.shape == QLatin1String("pill")) {
        painter.setBrush(picture.fill);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        drawLabel(painter, box, picture.label, picture.ink, 0.62);
    } else if (picture.shape == QLatin1String("heart")) {
        const QRectF inner = box.adjusted(side * 0.08, side * 0.08, -side * 0.08, -side * 0.08);
        const QPainterPath heart = heartPath(inner);
        painter.setPen(QPen(picture.ink, side * 0.07));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(heart);
        // Levels 1..3 fill the heart from the bottom by thirds.
        const int level = picture.label.toInt();
        if (level > 0) {
            const qreal top = inner.bottom() - inner.height() * level / 3.0;
            painter.save();
            painter.setClipRect(QRectF(inner.left() - side, top, inner.width() + 2 * side,
                                       inner.bottom() - top + side));
            painter.setPen(Qt::NoPen);
            painter.setBrush(picture.fill);
            painter.drawPath(heart);
            painter.restore();
        }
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
        painter.setPen(QPen(line, 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(wave);
    }
}

bool parse(const QString &line, Picture &picture)
{
    const QStringList parts = line.split(QLatin1Char('|'));
    if (parts.size() != 7)
        return false;
    picture.path = parts[0].trimmed();
    picture.width = parts[1].toInt();
    picture.height = parts[2].toInt();
    picture.shape = parts[3].trimmed();
    picture.fill = QColor(parts[4].trimmed());
    picture.ink = QColor(parts[5].trimmed());
    picture.label = parts[6];
    return !picture.path.isEmpty() && picture.width > 0 && picture.height > 0
        && picture.fill.isValid() && picture.ink.isValid();
}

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
    const qreal x = clamp01((progress - from) / length);
    return x * x * (3 - 2 * x);
}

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
    const qreal radius = side / 2 - stroke / 2 - side / 20;
    const QRectF ring(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);

    painter.setOpacity(1 - 0.75 * phase(progress, 0.82, 0.18));

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(animation.track, stroke));
    painter.drawEllipse(ring);

    const qreal sweep = 360 * phase(progress, 0, 0.55);
    if (sweep > 0) {
        QPainterPath arc;
        arc.arcMoveTo(ring, 90);
        arc.arcTo(ring, 90, -sweep);
        painter.setPen(QPen(animation.ink, stroke, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(arc);
        if (sweep < 360) {
            const qreal angle = qDegreesToRadians(90 - sweep);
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
        const qreal grown = easeOut(clamp01((progress - 0.35 - 0.08 * i) / 0.25));
        if (grown <= 0)
            continue;
        const qreal height = qMax(barWidth, side * heights[i] * grown);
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
    return animation.pathPattern.contains(QLatin1String("{n}")) && animation.frames > 1
        && animation.width > 0 && animation.height > 0
        && animation.style == QLatin1String("ring") && animation.ink.isValid()
        && animation.track.isValid();
}

bool save(const QImage &image, const QDir &output, const QString &path)
{
    const QString target = output.filePath(path);
    QDir().mkpath(QFileInfo(target).path());
    if (image.save(target))
        return true;
    std::fprintf(stderr, "render_images: cannot write %s\n", qPrintable(target));
    return false;
}

QImage canvas(int width, int height, const std::function<void(QPainter &)> &paint)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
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
        ++lineNumber;
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (!lineDone(line, lineNumber))
            return false;
    }
    return true;
}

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
            const qreal progress = qreal(frame - 1) / (animation.frames - 1);
            const QImage image = canvas(animation.width, animation.height, [&](QPainter &painter) {
                drawRingFrame(painter, animation, progress);
            });
            QString path = animation.pathPattern;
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: render_images <images.txt> <pictures folder> "
                             "<animations.txt> <animations folder>\n");
        return 2;
    }
    const bool drawn = drawPictures(argv[1], QDir(QString::fromLocal8Bit(argv[2])))
        && drawAnimations(argv[3], QDir(QString::fromLocal8Bit(argv[4])));
    return drawn ? 0 : 1;
}
