#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// One line of a lyric and when it starts (0 for a lyric without times).
struct KugouLyricLine
{
    QString text = {};
    double timeSec = 0;

    friend bool operator==(const KugouLyricLine &, const KugouLyricLine &) = default;
};

// Kugou's lyric payloads: Base64 of either the text itself or of its KRC form (a "krc1"
// header, then zlib data enciphered byte by byte with a fixed 16-byte key), and the turning
// of KRC into LRC and of LRC into timed lines.
namespace KugouLyrics {

// The 16 bytes every KRC body is enciphered with.
[[nodiscard]] const QByteArray &krcKey();
// The most a KRC payload may inflate to (the longest lyric is a few tens of kilobytes); one
// that would inflate further reads as no lyric.
inline constexpr qsizetype MaxLyricsBytes = 4 * 1024 * 1024;
// Standard or URL-safe Base64, padded or not; none when it does not decode.
[[nodiscard]] std::optional<QByteArray> base64Bytes(const QString &text);
// Without a leading byte-order mark and without control characters other than tab, line feed
// and carriage return.
[[nodiscard]] QString stripLyricNoise(const QString &text);
// The lyric text of a payload, or "" when it does not decode. A content type 0 or a "krc1"
// header is read as KRC.
[[nodiscard]] QString decodeLyricsText(const QString &content, qint64 contentType);
// Every KRC lyric line as "[mm:ss.fff]words", the word timings left out.
[[nodiscard]] QString krcToLrcText(const QString &krc);
// One entry per time tag of each line (a line without one at 0), sorted by time.
[[nodiscard]] QList<KugouLyricLine> parseLrcSubtitles(const QString &lrc);
// What the lyrics panel shows for a decoded lyric of `contentType`: timed lines when it holds
// a two-digit minute tag, else its non-empty lines at 0.
[[nodiscard]] QList<KugouLyricLine> linesOf(QString text, qint64 contentType);

} // namespace KugouLyrics

} // namespace orvia
