/*
 * Waits for a playlist's cover to change after an edit and reports the playlist once the new
 * picture can be fetched. A watch reduces the old cover to its key, then runs detached: it reloads
 * the playlist until the key differs, resolves the new address, probes it by download, and passes
 * the marked playlist to the callback. Reloading and probing each have their own budget of
 * attempts, and failures in either are absorbed as a used attempt. The watcher object shares only
 * its clock and download check with the coroutines.
 */
#include "orvia_one/shared/content/my_playlist_covers.h"

#include "core/clock.h"
#include "core/delete_later.h"
#include "core/detach.h"
#include "core/logging.h"
#include "core/network_reply.h"
#include "services/http/lan_proxy_factory.h"
#include "ui_kit/orvia_image_url.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int Attempts = 5;
constexpr int AnswerTimeoutMs = 20'000;

// A failing or empty load only costs its attempt.
QCoro::Task<std::optional<ContentItem>> loadOnce(MyPlaylistCoverWatcher::Loader loader)
{
    try {
        QCoro::Task<std::optional<ContentItem>> loading = loader();
        co_return co_await std::move(loading);
    } catch (const std::exception &error) {
        Logging::d(u"[cover] playlist reload failed: "_s + Logging::describe(error));
    }
    co_return std::nullopt;
}

QCoro::Task<bool> readyAfterChecks(
    Clock &clock, MyPlaylistCoverWatcher::DownloadCheck check, QString resolved)
{
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        // The pause comes before every attempt but the first, so a success or the last failure
        // returns without a wait: five failed checks cost four gaps, 2 s, plus the checks
        // themselves.
        if (attempt > 0)
            co_await clock.delay(CoverRetryGap);
        bool ok = false;
        try {
            QCoro::Task<bool> checking = check(resolved);
            ok = co_await std::move(checking);
        } catch (const std::exception &) {
            ok = false;
        }
        if (ok)
            co_return true;
    }
    co_return false;
}

QCoro::Task<bool> coverReady(Clock &clock, MyPlaylistCoverWatcher::DownloadCheck check, QString url)
{
    const std::optional<QString> resolved = orviaNetworkImageResolvedUrl(url);
    if (!resolved)
        co_return false;
    co_return co_await readyAfterChecks(clock, std::move(check), *resolved);
}

// Parameters other than the clock are held by value, because the caller has returned long before
// the loop ends.
QCoro::Task<> runWatch(Clock &clock, MyPlaylistCoverWatcher::DownloadCheck check,
    MyPlaylistCoverWatcher::Loader loader, MyPlaylistCoverWatcher::Update update,
    QString previousKey, QString marker)
{
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        if (attempt > 0)
            co_await clock.delay(CoverRetryGap);
        const std::optional<ContentItem> loaded = co_await loadOnce(loader);
        if (!loaded)
            continue;
        const QString key = coverKey(loaded->imageUrl);
        // A playlist without a cover, or still with the old one, costs an attempt; the same
        // picture at another size or host has an equal key and does not count as new.
        if (key.isEmpty() || key == previousKey)
            continue;
        const bool ready = co_await coverReady(clock, check, loaded->imageUrl.value_or(QString()));
        if (!ready)
            co_return;
        const std::string mark = marker.toStdString();
        const Json *flag = loaded->raw.is_object() && loaded->raw.contains(mark)
            ? &loaded->raw.at(mark)
            : nullptr;
        // The type is tested first because get<bool>() throws on a JSON value that is not a
        // boolean.
        if (flag && flag->is_boolean() && flag->get<bool>()) {
            update(*loaded);
            co_return;
        }
        ContentItem marked = *loaded;
        // Indexing by name throws on an array or a text, so a raw value that is no object is
        // replaced by an empty one before marking.
        if (!marked.raw.is_object())
            marked.raw = Json::object();
        marked.raw[mark] = true;
        update(std::move(marked));
        co_return;
    }
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString coverKey(const std::optional<QString> &url)
{
    const QString text = url.value_or(QString()).trimmed();
    if (text.isEmpty())
        return {};
    const QUrl parsed(text, QUrl::StrictMode);
    if (!parsed.isValid())
        return text;
    QString path = parsed.path(QUrl::FullyEncoded);
    if (path.startsWith(u'/'))
        path.remove(0, 1);
    if (path.isEmpty())
        return text;
    // Splitting comes before decoding, so an encoded slash cannot create an extra segment. For
    // example "/img/a%20b/640x640.jpg" splits into three, loses the size and gives "img/a b".
    QStringList segments = path.split(u'/');
    static const QRegularExpression sizeVariant(u"^\\d+x\\d+\\.jpg$"_s);
    if (sizeVariant.match(QUrl::fromPercentEncoding(segments.last().toUtf8())).hasMatch())
        segments.removeLast();
    for (QString &segment : segments)
        segment = QUrl::fromPercentEncoding(segment.toUtf8());
    return segments.join(u'/');
}

QCoro::Task<bool> coverHttpOk(QString url)
{
    const QUrl address(url.trimmed(), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty()
        || (scheme != u"http"_s && scheme != u"https"_s))
        co_return false;
    // Let go from the event loop: the coroutine resumes inside the reply's own "finished".
    const DeleteLaterPtr<QNetworkAccessManager> network(new QNetworkAccessManager);
    network->setProxyFactory(new LanProxyFactory());
    QNetworkRequest request(address);
    request.setTransferTimeout(AnswerTimeoutMs);
    const DeleteLaterPtr<QNetworkReply> reply(network->get(request));
    co_await replyFinished(reply.get());
    reply->readAll();
    // Without an HTTP answer the attribute is empty and reads as 0, which fails the test below, as
    // does a 204.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    co_return reply->error() == QNetworkReply::NoError &&status == 200;
}

MyPlaylistCoverWatcher::MyPlaylistCoverWatcher(Clock &clock, DownloadCheck check)
    : m_clock(&clock), m_check(check ? std::move(check) : DownloadCheck(&coverHttpOk))
{ }

QCoro::Task<bool> MyPlaylistCoverWatcher::playlistCoverReady(QString url) const
{
    return coverReady(*m_clock, m_check, std::move(url));
}

void MyPlaylistCoverWatcher::watchTidalMyPlaylistCover(
    Loader loader, Update update, std::optional<QString> previousCover) const
{
    watch(std::move(loader), std::move(update), std::move(previousCover), "_tidalMyPlaylist");
}

void MyPlaylistCoverWatcher::watchQobuzMyPlaylistCover(
    Loader loader, Update update, std::optional<QString> previousCover) const
{
    watch(std::move(loader), std::move(update), std::move(previousCover), "_qobuzMyPlaylist");
}

void MyPlaylistCoverWatcher::watch(
    Loader loader, Update update, std::optional<QString> previousCover, const char *marker) const
{
    const QString previousKey = coverKey(previousCover);
    // With no old key to compare, the first cover loaded would pass as a change.
    if (previousKey.isEmpty() || !loader || !update)
        return;
    detach(runWatch(*m_clock, m_check, std::move(loader), std::move(update), previousKey,
               QString::fromLatin1(marker)),
        u"cover.watch"_s);
}

} // namespace orvia
