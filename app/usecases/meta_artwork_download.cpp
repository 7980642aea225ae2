/*
 * Downloads one picture over https and answers it as a newly written JPEG, or nothing when a check
 * fails. fetch tests the address, lets a progress handler stop an oversized transfer, then judges
 * the finished reply and the address it ended at. The body goes to a pool thread running
 * reencodeNow, which is static and reads no member, and the coroutine waits for its future.
 */
#include "usecases/meta_artwork_download.h"

#include "core/logging.h"
#include "usecases/meta_artwork.h"

#include <QCoroFuture>
#include <QCoroNetworkReply>

#include <QBuffer>
#include <QFuture>
#include <QImage>
#include <QImageWriter>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

SearchedArtworkDownload::SearchedArtworkDownload(
    std::optional<QSslConfiguration> tls, Limits limits)
    : m_tls(std::move(tls)), m_limits(limits), m_network(std::make_unique<QNetworkAccessManager>())
{
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

SearchedArtworkDownload::~SearchedArtworkDownload() = default;

std::optional<QByteArray> SearchedArtworkDownload::reencodeNow(const QByteArray &bytes)
{
    const QImage decoded = meta_artwork::decodeOriented(bytes);
    if (decoded.isNull())
        return std::nullopt;
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(Quality);
    // JPEG has no alpha channel, so the pixels become plain RGB first. An empty output counts as
    // failure even if the writer reports success.
    if (!writer.write(decoded.convertToFormat(QImage::Format_RGB32)) || out.isEmpty())
        return std::nullopt;
    return out;
}

QCoro::Task<std::optional<QByteArray>> SearchedArtworkDownload::fetch(QUrl url)
{
    // Taken before the first suspension, so that the check after the network wait can tell whether
    // this object still exists.
    const Lifetime::Guard alive = m_lifetime.guard();
    if (!url.isValid() || url.scheme() != u"https"_s || url.host().isEmpty())
        co_return std::nullopt;
    QNetworkRequest request(url);
    request.setSslConfiguration(m_tls ? *m_tls : QSslConfiguration::defaultConfiguration());
    request.setTransferTimeout(int(m_limits.timeout.count()));
    // A redirect may not leave https.
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply(m_network->get(request));
    QPointer<QNetworkReply> watched(reply.get());
    QNetworkReply *pending = reply.get();
    bool tooLarge = false;
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
        [watched, &tooLarge, max = m_limits.maxBytes](qint64 received, qint64 total) {
            // The total is -1 while the length is unknown, so the received count is tested too.
            // With the default limit, an announced 20 MiB is stopped by its announcement, an
            // unannounced one once more than 10 MiB has arrived.
            if (received > max || total > max) {
                tooLarge = true;
                if (watched)
                    watched->abort();
            }
        });
    co_await pending;
    alive.check();
    if (tooLarge || reply->error() != QNetworkReply::NoError
        || reply->url().scheme() != u"https"_s) {
        // An abort also ends as a network error, so the flag is asked first to log the real
        // reason.
        Logging::w(u"[metaInfo] the searched picture was not taken"_s,
            tooLarge ? u"too large"_s : reply->errorString());
        co_return std::nullopt;
    }
    const QByteArray body = reply->readAll();
    if (body.isEmpty() || body.size() > m_limits.maxBytes)
        co_return std::nullopt;
    // QPromise can be moved but not copied; the shared pointer lets the pool's task keep it alive
    // until the result is in.
    auto promise = std::make_shared<QPromise<std::optional<QByteArray>>>();
    QFuture<std::optional<QByteArray>> done = promise->future();
    promise->start();
    // The worker gets its own copy of the bytes and hands back new ones.
    QThreadPool::globalInstance()->start([promise, input = body] {
        promise->addResult(reencodeNow(input));
        promise->finish();
    });
    co_return co_await done;
}

} // namespace orvia
