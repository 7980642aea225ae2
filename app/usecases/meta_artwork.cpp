/*
 * Shrinks a cover picture to a JPEG of at most MaxArtworkBytes. The picture is decoded once, then
 * encoded at a falling series of sizes and qualities until one fits; if none does, an exception
 * carries the last size. The work is synchronous in compressMetaArtworkNow(), and
 * compressMetaArtwork() runs it on the global thread pool and awaits the answer.
 */
#include "usecases/meta_artwork.h"

#include <QCoroFuture>

#include <QBuffer>
#include <QFuture>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPromise>
#include <QString>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>

namespace orvia::meta_artwork {

namespace {
namespace ORVIA_UNIT {

constexpr int FirstFit = 600;
constexpr int FirstQuality = 85;
constexpr int SmallestSide = 256;
constexpr int LowestQuality = 35;
constexpr int QualityStep = 15;
constexpr double SideStep = 0.75;

[[noreturn]] void tooLarge(qsizetype bytes)
{
    throw std::logic_error("ArtworkTooLarge:" + std::to_string(bytes));
}

// The worker's answer: the bytes, or the message of its failure.
struct Compressed
{
    QByteArray bytes;
    std::optional<std::string> failure;
};

// The write result is not returned: an encoder that produces nothing leaves the array empty, and
// the caller counts that as a failed attempt.
QByteArray jpegOf(const QImage &image, int quality)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.write(image);
    return out;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// For 1200x800 the scale is 0.5, so the series starts with 600x400 at quality 85, then 450x300 at
// 70, then 337x256 at 55, for as many steps as MaxArtworkAttempts allows. The scale never exceeds
// 1.0, so the first attempt does not enlarge. The lower bound of 1 keeps very thin pictures valid:
// 6000x1 gives 600x1, not a height of 0.
QList<ArtworkAttempt> artworkAttempts(QSize decoded)
{
    const int width = std::max(decoded.width(), 1);
    const int height = std::max(decoded.height(), 1);
    const double scale = std::min({1.0, double(FirstFit) / height, double(FirstFit) / width});
    ArtworkAttempt attempt{.size = QSize(std::max(1, int(std::floor(width * scale))),
                               std::max(1, int(std::floor(height * scale)))),
        .quality = FirstQuality};
    QList<ArtworkAttempt> attempts;
    for (int i = 0; i < MaxArtworkAttempts; ++i) {
        attempts.append(attempt);
        // The minimum holds for each side separately, so the proportions shift once one side
        // reaches it: above, 225 is raised to 256 while the width goes on shrinking.
        attempt.size
            = QSize(std::max(SmallestSide, int(std::floor(attempt.size.width() * SideStep))),
                std::max(SmallestSide, int(std::floor(attempt.size.height() * SideStep))));
        attempt.quality = std::max(LowestQuality, attempt.quality - QualityStep);
    }
    return attempts;
}

QImage decodeOriented(const QByteArray &bytes)
{
    QBuffer input;
    input.setData(bytes);
    input.open(QIODevice::ReadOnly);
    QImageReader reader(&input);
    // Applies the orientation stored in the file, so the size that the attempts start from is that
    // of the upright picture.
    reader.setAutoTransform(true);
    return reader.read();
}

QByteArray compressMetaArtworkNow(const QByteArray &bytes)
{
    const QImage decoded = decodeOriented(bytes);
    if (decoded.isNull()) {
        // Bytes that cannot be decoded are passed on unchanged if they already fit, and fail only
        // when too large.
        if (bytes.size() <= MaxArtworkBytes)
            return bytes;
        tooLarge(bytes.size());
    }
    qsizetype lastLength = 0;
    for (const ArtworkAttempt &attempt : artworkAttempts(decoded.size())) {
        // Each attempt starts again from the decoded picture.
        const QImage sized = attempt.size == decoded.size()
            ? decoded
            : decoded.scaled(attempt.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QByteArray jpeg = jpegOf(sized, attempt.quality);
        if (!jpeg.isEmpty() && jpeg.size() <= MaxArtworkBytes)
            return jpeg;
        lastLength = jpeg.size();
    }
    tooLarge(lastLength);
}

QCoro::Task<QByteArray> compressMetaArtwork(QByteArray bytes)
{
    // QPromise can only be moved. The shared pointer keeps the job's lambda copyable and the
    // promise alive until the worker is done with it.
    auto promise = std::make_shared<QPromise<Compressed>>();
    QFuture<Compressed> done = promise->future();
    promise->start();
    // The worker gets its own copy of the bytes and hands back new ones: nothing is shared.
    QThreadPool::globalInstance()->start([promise, input = std::move(bytes)] {
        Compressed result;
        // An exception must not escape a pool job, so its message travels back as data and is
        // thrown again in the awaiting coroutine.
        try {
            result.bytes = compressMetaArtworkNow(input);
        } catch (const std::exception &error) {
            result.failure = error.what();
        }
        // The result has to be added before finish(), which completes the future and lets the
        // coroutine go on to read it.
        promise->addResult(std::move(result));
        promise->finish();
    });
    Compressed result = co_await done;
    if (result.failure)
        throw std::logic_error(*result.failure);
    co_return std::move(result.bytes);
}

} // namespace orvia::meta_artwork
