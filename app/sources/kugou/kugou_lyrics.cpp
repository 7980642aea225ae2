#include "sources/kugou/kugou_lyrics.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <zlib.h>

using namespace Qt::Literals::StringLiterals;

namespace orvia::KugouLyrics {

namespace {
namespace ORVIA_UNIT {

// Inflates zlib data (with its header); none when it is not whole, valid zlib data, or when
// it would inflate past MaxLyricsBytes (a few kilobytes of zlib can hold gigabytes).
std::optional<QByteArray> inflated(const QByteArray &data)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    stream.avail_in = uInt(data.size());
    QByteArray out;
    char buffer[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
        if (out.size() > MaxLyricsBytes) {
            status = Z_MEM_ERROR;
            break;
        }
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            status = Z_BUF_ERROR;
            break;
        }
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END)
        return std::nullopt;
    return out;
}

std::optional<QString> utf8Text(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QStringList linesWithoutReturns(const QString &text)
{
    QStringList lines = text.split(u'\n');
    for (QString &line : lines)
        line.remove(u'\r');
    return lines;
}

} // namespace ORVIA_UNIT
} // namespace

const QByteArray &krcKey()
{
    static const QByteArray key(
        "\x40\x47\x61\x77\x5e\x32\x74\x47\x51\x36\x31\x2d\xce\xd2\x6e\x69", 16);
    return key;
}

std::optional<QByteArray> base64Bytes(const QString &text)
{
    QString standard = text;
    standard.replace(u'-', u'+').replace(u'_', u'/');
    standard = standard.trimmed();
    while (standard.size() % 4 != 0)
        standard.append(u'=');
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        standard.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return decoded.decoded;
}

QString stripLyricNoise(const QString &text)
{
    static const QRegularExpression noise(
        u"[\\x{0000}-\\x{0008}\\x{000B}\\x{000C}\\x{000E}-\\x{001F}\\x{007F}]"_s);
    QString clean = text;
    if (clean.startsWith(QChar(0xFEFF)))
        clean.remove(0, 1);
    clean.remove(noise);
    return clean;
}

QString decodeLyricsText(const QString &content, qint64 contentType)
{
    if (content.isEmpty())
        return {};
    const std::optional<QByteArray> bytes = base64Bytes(content);
    if (!bytes || bytes->isEmpty())
        return {};
    const QString header = bytes->size() >= 4 ? QString::fromUtf8(bytes->left(4)) : QString();
    if (contentType != 0 && header != u"krc1"_s) {
        const std::optional<QString> text = ORVIA_UNIT::utf8Text(*bytes);
        return text ? stripLyricNoise(*text) : QString();
    }
    const QByteArray body = bytes->mid(4);
    const QByteArray &key = krcKey();
    QByteArray plain(body.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < body.size(); ++i)
        plain[i] = char(body[i] ^ key[i % key.size()]);
    const std::optional<QByteArray> unpacked = ORVIA_UNIT::inflated(plain);
    if (!unpacked)
        return {};
    const std::optional<QString> text = ORVIA_UNIT::utf8Text(*unpacked);
    return text ? stripLyricNoise(*text) : QString();
}

QString krcToLrcText(const QString &krc)
{
    static const QRegularExpression lyricLine(u"^\\[(\\d+),(\\d+)\\](.*)$"_s);
    static const QRegularExpression wordTag(u"<\\d+,\\d+,\\d+>"_s);
    QStringList out;
    for (const QString &line : ORVIA_UNIT::linesWithoutReturns(krc)) {
        const QRegularExpressionMatch match = lyricLine.match(line);
        if (!match.hasMatch())
            continue;
        bool ok = false;
        qint64 start = match.captured(1).toLongLong(&ok);
        if (!ok)
            start = 0;
        QString words = match.captured(3);
        words.remove(wordTag);
        words = words.trimmed();
        if (words.isEmpty())
            continue;
        out.append(u"[%1:%2.%3]"_s.arg(start / 60000, 2, 10, QChar(u'0'))
                       .arg((start / 1000) % 60, 2, 10, QChar(u'0'))
                       .arg(start % 1000, 3, 10, QChar(u'0'))
            + words);
    }
    return out.join(u'\n');
}

QList<KugouLyricLine> parseLrcSubtitles(const QString &lrc)
{
    static const QRegularExpression tag(u"\\[(\\d{1,2}):(\\d{2})(?:\\.(\\d{1,3}))?\\]"_s);
    static const QRegularExpression tagAndBlanks(u"\\[\\d{1,2}:\\d{2}(?:\\.\\d{1,3})?\\]\\s*"_s);
    QList<KugouLyricLine> entries;
    for (const QString &line : ORVIA_UNIT::linesWithoutReturns(lrc)) {
        if (line.trimmed().isEmpty())
            continue;
        QRegularExpressionMatchIterator tags = tag.globalMatch(line);
        if (!tags.hasNext()) {
            entries.append({line.trimmed(), 0});
            continue;
        }
        QString text = line;
        text.remove(tagAndBlanks);
        text = text.trimmed();
        while (tags.hasNext()) {
            const QRegularExpressionMatch match = tags.next();
            const QString fraction = match.captured(3).leftJustified(3, u'0');
            const double seconds = match.captured(1).toInt() * 60 + match.captured(2).toInt()
                + fraction.toInt() / 1000.0;
            entries.append({text, seconds});
        }
    }
    std::stable_sort(entries.begin(), entries.end(),
        [](const KugouLyricLine &a, const KugouLyricLine &b) { return a.timeSec < b.timeSec; });
    return entries;
}

QList<KugouLyricLine> linesOf(QString text, qint64 contentType)
{
    static const QRegularExpression twoDigitTag(u"\\[(\\d{2}):(\\d{2})(?:\\.(\\d{1,3}))?\\]"_s);
    if (text.isEmpty())
        return {};
    if (contentType == 0)
        text = krcToLrcText(text);
    if (twoDigitTag.match(text).hasMatch())
        return parseLrcSubtitles(text);
    QList<KugouLyricLine> lines;
    for (const QString &line : ORVIA_UNIT::linesWithoutReturns(text)) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines.append({trimmed, 0});
    }
    return lines;
}

} // namespace orvia::KugouLyrics
