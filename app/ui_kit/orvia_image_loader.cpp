#include "ui_kit/orvia_image_loader.h"

#include "core/clock.h"
#include "core/network_reply.h"
#include "core/redaction.h"
#include "ui_kit/orvia_image_disk_cache.h"
#include "ui_kit/orvia_image_memory_cache.h"

#include <QBuffer>
#include <QFile>
#include <QFutureWatcher>
#include <QImageReader>
#include <QImageWriter>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

struct Decoded
{
    QImage image;
    QString error;
    std::optional<QString> storedPath;
};

// Reads `bytes` at most `maxSize` large (aspect kept; never enlarged).
QImage readScaled(const QByteArray &bytes, QSize maxSize, QString *error)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > maxSize.width() || size.height() > maxSize.height()))
        reader.setScaledSize(size.scaled(maxSize, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull() && error)
        *error = u"image decode failed: "_s + reader.errorString();
    return image;
}

// The copy the disk cache keeps: the downloaded bytes, or a re-encoded copy within the bounds.
QByteArray diskCopy(
    const QByteArray &bytes, std::optional<int> maxWidth, std::optional<int> maxHeight)
{
    if (!maxWidth && !maxHeight)
        return bytes;
    const QSize bounds(maxWidth.value_or(INT_MAX), maxHeight.value_or(INT_MAX));
    QBuffer probe;
    probe.setData(bytes);
    const QSize size = QImageReader(&probe).size();
    if (!size.isValid() || (size.width() <= bounds.width() && size.height() <= bounds.height()))
        return bytes;
    const QImage scaled = readScaled(bytes, bounds, nullptr);
    if (scaled.isNull())
        return bytes;
    QByteArray encoded;
    QBuffer out(&encoded);
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, scaled.hasAlphaChannel() ? "png" : "jpg");
    writer.setQuality(90);
    return writer.write(scaled) ? encoded : bytes;
}

Decoded decodeWork(QByteArray bytes, std::optional<QString> filePath, int decodeWidth,
    int decodeHeight, std::shared_ptr<OrviaImageDiskCache> diskCache, QString cacheKey,
    std::optional<int> diskMaxWidth, std::optional<int> diskMaxHeight)
{
    Decoded result;
    if (filePath) {
        QFile file(*filePath);
        if (!file.open(QIODevice::ReadOnly)) {
            result.error = u"image file could not load: "_s + file.errorString();
            return result;
        }
        bytes = file.readAll();
    }
    const OrviaDecodedImage decoded = orviaDecodeImage(bytes, decodeWidth, decodeHeight);
    result.image = decoded.image;
    result.error = decoded.error;
    // Only a picture that decodes is worth keeping.
    if (!filePath && diskCache && result.error.isEmpty())
        result.storedPath
            = diskCache->store(cacheKey, diskCopy(bytes, diskMaxWidth, diskMaxHeight));
    return result;
}

} // namespace ORVIA_UNIT
} // namespace

OrviaDecodedImage orviaDecodeImage(const QByteArray &bytes, int decodeWidth, int decodeHeight)
{
    OrviaDecodedImage result;
    const QSize bounds(decodeWidth, decodeHeight > 0 ? decodeHeight : INT_MAX);
    result.image = ORVIA_UNIT::readScaled(bytes, bounds, &result.error);
    return result;
}

QString OrviaImageLoader::entryOf(const OrviaImageRequest &request)
{
    return OrviaImageMemoryCache::entryKey(
        request.cacheKey, request.decodeWidth, request.decodeHeight);
}

struct OrviaImageLoader::Download
{
    std::unique_ptr<QNetworkReply> reply;
    TimerHandle stall;
};

OrviaImageLoader::OrviaImageLoader(Clock &clock, OrviaImageMemoryCache &memory, QObject *parent)
    : QObject(parent), m_clock(clock), m_memory(memory)
{ }

OrviaImageLoader::~OrviaImageLoader() = default;

void OrviaImageLoader::setConcurrentFetches(int limit)
{
    m_concurrentFetches = std::max(1, limit);
    startQueuedDownloads();
}

void OrviaImageLoader::load(const OrviaImageRequest &request, QObject *context, Done done)
{
    const QString entry = entryOf(request);
    if (!request.fresh && !m_memory.find(entry).isNull()) {
        done(OrviaImageResult{.entry = entry, .error = {}});
        return;
    }
    QList<Waiter> &waiters = m_entryWaiters[entry];
    waiters.append(Waiter{context, std::move(done)});
    // Followers wait for the load already running for this picture.
    if (waiters.size() > 1)
        return;
    if (request.filePath)
        startDecode(request, {}, true);
    else
        enqueueDownload(request);
}

void OrviaImageLoader::startDecode(const OrviaImageRequest &request, QByteArray bytes,
    bool fromFile, std::function<void()> decoded)
{
    const QString entry = entryOf(request);
    // Watched from this thread, not followed with QFuture::then: Qt 6.4 runs a continuation
    // set while its work is ending twice (once where it is set, once where the work ends), and
    // the second run, its promise handed on by the first, crashed.
    auto *watcher = new QFutureWatcher<ORVIA_UNIT::Decoded>(this);
    connect(watcher, &QFutureWatcherBase::finished, this,
        [this, watcher, entry, done = std::move(decoded)] {
            watcher->deleteLater();
            const ORVIA_UNIT::Decoded result = watcher->result();
            if (!result.image.isNull())
                m_memory.insert(entry, result.image);
            finishEntry(entry,
                OrviaImageResult{.entry = result.image.isNull() ? QString() : entry,
                    .error = result.error,
                    .storedPath = result.storedPath});
            if (done)
                done();
        });
    watcher->setFuture(QtConcurrent::run(ORVIA_UNIT::decodeWork, std::move(bytes),
        fromFile ? request.filePath : std::nullopt, request.decodeWidth, request.decodeHeight,
        request.fresh ? nullptr : m_diskCache, request.cacheKey, request.diskMaxWidth,
        request.diskMaxHeight));
}

void OrviaImageLoader::releaseDownloadSlot()
{
    --m_activeDownloads;
    startQueuedDownloads();
}

void OrviaImageLoader::finishEntry(const QString &entry, const OrviaImageResult &result)
{
    const QList<Waiter> waiters = m_entryWaiters.take(entry);
    for (const Waiter &waiter : waiters) {
        if (waiter.context)
            waiter.done(result);
    }
}

void OrviaImageLoader::enqueueDownload(const OrviaImageRequest &request)
{
    // Pictures come over the network only: the network access would read a "file:" address
    // from this computer's disk.
    const QString scheme = QUrl(request.url).scheme().toLower();
    if (scheme != u"http"_s && scheme != u"https"_s) {
        const QString entry = entryOf(request);
        QMetaObject::invokeMethod(
            this,
            [this, entry] {
                finishEntry(entry,
                    OrviaImageResult{.entry = {}, .error = u"image address is not http(s)"_s});
            },
            Qt::QueuedConnection);
        return;
    }
    QList<OrviaImageRequest> &requests = m_urlRequests[request.url];
    requests.append(request);
    if (requests.size() > 1)
        return;
    m_queuedUrls.append(request.url);
    startQueuedDownloads();
}

bool OrviaImageLoader::anyoneWaitsFor(const QString &url) const
{
    for (const OrviaImageRequest &request : m_urlRequests.value(url)) {
        const QString entry = entryOf(request);
        for (const Waiter &waiter : m_entryWaiters.value(entry)) {
            if (waiter.context)
                return true;
        }
    }
    return false;
}

void OrviaImageLoader::dropQueued(const QString &url)
{
    for (const OrviaImageRequest &request : m_urlRequests.take(url))
        m_entryWaiters.remove(entryOf(request));
}

void OrviaImageLoader::startQueuedDownloads()
{
    while (m_activeDownloads < m_concurrentFetches && !m_queuedUrls.isEmpty()) {
        const QString url = m_queuedUrls.takeFirst();
        // Whoever asked went meanwhile (a row scrolled away): the picture is not fetched.
        if (anyoneWaitsFor(url))
            startDownload(url);
        else
            dropQueued(url);
    }
}

void OrviaImageLoader::startDownload(const QString &url)
{
    ++m_activeDownloads;
    ++m_downloadCount;
    QNetworkRequest networkRequest{QUrl(url)};
    // Redirects follow the rule of every other request: a streamer's art port may not send the
    // app on to another host, nor any https address down to http.
    networkRequest.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    if (m_tls && networkRequest.url().scheme().compare(u"https"_s, Qt::CaseInsensitive) == 0)
        networkRequest.setSslConfiguration(*m_tls);
    auto download = std::make_shared<Download>();
    QNetworkAccessManager *network = m_networkOverride ? m_networkOverride.get() : &m_network;
    download->reply.reset(
        startBounded(MaximumImageBytes, [&] { return network->get(networkRequest); }));
    QNetworkReply *reply = download->reply.get();
    m_downloads.insert(url, download);
    ReplyBodyBound *body = &limitReplyBody(reply, MaximumImageBytes, [this, url] {
        finishDownload(url, {}, u"image is larger than %1 MiB"_s.arg(MaximumImageBytes >> 20));
    });

    followAllowedRedirects(reply, this, [this, url](const QUrl &to) {
        finishDownload(url, {}, u"image redirect refused: "_s + redaction::urlForLog(to));
    });

    // A server that sends its head, or a part of the body, and then nothing more fails the
    // load after 15 s of silence instead of holding the picture for ever.
    const auto armStall
        = [this, url, weak = std::weak_ptr<Download>(download)](const QString &reason) {
              const std::shared_ptr<Download> running = weak.lock();
              if (!running)
                  return;
              running->stall = m_clock.singleShot(
                  StallTimeout, this, [this, url, reason] { finishDownload(url, {}, reason); });
          };
    armStall(u"image head timeout"_s);
    connect(reply, &QNetworkReply::readyRead, this,
        [armStall] { armStall(u"image body idle timeout"_s); });
    connect(reply, &QNetworkReply::finished, this, [this, url, reply, body] {
        QString error;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A status the server answered is no network fault: it is not worth a retry.
        if (status >= 400)
            error = u"image request failed with status "_s + QString::number(status);
        else if (reply->error() != QNetworkReply::NoError)
            error = reply->errorString();
        finishDownload(url, error.isEmpty() ? body->takeBody(*reply) : QByteArray(), error);
    });
}

void OrviaImageLoader::finishDownload(const QString &url, QByteArray bytes, QString error)
{
    const std::shared_ptr<Download> download = m_downloads.take(url);
    if (!download)
        return;
    download->stall.cancel();
    download->reply->disconnect(this);
    if (download->reply->isRunning())
        download->reply->abort();
    // Deleting a reply inside its own signal is not safe.
    download->reply.release()->deleteLater();

    const QList<OrviaImageRequest> requests = m_urlRequests.take(url);
    if (!error.isEmpty() || requests.isEmpty()) {
        for (const OrviaImageRequest &request : requests) {
            finishEntry(entryOf(request), OrviaImageResult{.entry = {}, .error = error});
        }
        releaseDownloadSlot();
        return;
    }
    // The slot stays taken until the last of the picture's decodes is done. The loader owns
    // the decodes' continuations, so none runs after it went.
    auto decodesLeft = std::make_shared<qsizetype>(requests.size());
    for (const OrviaImageRequest &request : requests) {
        startDecode(request, bytes, false, [this, decodesLeft] {
            if (--*decodesLeft == 0)
                releaseDownloadSlot();
        });
    }
}

} // namespace orvia

#include "moc_orvia_image_loader.cpp"
