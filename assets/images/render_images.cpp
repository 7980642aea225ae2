// Draws the app's pictures from images.txt into an output folder, at build time. The
// pictures are our own simple marks (a coloured shape with a short label), so the repository
// carries a readable table instead of binary files.
//
//   render_images <images.txt> <output folder>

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

#include <cstdio>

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

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: render_images <images.txt> <output folder>\n");
        return 2;
    }
    QFile table(QString::fromLocal8Bit(argv[1]));
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "render_images: cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir output(QString::fromLocal8Bit(argv[2]));
    QTextStream in(&table);
    int lineNumber = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNumber;
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        Picture picture;
        if (!parse(line, picture)) {
            std::fprintf(stderr, "render_images: bad line %d\n", lineNumber);
            return 1;
        }
        QImage image(picture.width, picture.height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            draw(painter, picture);
        }
        const QString target = output.filePath(picture.path);
        QDir().mkpath(QFileInfo(target).path());
        if (!image.save(target)) {
            std::fprintf(stderr, "render_images: cannot write %s\n", qPrintable(target));
            return 1;
        }
    }
    return 0;
}
