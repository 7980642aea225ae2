/*
 * Serves pictures by URL through an asynchronous response. The source URL carries the decode width
 * and the encoded picture URL; a request unpacks both on Qt's image thread, posts the work to the
 * pipeline's thread and returns the response at once. There the URL is resolved, keyed and loaded,
 * and the decoded picture is read from the memory cache into the response, whose finished() signal
 * tells Qt to fetch the texture. Each path through the posted work ends in one finish() call.
 */
#include "ui_kit/orvia_image_source_provider.h"

#include "resource/app_images.h"
#include "ui_kit/orvia_image_pipeline.h"

#include <QMutex>
#include <QMutexLocker>
#include <QQuickTextureFactory>

#include <climits>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QImage defaultThumbnail()
{
    // A resource URL "qrc:/x" is the file ":/x".
    return QImage(
        u":"_s + AppImages::assetUrl(QString::fromLatin1(OrviaDefaultThumbnailAsset)).path());
}

// Lives until it has sent finished(), which it always does once: Qt deletes it after that,
// also after a cancel.
class SourceResponse : public QQuickImageResponse
{
public:
    // The lock is released before finished() is emitted: a directly connected receiver may call
    // textureFactory(), which takes the same mutex.
    void finish(QImage image)
    {
        {
            const QMutexLocker lock(&m_mutex);
            m_image = std::move(image);
        }
        Q_EMIT finished();
    }

    // May run on another thread than finish(), hence the lock. A null image yields no factory,
    // which Qt treats as a failed picture.
    QQuickTextureFactory *textureFactory() const override
    {
        const QMutexLocker lock(&m_mutex);
        return QQuickTextureFactory::textureFactoryForImage(m_image);
    }

private:
    mutable QMutex m_mutex;
    QImage m_image;
};

} // namespace ORVIA_UNIT
} // namespace

OrviaImageSourceProvider::OrviaImageSourceProvider(OrviaImagePipeline &pipeline)
    : m_pipeline(&pipeline)
{ }

QUrl OrviaImageSourceProvider::orviaNetworkImageProvider(const QString &url, int decodeWidth)
{
    const QByteArray id = url.toUtf8().toBase64(QByteArray::Base64UrlEncoding);
    // A negative width becomes 0, which the request reads as no limit.
    return QUrl(u"image://"_s + QString::fromLatin1(ProviderName) + u'/'
        + QString::number(std::max(0, decodeWidth)) + u'/' + QString::fromLatin1(id));
}

QQuickImageResponse *OrviaImageSourceProvider::requestImageResponse(
    const QString &id, const QSize &)
{
    auto *response = new ORVIA_UNIT::SourceResponse;
    // Text that is no number also gives 0, so a malformed width means full size.
    const int decodeWidth = id.section(u'/', 0, 0).toInt();
    const QString raw = QString::fromUtf8(
        QByteArray::fromBase64(id.section(u'/', 1).toLatin1(), QByteArray::Base64UrlEncoding));
    if (!m_pipeline) {
        // Qt listens for finished() only once this returns.
        QMetaObject::invokeMethod(
            response, [response] { response->finish({}); }, Qt::QueuedConnection);
        return response;
    }
    // Runs on the UI thread, where the pipeline lives; the pointer is only read there.
    QMetaObject::invokeMethod(
        m_pipeline.get(),
        [pipeline = m_pipeline, response, decodeWidth, raw] {
            const std::optional<QString> resolved = orviaNetworkImageResolvedUrl(raw);
            if (!pipeline || !resolved) {
                response->finish(ORVIA_UNIT::defaultThumbnail());
                return;
            }
            OrviaImageRequest request;
            // Only the download URL carries the revision parameter. The cache key is built from
            // the plain resolved URL and shows the revision in its own way.
            request.url = resolved->contains(u"/v1/albumarts/"_s)
                ? orviaAlbumArtRequestUrl(*resolved, pipeline->busts())
                : *resolved;
            request.cacheKey = orviaNetworkImageCacheKey(*resolved, pipeline->busts());
            // Decoding never enlarges, so INT_MAX leaves the picture at its own width.
            request.decodeWidth = decodeWidth > 0 ? decodeWidth : INT_MAX;
            OrviaImageMemoryCache *memory = &pipeline->memory();
            // The callback may run before load() returns, when the picture is already in memory.
            // Passing the pipeline as context keeps the raw memory pointer valid: once the
            // pipeline is gone, the callback is not called.
            pipeline->loader().load(
                request, pipeline.get(), [response, memory](const OrviaImageResult &result) {
                    // A failed load has an empty entry and finishes with a null image, not the
                    // default thumbnail.
                    response->finish(
                        result.entry.isEmpty() ? QImage() : memory->find(result.entry));
                });
        },
        Qt::QueuedConnection);
    return response;
}

} // namespace orvia

#include "moc_orvia_image_source_provider.cpp"
