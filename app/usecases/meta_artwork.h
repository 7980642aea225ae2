#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QList>
#include <QSize>

// The cover picture a tag edit sends to the streamer: a JPEG of at most 180000 bytes that fits
// 600 × 600 on its first try. The decode, orientation, resize and encode work runs on a worker
// thread; the caller's thread only waits.
namespace orvia::meta_artwork {

inline constexpr qsizetype MaxArtworkBytes = 180000;
inline constexpr int MaxArtworkAttempts = 10;

// One encode: the picture resized to `size` and written as JPEG at `quality`.
struct ArtworkAttempt
{
    QSize size;
    int quality = 0;
    friend bool operator==(const ArtworkAttempt &, const ArtworkAttempt &) = default;
};

// `bytes` decoded as a picture with its orientation tag applied to its pixels; a null image
// when they are no picture.
[[nodiscard]] QImage decodeOriented(const QByteArray &bytes);

// The encodes tried for a decoded picture of `decoded`, in order: first fitted into
// 600 × 600 (never enlarged) at quality 85, then each side three quarters of the last but at
// least 256, and the quality 15 lower but at least 35. Ten in all.
[[nodiscard]] QList<ArtworkAttempt> artworkAttempts(QSize decoded);

// The same work on the calling thread. Bytes that are no picture come back unchanged when
// they fit the limit. Throws std::logic_error("ArtworkTooLarge:<bytes>") with the length of
// the input (no picture) or of the last JPEG (ten encodes all too large).
[[nodiscard]] QByteArray compressMetaArtworkNow(const QByteArray &bytes);

// compressMetaArtworkNow on a worker thread; its failure is thrown here.
[[nodiscard]] QCoro::Task<QByteArray> compressMetaArtwork(QByteArray bytes);

} // namespace orvia::meta_artwork
