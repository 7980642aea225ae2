/*
 * Lets the user choose an image and swaps it for a smaller copy where needed. The chooser is
 * awaited first, then the path, a time stamp and the temporary folder go by value to a pool
 * thread, which does the decoding and saving. A missing, failing or cancelled chooser ends with no
 * value, while trouble during shrinking falls back to the picked path.
 */
#include "orvia_one/app_state/util/legacy_gallery_pick.h"

#include "core/clock.h"
#include "core/logging.h"

#include <QCoroFuture>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFuture>
#include <QImage>
#include <QImageReader>
#include <QPromise>
#include <QThreadPool>
#include <QtConcurrent>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Not a coroutine: GCC 12 cannot keep the request's list initialisers in a coroutine frame.
QCoro::Task<QString> openChooser(const LegacyGalleryPick::FileChooser &chooser)
{
    return chooser(ImageFileRequest{});
}

// The promise gets one result and is finished on both branches, so the awaiting caller always
// wakes. QPromise cannot be copied; the shared pointer lets the worker's lambda and the fallback
// below both hold it.
QFuture<QString> shrinkOnWorker(QString path, qint64 nowMicros, QString tempFolder)
{
    // The worker gets values only and hands back a path; it shares nothing with the UI thread.
    auto promise = std::make_shared<QPromise<QString>>();
    QFuture<QString> future = promise->future();
    promise->start();
    const bool started
        = QThreadPool::globalInstance()->tryStart([promise, path, nowMicros, tempFolder] {
              QString result = path;
              try {
                  result = LegacyGalleryPick::shrinkPickedImage(path, nowMicros, tempFolder);
              } catch (...) {
                  // The picked file unchanged, as for any other failure of the worker.
              }
              promise->addResult(result);
              promise->finish();
          });
    // tryStart does not queue: when the global pool has no free thread the image is left as it is,
    // and the picked path becomes the answer at once.
    if (!started) {
        promise->addResult(path);
        promise->finish();
    }
    return future;
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<std::optional<QString>> LegacyGalleryPick::pickOne(Clock *clock, FileChooser chooser)
{
    Q_ASSERT(clock);
    if (!chooser) {
        Logging::w(u"LegacyGalleryPick: no file dialog installed"_s);
        co_return std::nullopt;
    }
    QString picked;
    try {
        QCoro::Task<QString> choosing = ORVIA_UNIT::openChooser(chooser);
        picked = co_await std::move(choosing);
    } catch (const std::exception &error) {
        Logging::caught(u"LegacyGalleryPick.pickOne"_s, error);
        co_return std::nullopt;
    }
    if (picked.isEmpty())
        co_return std::nullopt;

    // Taken before the worker starts, so the clock is not used from the pool thread.
    const qint64 nowMicros = clock->now().toMSecsSinceEpoch() * 1000;
    const QString tempFolder = QDir::tempPath();
    const QFuture<QString> shrinking = ORVIA_UNIT::shrinkOnWorker(picked, nowMicros, tempFolder);
    const QString shrunk = co_await shrinking;
    co_return shrunk;
}

QString LegacyGalleryPick::shrinkPickedImage(
    const QString &path, qint64 nowMicros, const QString &tempFolder)
{
    QImageReader header(path);
    const QByteArray format = header.format();
    if (format.isEmpty())
        return path;
    const QSize declared = header.size();
    // Judged from the header alone, so a 1600 × 1200 JPEG returns here without being decoded. A
    // GIF goes on whatever its size and ends as a still image, as does a file whose header gives
    // no size.
    if (declared.isValid() && format != "gif" && declared.width() <= MaxSide
        && declared.height() <= MaxSide)
        return path;

    QImageReader reader(path);
    reader.setAutoTransform(true); // upright by the orientation tag
    QImage image = reader.read(); // the first frame
    if (image.isNull())
        return path;
    // The longer side becomes 2048 and the other follows in proportion: 4000 × 3000 gives 2048 ×
    // 1536, and 3000 × 4000 gives 1536 × 2048. A square goes by its width.
    if (image.width() > MaxSide || image.height() > MaxSide) {
        image = image.height() > image.width()
            ? image.scaledToHeight(MaxSide, Qt::SmoothTransformation)
            : image.scaledToWidth(MaxSide, Qt::SmoothTransformation);
    }

    // JPEG has no alpha channel, so an image that carries one must be saved as PNG to keep it.
    const bool png = image.hasAlphaChannel();
    const QString target = QDir(tempFolder)
                               .filePath(u"orvia_pick_"_s + QString::number(nowMicros)
                                   + (png ? u".png"_s : u".jpg"_s));
    const bool saved = png ? image.save(target, "PNG") : image.save(target, "JPEG", 90);
    return saved ? target : path;
}

} // namespace orvia
