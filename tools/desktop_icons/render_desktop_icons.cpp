// Draws the program's icon, the scalable drawing of the hicolor theme, at each fixed size the
// theme holds, as the PNG files kept beside it:
//   render_desktop_icons <theme folder>            writes <folder>/<n>x<n>/apps/<id>.png
//   render_desktop_icons --check <theme folder>    fails when a kept PNG is not the drawing's
// The PNGs are kept in the sources, so a build never draws them; --check (a test) notices a
// drawing that changed without them.

#include "app/core/desktop_identity.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace {
namespace ORVIA_UNIT {

constexpr int IconSizes[] = {16, 24, 32, 48, 64, 128, 256};
// A channel may differ this much from the kept picture: another rasteriser build may round
// an antialiased edge differently, never draw another shape.
constexpr int ChannelTolerance = 2;

QImage drawn(QSvgRenderer &renderer, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

bool sameWithin(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        const auto *lineA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lineB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = lineA[x];
            const QRgb q = lineB[x];
            const int worst
                = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                    std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (worst > ChannelTolerance)
                return false;
        }
    }
    return true;
}

void say(const QString &text)
{
    std::fprintf(stderr, "render_desktop_icons: %s\n", qPrintable(text));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool check = arguments.removeAll(u"--check"_s) > 0;
    if (arguments.size() != 1) {
        say(u"usage: render_desktop_icons [--check] <hicolor folder>"_s);
        return 2;
    }
    const QDir theme(arguments.constFirst());
    const QString name = QLatin1StringView(orvia::DesktopAppId) + u".png"_s;
    const QString source
        = theme.filePath(u"scalable/apps/"_s + QLatin1StringView(orvia::DesktopAppId) + u".svg"_s);
    QSvgRenderer renderer(source);
    if (!renderer.isValid()) {
        say(u"cannot read "_s + source);
        return 1;
    }

    int failures = 0;
    for (const int size : IconSizes) {
        const QString folder = theme.filePath(u"%1x%1/apps"_s.arg(size));
        const QString path = folder + u'/' + name;
        const QImage image = drawn(renderer, size);
        if (check) {
            const QImage kept = QImage(path).convertToFormat(QImage::Format_ARGB32);
            if (kept.isNull() || !sameWithin(image, kept)) {
                say(path + u" is not the drawing at %1 px: run render_desktop_icons"_s.arg(size));
                ++failures;
            }
        } else if (!QDir().mkpath(folder) || !image.save(path, "PNG")) {
            say(u"cannot write "_s + path);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
