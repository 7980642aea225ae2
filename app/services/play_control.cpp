/*
 * Builds what is needed to hand the streamer a play queue: the base URL of its control port and
 * the JSON body. Addresses are first tried as a URL and then as a bare host, and both routes end
 * in the same formatter. The body grows in two steps: serviceQueueBody lays out the queue, then
 * deviceSetQueueBody adds the playlist and token.
 */
#include "services/play_control.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int PlayControlPort = 9283;

QString playControlBaseFor(const QString &scheme, QString host)
{
    // A colon here means IPv6, whose own colons would blur with the port separator: "::1" becomes
    // "[::1]" before ":9283" is added.
    if (host.contains(u':'))
        host = u'[' + host + u']';
    return scheme + u"://"_s + host + u':' + QString::number(PlayControlPort);
}

std::optional<QString> playControlBaseOfUrl(const QString &text)
{
    const QUrl url(text);
    // A bare host name parses as a path with no host, so an empty host sends the caller on to its
    // bare-address handling.
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const bool secure = url.scheme().compare(u"https"_s, Qt::CaseInsensitive) == 0;
    return playControlBaseFor(secure ? u"https"_s : u"http"_s, url.host());
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString playControlBase(const QString &address)
{
    if (const auto base = playControlBaseOfUrl(address))
        return *base;
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return address;
    if (trimmed.contains(u"://"_s)) {
        if (const auto base = playControlBaseOfUrl(trimmed))
            return *base;
    }
    QString host = trimmed;
    if (host.startsWith(u'[')) {
        // For "[::1]" the bracket is at 4, so mid(1, 3) gives "::1"; without a closing bracket the
        // text stays as it is.
        const qsizetype close = host.indexOf(u']');
        if (close > 0)
            host = host.mid(1, close - 1);
    }
    // Runs after the brackets are gone, so "[::1%eth0]" also ends as "::1".
    if (const qsizetype zone = host.indexOf(u'%'); zone >= 0)
        host.truncate(zone);
    return playControlBaseFor(u"http"_s, host);
}

Json serviceQueueBody(int playType, int shuffle, const char *itemsKey, Json items)
{
    Json body = Json::object();
    body["playType"] = playType;
    body["shuffle"] = shuffle;
    body[itemsKey] = std::move(items);
    body["currentPosition"] = 0;
    return body;
}

Json deviceSetQueueBody(
    const Json &body, const std::optional<QString> &token, const std::optional<Json> &playlist)
{
    Json result = body.is_object() ? body : Json::object();
    if (playlist) {
        result["playlist"] = *playlist;
        // The start position is dropped only when a playlist replaces it; without one the body's
        // own "currentPosition" stays.
        result.erase("currentPosition");
    }
    if (token && !token->isEmpty())
        result["orviaToken"] = *token;
    return result;
}

} // namespace orvia
