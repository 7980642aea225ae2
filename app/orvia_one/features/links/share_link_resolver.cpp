/*
 * Turns a shared text into a target, going to the network when the text itself does not parse. A
 * link is sorted into a Tidal short link or a maker page, and each has its own loop that
 * alternates a check of the next address with one request for it. The request never follows a
 * redirect itself; it hands the location back to the loop, so the new address meets the same
 * check. What comes out is a text again, which goes through the parser once more.
 */
#include "orvia_one/features/links/share_link_resolver.h"

#include "core/completer.h"
#include "orvia_one/features/links/share_link_hosts.h"
#include "orvia_one/features/links/share_link_parser.h"

#include <QCoroNetworkReply>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QStringDecoder>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int MaxRedirectRequests = 8;
constexpr int MaxPageRequests = 5;
// Measured in QString units after decoding, not in bytes: with 200,000 read and a chunk of 100,000
// more, the text is cut from 300,000 back to 262,144 and the request stops.
constexpr qsizetype PageTextLimit = 262'144;

// Ends a reply on whichever path the coroutine leaves by. Deletion is deferred because the
// coroutine can resume inside one of the reply's own signals, where destroying it at once would
// pull the object from under its caller.
struct ReplyAborter
{
    void operator()(QNetworkReply *reply) const
    {
        reply->abort();
        reply->deleteLater();
    }
};
using ReplyPtr = std::unique_ptr<QNetworkReply, ReplyAborter>;

// One answer as the resolver reads it. `failed`: the request did not give an answer to use.
struct Hop
{
    bool failed = true;
    std::optional<QString> location; // set when the answer carries exactly one
    QString text;
};

// The added dot keeps look-alike names out: for "example.com", "a.example.com" matches and
// "notexample.com" does not. Only the host is lowered here, so the list must already be lower
// case.
bool hostIsOrBelow(const QString &host, const QStringList &domains)
{
    const QString h = host.toLower();
    for (const QString &domain : domains) {
        if (h == domain || h.endsWith(u'.' + domain))
            return true;
    }
    return false;
}

// A failed lookup ends as an empty list, which hopAllowed refuses. The completer is copied into
// the callback, which can fire after this function has suspended.
QCoro::Task<QList<QHostAddress>> systemResolve(QString host)
{
    Completer<QList<QHostAddress>> found;
    QCoro::Task<QList<QHostAddress>> waiting = found.future();
    QHostInfo::lookupHost(host, qApp, [found](const QHostInfo &info) {
        found.safeComplete(
            info.error() == QHostInfo::NoError ? info.addresses() : QList<QHostAddress>());
    });
    co_return co_await std::move(waiting);
}

// The checks every hop passes before a request is made.
QCoro::Task<bool> hopAllowed(QUrl url, QStringList domains, ShareFetchRules::Resolve resolve)
{
    if (!url.isValid() || url.scheme() != u"https"_s || !hostIsOrBelow(url.host(), domains))
        co_return false;
    QCoro::Task<QList<QHostAddress>> lookup
        = resolve ? resolve(url.host()) : systemResolve(url.host());
    const QList<QHostAddress> addresses = co_await std::move(lookup);
    if (addresses.isEmpty())
        co_return false;
    // One refused address spoils the host, since the client may connect to any of those listed.
    for (const QHostAddress &address : addresses) {
        if (!ShareLinkResolver::isPublicAddress(address))
            co_return false;
    }
    co_return true;
}

// GETs `url` and reads its answer: the location when there is one (the body is not read),
// otherwise up to `textLimit` characters of UTF-8 text (0: no body wanted).
QCoro::Task<Hop> fetchHop(QNetworkAccessManager *client, QUrl url, ShareFetchRules rules,
    bool withUserAgent, qsizetype textLimit)
{
    QNetworkRequest request(rules.transport ? rules.transport(url) : url);
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(
        QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(int(rules.timeout.count()));
    if (withUserAgent)
        request.setRawHeader("user-agent", "OrviaOne/1.0");
    ReplyPtr reply(client->get(request));

    // The locals below are destroyed before `reply`, whose abort may still fire the handlers;
    // their shared copies keep the state alive until then.
    auto state = std::make_shared<Hop>();
    auto decoder = std::make_shared<QStringDecoder>(QStringDecoder::Utf8);
    auto done = std::make_shared<bool>(false);
    auto headersRead = std::make_shared<bool>(false);
    QNetworkReply *raw = reply.get();
    // Called from two signals and once more after the end, as an answer without a body may raise
    // no readyRead; the flag lets the first call that finds a status code decide.
    auto readHeaders = [raw, state, headersRead]() {
        if (*headersRead || !raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            return;
        *headersRead = true;
        QList<QByteArray> locations;
        for (const auto &[name, value] : raw->rawHeaderPairs()) {
            if (name.compare("location", Qt::CaseInsensitive) == 0)
                locations.append(value);
        }
        if (locations.size() > 1) {
            state->failed = true;
            return;
        }
        if (!locations.isEmpty() && !locations.first().trimmed().isEmpty())
            state->location = QString::fromUtf8(locations.first().trimmed());
        state->failed = false;
    };
    QObject::connect(raw, &QNetworkReply::metaDataChanged, raw, readHeaders);
    QObject::connect(raw, &QNetworkReply::readyRead, raw,
        [raw, state, decoder, done, headersRead, readHeaders, textLimit]() {
            readHeaders();
            if (*done)
                return;
            if (state->failed || state->location || textLimit == 0) {
                // A redirect's body, or one nobody reads: drained, not kept.
                *done = true;
                // `done` is set before the abort, because abort() emits finished and may resume
                // the coroutine there, which reads the flag to tell this cancellation from a real
                // network error.
                raw->abort();
                return;
            }
            // The decoder keeps state between chunks: the two bytes of "é" (C3 A9) may arrive in
            // different reads and still give one character.
            state->text += (*decoder)(raw->readAll());
            if (decoder->hasError()) {
                state->failed = true;
                *done = true;
                raw->abort();
            } else if (state->text.size() > textLimit) {
                // However the body arrives in chunks, no more than the limit is kept.
                state->text.truncate(textLimit);
                *done = true;
                raw->abort();
            }
        });
    co_await qCoro(raw).waitForFinished();
    readHeaders();
    if (!*done && raw->error() != QNetworkReply::NoError)
        state->failed = true;
    if (!*done && !state->failed && !state->location && textLimit > 0) {
        state->text += (*decoder)(raw->readAll());
        if (decoder->hasError())
            state->failed = true;
        state->text.truncate(textLimit);
    }
    co_return *state;
}

std::unique_ptr<QNetworkAccessManager> freshClient()
{
    auto client = std::make_unique<QNetworkAccessManager>();
    client->setCookieJar(nullptr);
    client->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    return client;
}

QStringList tidalDomains()
{
    return {QString::fromLatin1(ShareLinkHosts::TidalDomain),
        QString::fromLatin1(ShareLinkHosts::TidalShortHostA),
        QString::fromLatin1(ShareLinkHosts::TidalShortHostB)};
}

QStringList makerDomains()
{
    // The page's own host and the maker's other hosts below the brand domain.
    const QString host = QString::fromLatin1(ShareLinkHosts::OrviaShareHost);
    return {host.mid(host.indexOf(u'.') + 1)};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ShareLinkResolver::ShareLinkResolver(ShareFetchRules rules) : m_rules(std::move(rules))
{ }

bool ShareLinkResolver::isPublicAddress(const QHostAddress &address)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    if (isV4) {
        const QHostAddress a(v4);
        static const QList<std::pair<QHostAddress, int>> blocked{{QHostAddress(u"0.0.0.0"_s), 8},
            {QHostAddress(u"10.0.0.0"_s), 8}, {QHostAddress(u"100.64.0.0"_s), 10},
            {QHostAddress(u"127.0.0.0"_s), 8}, {QHostAddress(u"169.254.0.0"_s), 16},
            {QHostAddress(u"172.16.0.0"_s), 12}, {QHostAddress(u"192.168.0.0"_s), 16},
            {QHostAddress(u"224.0.0.0"_s), 3}};
        for (const auto &subnet : blocked) {
            if (a.isInSubnet(subnet))
                return false;
        }
        return true;
    }
    if (address.protocol() != QAbstractSocket::IPv6Protocol)
        return false;
    return !(address.isLoopback() || address.isLinkLocal() || address.isUniqueLocalUnicast()
        || address.isMulticast() || address == QHostAddress::AnyIPv6);
}

QCoro::Task<std::optional<QString>> ShareLinkResolver::resolveRedirect(QString link) const
{
    // Copied before the first wait; from here on the loop works on locals, so it does not depend
    // on the resolver outliving it.
    const ShareFetchRules rules = m_rules;
    const auto client = freshClient();
    const QStringList domains = tidalDomains();
    QUrl current(link);
    for (int i = 0; i < MaxRedirectRequests; ++i) {
        QCoro::Task<bool> checking = hopAllowed(current, domains, rules.resolve);
        if (!co_await std::move(checking))
            co_return std::nullopt;
        QCoro::Task<Hop> fetching = fetchHop(client.get(), current, rules, true, 0);
        const Hop hop = co_await std::move(fetching);
        if (hop.failed)
            co_return std::nullopt;
        if (!hop.location)
            co_return current.toString();
        // A relative location such as "/track/42" keeps the current scheme and host, so the next
        // check sees a full address.
        current = current.resolved(QUrl(*hop.location));
        // Stops as soon as the address can be read, without requesting it: a short link leading
        // straight to a track costs one request.
        if (ShareLinkParser::parseTidalShare(current.toString()))
            co_return current.toString();
    }
    // After eight redirects the last target is given back unrequested; the caller's parser decides
    // whether it names anything.
    co_return current.toString();
}

QCoro::Task<std::optional<QString>> ShareLinkResolver::fetchOrviaOriginLink(QString link) const
{
    const ShareFetchRules rules = m_rules;
    const auto client = freshClient();
    const QStringList domains = makerDomains();
    QUrl current(link);
    for (int i = 0; i < MaxPageRequests; ++i) {
        QCoro::Task<bool> checking = hopAllowed(current, domains, rules.resolve);
        if (!co_await std::move(checking))
            co_return std::nullopt;
        QCoro::Task<Hop> fetching = fetchHop(client.get(), current, rules, false, PageTextLimit);
        const Hop hop = co_await std::move(fetching);
        if (hop.failed)
            co_return std::nullopt;
        if (hop.location) {
            current = current.resolved(QUrl(*hop.location));
            continue;
        }
        // The first double-quoted value wins. Removing the backslashes turns an escaped "\/" back
        // into "/".
        static const QRegularExpression origin(u"originLink\\s*=\\s*\"([^\"]+)\""_s);
        const auto match = origin.match(hop.text);
        if (!match.hasMatch())
            co_return std::nullopt;
        co_return match.captured(1).remove(u'\\');
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<ShareTarget>> ShareLinkResolver::parseSharedTextAsync(QString text) const
{
    if (auto target = ShareLinkParser::parseSharedText(text))
        co_return target;
    const QString link = ShareLinkParser::shareUrl(text);
    if (link.isEmpty())
        co_return std::nullopt;
    const QUrl url(link, QUrl::StrictMode);
    if (url.isValid() && ShareLinkParser::isTidalShortUrl(url)) {
        QCoro::Task<std::optional<QString>> resolving = resolveRedirect(link);
        const std::optional<QString> resolved = co_await std::move(resolving);
        // An unchanged address brings nothing new, as the parser has already refused the text it
        // came from.
        if (!resolved || *resolved == link)
            co_return std::nullopt;
        co_return ShareLinkParser::parseSharedText(*resolved);
    }
    // A link that strict parsing rejects is matched by plain text; this only picks the path, as
    // hopAllowed still checks the parsed host before any request.
    const bool makerPage = url.isValid()
        ? ShareLinkParser::isOrviaOnePage(url)
        : link.toLower().contains(QLatin1StringView(ShareLinkHosts::OrviaShareHost));
    if (!makerPage)
        co_return std::nullopt;
    QCoro::Task<std::optional<QString>> fetching = fetchOrviaOriginLink(link);
    const std::optional<QString> origin = co_await std::move(fetching);
    if (!origin || origin->isEmpty())
        co_return std::nullopt;
    co_return ShareLinkParser::parseSharedText(*origin);
}

} // namespace orvia
