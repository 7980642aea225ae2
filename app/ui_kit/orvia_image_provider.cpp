/*
 * Carries a memory-cache entry name through an image URL and back: sourceFor() encodes it for the
 * control, and requestImage() decodes it and looks the picture up.
 */
#include "ui_kit/orvia_image_provider.h"

#include "ui_kit/orvia_image_memory_cache.h"
#include "ui_kit/orvia_image_pipeline.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

OrviaImageProvider::OrviaImageProvider(OrviaImageMemoryCache &memory)
    : QQuickImageProvider(QQuickImageProvider::Image), m_memory(memory)
{ }

QUrl OrviaImageProvider::sourceFor(const QString &entry, int attempt)
{
    // Base64 keeps the entry's slashes, query signs and "#" out of the URL's structure.
    const QByteArray id = entry.toUtf8().toBase64(QByteArray::Base64UrlEncoding);
    // Attempt 2 of entry "k@300" gives the id "2/a0AzMDA=".
    return QUrl(u"image://"_s + QString::fromLatin1(OrviaImagePipeline::ProviderName) + u'/'
        + QString::number(attempt) + u'/' + QString::fromLatin1(id));
}

QImage OrviaImageProvider::requestImage(const QString &id, QSize *size, const QSize &)
{
    // Everything after the first slash is the entry; the attempt only makes the URL differ and is
    // ignored here.
    const QString encoded = id.section(u'/', 1);
    const QString entry = QString::fromUtf8(
        QByteArray::fromBase64(encoded.toLatin1(), QByteArray::Base64UrlEncoding));
    // The lookup also marks the entry as most recently used. If it was evicted meanwhile, the
    // image is null and the Image item reports an error.
    const QImage image = m_memory.find(entry);
    if (size)
        *size = image.size();
    return image;
}

} // namespace orvia
