#include "demo_media.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtEndian>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

struct DemoAlbum
{
    const char *artist;
    const char *album;
    std::array<const char *, 3> tracks;
    QRgb colour;
};

// A PCM WAV of `seconds` of silence, 8 kHz mono 16 bit: a real track for a player, a few
// kilobytes on disk.
QByteArray silentWav(int seconds)
{
    const quint32 data = quint32(seconds) * 8000 * 2;
    QByteArray wav(44, '\0');
    const auto put32 = [&wav](int at, quint32 value) { qToLittleEndian(value, wav.data() + at); };
    const auto put16 = [&wav](int at, quint16 value) { qToLittleEndian(value, wav.data() + at); };
    wav.replace(0, 4, "RIFF");
    put32(4, 36 + data);
    wav.replace(8, 8, "WAVEfmt ");
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, 8000);
    put32(28, 16000);
    put16(32, 2);
    put16(34, 16);
    wav.replace(36, 4, "data");
    put32(40, data);
    return wav + QByteArray(int(data), '\0');
}

// A cover drawn from `colour`: a gradient with rings, different for every album.
QImage cover(QRgb colour, int seed)
{
    QImage image(240, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 240, 240);
    gradient.setColorAt(0, QColor(colour).lighter(140));
    gradient.setColorAt(1, QColor(colour).darker(180));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QPen(QColor(255, 255, 255, 150), 6));
    for (int ring = 0; ring < 3 + seed % 3; ++ring)
        painter.drawEllipse(
            QPointF(70 + 30 * (seed % 4), 150 - 20 * (seed % 3)), 20 + 28 * ring, 20 + 28 * ring);
    painter.end();
    return image;
}

bool write(const QString &path, const QByteArray &bytes, QString *error)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size())
        return true;
    *error = u"cannot write "_s + path + u": "_s + file.errorString();
    return false;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

bool writeDemoMedia(const QString &folder, QString *error)
{
    static const std::array<DemoAlbum, 3> albums{{
        {"Mira Sol", "Blue Hours", {"Opening", "Night Walk", "Late Train"}, 0x2f5d9e},
        {"The Harbour Band", "Coastlines", {"Tide", "Gulls", "Lighthouse"}, 0x2e8b6f},
        {"Juno Park", "Paper Lanterns", {"First Light", "Kites", "Lantern Song"}, 0xc0602a},
    }};
    const QDir root(folder);
    int seed = 0;
    for (const DemoAlbum &album : albums) {
        const QString path
            = u"Music/"_s + QString::fromUtf8(album.artist) + u'/' + QString::fromUtf8(album.album);
        if (!root.mkpath(path)) {
            *error = u"cannot make "_s + root.filePath(path);
            return false;
        }
        if (!cover(album.colour, seed++).save(root.filePath(path + u"/cover.jpg"_s), "JPG")) {
            *error = u"cannot write "_s + root.filePath(path + u"/cover.jpg"_s);
            return false;
        }
        int number = 1;
        for (const char *track : album.tracks) {
            const QString name
                = u"%1 %2.wav"_s.arg(number, 2, 10, QChar(u'0')).arg(QString::fromUtf8(track));
            if (!write(root.filePath(path + u'/' + name), silentWav(2 + number), error))
                return false;
            ++number;
        }
    }
    // A clip without artwork of its own, in a folder whose folder.jpg stands for it.
    if (!root.mkpath(u"Videos/Clips"_s)
        || !cover(0x6a3d9a, seed).save(root.filePath(u"Videos/Clips/folder.jpg"_s), "JPG")) {
        *error = u"cannot write "_s + root.filePath(u"Videos/Clips/folder.jpg"_s);
        return false;
    }
    return write(root.filePath(u"Videos/Clips/Harbour at dusk.mp4"_s), QByteArray(), error);
}

} // namespace orvia::test
