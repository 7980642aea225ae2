/*
 * Sorts URLs of a video site into kinds (home, watch, shorts, playlist, sign-in, app store) and
 * rewrites them, with a record of host names as its only configuration. Small file-local helpers
 * parse a URL or search its raw text, and the rules are built from them; several rules try the
 * parsed form first and fall back to the raw text. Rules also lean on each other: the load block
 * asks the sign-in and app-scheme rules first, and playlist navigation combines the list id, watch
 * and shorts tests. No call changes anything, so results depend on the arguments and the site
 * record alone.
 */
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_youtube_utils.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A URL with a scheme that Qt reads; anything else counts as not parsed.
std::optional<QUrl> youtubeParsed(const QString &text)
{
    const QUrl url(text, QUrl::TolerantMode);
    // A relative text such as "watch?v=abc" is a valid QUrl, so it is the scheme test that turns
    // it away.
    if (!url.isValid() || url.scheme().isEmpty())
        return std::nullopt;
    return url;
}

QString youtubeHostOf(const QUrl &url)
{
    QString host = url.host().toLower();
    if (url.port() != -1)
        host += u':' + QString::number(url.port());
    return host;
}

std::optional<QString> youtubeQuery(const QUrl &url, const QString &key)
{
    const QUrlQuery query(url);
    if (!query.hasQueryItem(key))
        return std::nullopt;
    // A key without a value gives an empty string, not nullopt, so callers can tell "list=" from
    // no list at all. Decoding turns "%26" into "&" only after the query was split.
    return query.queryItemValue(key, QUrl::FullyDecoded);
}

QStringList youtubeSegments(const QUrl &url)
{
    // Skipping empty parts makes slashes at the end or in a row harmless: "/shorts//abc/" gives
    // "shorts" and "abc".
    return url.path().split(u'/', Qt::SkipEmptyParts);
}

// The text after the first `marker` up to the first of `stops`; none without the marker.
std::optional<QString> youtubeAfter(
    const QString &text, const QString &marker, const QString &stops)
{
    const qsizetype at = text.indexOf(marker);
    if (at < 0)
        return std::nullopt;
    QString rest = text.mid(at + marker.size());
    // Each stop cuts what the previous one left, so the earliest stop in the text wins whatever
    // their order: "abc#t&x" with "&?#" becomes "abc#t", then "abc".
    for (const QChar stop : stops) {
        const qsizetype end = rest.indexOf(stop);
        if (end >= 0)
            rest.truncate(end);
    }
    return rest;
}

bool youtubeContainsAny(const QString &text, const QStringList &markers)
{
    for (const QString &marker : markers) {
        // Every text contains the empty string, so without this test a host left unset in the site
        // record would match every URL.
        if (!marker.isEmpty() && text.contains(marker))
            return true;
    }
    return false;
}

QString youtubeCut(QString text, const QString &marker)
{
    // Without the marker the text comes back whole, where youtubeAfter() reports none.
    const qsizetype at = text.indexOf(marker);
    if (at >= 0)
        text.truncate(at);
    return text;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The site

ZiruzIruzYoutubeSite ZiruzIruzYoutubeSite::publicSite()
{
    // providerAccountsPrefix ends in a dot and names no top-level domain, so one marker matches
    // both "accounts.google.com" and "accounts.google.co.kr".
    return {.siteDomain = u"youtube.com"_s,
        .shortLinkDomain = u"youtu.be"_s,
        .desktopHost = u"www.youtube.com"_s,
        .mobileHost = u"m.youtube.com"_s,
        .musicHost = u"music.youtube.com"_s,
        .studioHost = u"studio.youtube.com"_s,
        .siteAccountsHost = u"accounts.youtube.com"_s,
        .kidsDomain = u"youtubekids.com"_s,
        .providerAccountsPrefix = u"accounts.google."_s,
        .providerDomain = u"google.com"_s,
        .providerKoreanDomain = u"google.co.kr"_s,
        .appleStoreHost = u"apps.apple.com"_s,
        .androidStoreHost = u"play.google.com"_s};
}

// The site domain, desktop host and mobile host are the same text here, port included, so the
// three home URLs are equal and origins() has one entry.
ZiruzIruzYoutubeSite ZiruzIruzYoutubeSite::loopback(const QString &host)
{
    // The refused areas and the provider live on names nobody serves.
    return {.siteDomain = host,
        .shortLinkDomain = u"short.invalid"_s,
        .desktopHost = host,
        .mobileHost = host,
        .musicHost = u"music.site.invalid"_s,
        .studioHost = u"studio.site.invalid"_s,
        .siteAccountsHost = u"accounts.site.invalid"_s,
        .kidsDomain = u"kids.invalid"_s,
        .providerAccountsPrefix = u"accounts.provider."_s,
        .providerDomain = u"provider.invalid"_s,
        .providerKoreanDomain = u"provider.kr.invalid"_s,
        .appleStoreHost = u"apple-store.invalid"_s,
        .androidStoreHost = u"android-store.invalid"_s};
}

QString ZiruzIruzYoutubeSite::desktopHome() const
{
    return u"https://"_s + desktopHost + u'/';
}

QString ZiruzIruzYoutubeSite::mobileHome() const
{
    return u"https://"_s + mobileHost + u'/';
}

QString ZiruzIruzYoutubeSite::siteHome() const
{
    return u"https://"_s + siteDomain + u'/';
}

QString ZiruzIruzYoutubeSite::siteCookieDomain() const
{
    // The leading dot is the cookie notation for a domain together with its subdomains.
    return u'.' + siteDomain;
}

QStringList ZiruzIruzYoutubeSite::origins() const
{
    QStringList origins;
    for (const QString &host : {desktopHost, mobileHost, siteDomain}) {
        const QString origin = u"https://"_s + host;
        // Hosts may coincide, as they do in loopback(); the first one keeps its place in the
        // order.
        if (!origins.contains(origin))
            origins.append(origin);
    }
    return origins;
}

QString ZiruzIruzYoutubeSite::desktopWatchUrl(const QString &videoId) const
{
    // The id is not encoded, so it must already be fit to stand as a query value.
    return desktopHome() + u"watch?v="_s + videoId;
}

QString ZiruzIruzYoutubeSite::desktopPlaylistUrl(const QString &listId) const
{
    // Encoding keeps an "&" or "#" inside the id from ending the parameter: "a&b" is sent as
    // "a%26b". The encoded bytes are plain ASCII, which makes fromLatin1() exact.
    return desktopHome() + u"playlist?app=desktop&list="_s
        + QString::fromLatin1(QUrl::toPercentEncoding(listId));
}

QString ZiruzIruzYoutubeSite::barePlaylistUrl(const QString &listId) const
{
    return siteHome() + u"playlist?list="_s + listId + u"&index=1"_s;
}

// The rules

QString ZiruzIruzYoutubeUtils::hostOf(const QString &url)
{
    const std::optional<QUrl> parsedUrl = youtubeParsed(url);
    // Empty also for a URL that parses but has no host, such as "about:blank".
    return parsedUrl ? youtubeHostOf(*parsedUrl) : QString();
}

bool ZiruzIruzYoutubeUtils::isYoutubeHome(const QString &url) const
{
    if (url.isEmpty())
        return true;
    const std::optional<QUrl> parsedUrl = youtubeParsed(url);
    // Text that does not parse has no host or path to test, so only a literal mobile home prefix
    // makes it home.
    if (!parsedUrl)
        return url.startsWith(m_site.mobileHome());
    if (!youtubeHostOf(*parsedUrl).contains(m_site.siteDomain))
        return false;
    const QString path = parsedUrl->path();
    return path.isEmpty() || path == u"/" || path == u"/feed" || path == u"/feed/";
}

bool ZiruzIruzYoutubeUtils::isYoutubeHost(const QString &url) const
{
    const QString host = hostOf(url);
    // Only the host is searched, so a site address carried in another host's path or query does
    // not count.
    return !host.isEmpty()
        && (host.contains(m_site.siteDomain) || host.contains(m_site.shortLinkDomain));
}

bool ZiruzIruzYoutubeUtils::isGoogleAuthFlow(const QString &url) const
{
    // The whole address is searched, not just the host, and in lower case, because sign-in hops
    // mix cases: a path ending in "/SetSID" has to match "/setsid".
    const QString lower = url.toLower();
    const QString provider = m_site.providerDomain.toLower();
    const QString korean = m_site.providerKoreanDomain.toLower();
    return youtubeContainsAny(lower,
        {m_site.providerAccountsPrefix.toLower(), m_site.siteAccountsHost.toLower(),
            provider + u"/signin"_s, provider + u"/oauth"_s, korean + u"/signin"_s,
            korean + u"/oauth"_s, m_site.siteDomain.toLower() + u"/signin"_s, u"/setsid"_s,
            u"/clearsid"_s});
}

bool ZiruzIruzYoutubeUtils::isExternalStoreUrl(const QString &url) const
{
    const QString lower = url.toLower();
    // These schemes open a store app directly and carry no store host, so they are recognised by
    // how the text starts.
    if (lower.startsWith(u"itms-apps:"_s) || lower.startsWith(u"itms:"_s)
        || lower.startsWith(u"market:"_s))
        return true;
    // The Android store shares its host with other pages, hence the added path:
    // "play.google.com/store/apps" counts, "play.google.com/books" does not.
    return youtubeContainsAny(
        lower, {m_site.appleStoreHost.toLower(), m_site.androidStoreHost.toLower() + u"/store"_s});
}

std::optional<QString> ZiruzIruzYoutubeUtils::unwrapYoutubeRedirect(const QString &url) const
{
    const std::optional<QUrl> parsedUrl = youtubeParsed(url);
    if (!parsedUrl || !youtubeHostOf(*parsedUrl).contains(m_site.siteDomain)
        || !parsedUrl->path().toLower().contains(u"/redirect"_s))
        return std::nullopt;
    // The first key present decides, even when it is empty: "/redirect?q=&url=x" gives none and
    // never looks at "url". A target found is returned decoded, ready to load.
    for (const QString &key : {u"q"_s, u"redir"_s, u"url"_s}) {
        if (const std::optional<QString> value = youtubeQuery(*parsedUrl, key))
            return value->isEmpty() ? std::nullopt : value;
    }
    return std::nullopt;
}

std::optional<QString> ZiruzIruzYoutubeUtils::httpsUrlFromAppScheme(
    const QString &url, const std::optional<QString> &fallbackHttps) const
{
    const std::optional<QUrl> parsedUrl = youtubeParsed(url);
    if (!parsedUrl)
        return std::nullopt;
    const QString scheme = parsedUrl->scheme().toLower();
    if (scheme != u"youtube" && scheme != u"vnd.youtube" && scheme != u"com.google.youtube")
        return std::nullopt;
    if (youtubeHostOf(*parsedUrl).contains(m_site.siteDomain)) {
        QUrl https = *parsedUrl;
        https.setScheme(u"https"_s);
        return https.toString();
    }
    const qsizetype start = url.indexOf(u"://"_s);
    QString rest = url.mid(start + 3);
    const qsizetype second = rest.indexOf(u"://"_s);
    if (second >= 0)
        rest.truncate(second);
    while (rest.startsWith(u'/'))
        rest.remove(0, 1);
    if (rest.toLower().contains(m_site.siteDomain))
        return u"https://"_s + rest;
    const QString fallback = fallbackHttps.value_or(m_site.mobileHome());
    // Without a host there is nothing to carry over, and the fallback is returned unchanged.
    if (parsedUrl->host().isEmpty())
        return fallback;
    QUrl target(fallback);
    target.setPath(parsedUrl->path());
    target.setQuery(parsedUrl->query());
    return target.toString();
}

bool ZiruzIruzYoutubeUtils::shouldBlockLoad(const QString &url) const
{
    // The exemptions must run before the marker list, since a sign-in address may contain one of
    // its markers, such as "oauthredirect".
    if (isGoogleAuthFlow(url))
        return false;
    if (url.contains(u"oauthredirect"_s)
        && (url.contains(u"google"_s) || url.contains(u"youtube"_s)))
        return false;
    // An app URL that has an https form is reported as not blocked; a caller that wants that form
    // has to ask httpsUrlFromAppScheme() itself. The app-scheme markers below therefore matter
    // where such a scheme sits inside another URL or the text does not parse.
    if (httpsUrlFromAppScheme(url))
        return false;
    return youtubeContainsAny(url,
        {u"youtube://"_s, u"vnd.youtube://"_s, u"com.google.youtube://"_s, u"intent://"_s,
            m_site.siteDomain + u"/channel_switcher"_s, u"launch_app"_s, u"app_redirect"_s,
            u"oauthredirect"_s});
}

bool ZiruzIruzYoutubeUtils::shouldWarnBlockedPath(const QString &url) const
{
    // The slash after "shorts" matters: "youtube.com/shorts/abc" is warned about, the bare feed
    // "youtube.com/shorts" is not, though isShortsUrl() accepts both.
    return youtubeContainsAny(url,
        {m_site.siteDomain + u"/shorts/"_s, m_site.musicHost, m_site.studioHost,
            m_site.desktopHost + u"/kids"_s, m_site.kidsDomain, m_site.siteDomain + u"/premium"_s,
            m_site.siteDomain + u"/labs"_s});
}

bool ZiruzIruzYoutubeUtils::isShortsUrl(const QString &url) const
{
    static const QRegularExpression shorts(u"/shorts/?([?#]|$)"_s);
    // The last two tests need no host, so "/shorts/abc" and "/shorts?x=1" count as relative
    // addresses too; the expression covers the feed with or without its final slash.
    return url.toLower().contains(m_site.siteDomain.toLower() + u"/shorts"_s)
        || url.contains(u"/shorts/"_s) || shorts.match(url).hasMatch();
}

bool ZiruzIruzYoutubeUtils::isShortsFeedUrl(const QString &url) const
{
    const std::optional<QUrl> parsedUrl = youtubeParsed(url);
    if (!parsedUrl || !youtubeHostOf(*parsedUrl).contains(m_site.siteDomain))
        return false;
    const QStringList parts = youtubeSegments(*parsedUrl);
    // Exactly one segment is the feed; "/shorts/abc" has two and is a single video, which
    // shortsVideoId() handles.
    return parts.size() == 1 && parts.constFirst().compare(u"shorts"_s, Qt::CaseInsensitive) == 0;
}

std::optional<QString> ZiruzIruzYoutubeUtils::shortsVideoId(const QString &url) const
{
    if (isShortsFeedUrl(url))
        return std::nullopt;
    const std::optional<QUrl> parsedUrl = youtubeParsed(url);
    if (!parsedUrl || !youtubeHostOf(*parsedUrl).contains(m_site.siteDomain))
        return std::nullopt;
    const QStringList parts = youtubeSegments(*parsedUrl);
    if (parts.size() < 2 || parts.constFirst().compare(u"shorts"_s, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // The query is already split off, but the path arrives decoded, so "abc%3Fx" reads "abc?x"
    // here and is cut to "abc".
    const QString id = youtubeCut(parts.at(1), u"?"_s).trimmed();
    return id.isEmpty() ? std::nullopt : std::optional(id);
}

// Tries the sources in turn: the "v" parameter on any host, the first segment of a short link,
// "watch?v=" anywhere in the text, then a shorts path. A blank result passes on to the next, so a
// returned id is never empty.
std::optional<QString> ZiruzIruzYoutubeUtils::videoIdFromUrl(const QString &url) const
{
    if (const std::optional<QUrl> parsedUrl = youtubeParsed(url)) {
        const QString v = youtubeQuery(*parsedUrl, u"v"_s).value_or(QString()).trimmed();
        if (!v.isEmpty())
            return v;
        const QStringList parts = youtubeSegments(*parsedUrl);
        if (youtubeHostOf(*parsedUrl).contains(m_site.shortLinkDomain) && !parts.isEmpty()) {
            const QString first = parts.constFirst().trimmed();
            if (!first.isEmpty())
                return first;
        }
    }
    // Reaches relative text such as "/watch?v=abc#t", and a watch address nested in another
    // parameter's value, which the parsed query does not show as "v".
    if (const std::optional<QString> watched = youtubeAfter(url, u"watch?v="_s, u"&?#"_s)) {
        const QString id = watched->trimmed();
        if (!id.isEmpty())
            return id;
    }
    return shortsVideoId(url);
}

std::optional<QString> ZiruzIruzYoutubeUtils::watchVideoId(const QString &url) const
{
    if (const std::optional<QUrl> parsedUrl = youtubeParsed(url)) {
        const QString v = youtubeQuery(*parsedUrl, u"v"_s).value_or(QString()).trimmed();
        if (!v.isEmpty())
            return v;
    }
    // Short links and shorts are left out on purpose of this narrower rule, and the id is not
    // tested for being empty: "watch?v=&t=1" gives a present but empty string, so callers check
    // both.
    return youtubeAfter(url, u"watch?v="_s, u"&"_s);
}

QString ZiruzIruzYoutubeUtils::canonicalWatchUrl(const QString &url) const
{
    if (const std::optional<QString> id = videoIdFromUrl(url))
        return m_site.desktopWatchUrl(*id);
    // Each cut drops the whole tail, not one parameter: "x?a=1&list=L&t=5" becomes "x?a=1".
    return youtubeCut(youtubeCut(youtubeCut(url, u"&index"_s), u"&list"_s), u"&pp"_s);
}

bool ZiruzIruzYoutubeUtils::isVideoPlayUrl(const QString &url) const
{
    const QString lower = url.toLower();
    // The first test accepts "v" in any position, as in "/watch?app=desktop&v=abc". A short link
    // needs the slash after its domain, so the bare domain is not a video.
    return (lower.contains(m_site.siteDomain.toLower() + u"/watch"_s) && lower.contains(u"v="_s))
        || lower.contains(m_site.shortLinkDomain.toLower() + u'/')
        || url.startsWith(m_site.desktopHome() + u"watch?v="_s)
        || url.startsWith(m_site.mobileHome() + u"watch?v="_s);
}

std::optional<QString> ZiruzIruzYoutubeUtils::playlistListId(const QString &url) const
{
    // Once the URL parses its query alone decides, and the id may be empty; the text searches
    // below serve relative addresses such as "/watch?v=a&list=PL1".
    if (const std::optional<QUrl> parsedUrl = youtubeParsed(url))
        return youtubeQuery(*parsedUrl, u"list"_s);
    if (std::optional<QString> id = youtubeAfter(url, u"playlist?list="_s, u"&"_s))
        return id;
    return youtubeAfter(url, u"&list="_s, u"&"_s);
}

bool ZiruzIruzYoutubeUtils::isPlaylistDetailUrl(const QString &url) const
{
    const QString lower = url.toLower();
    return lower.contains(u"/playlist"_s) || lower.contains(u"playlist?"_s);
}

QString ZiruzIruzYoutubeUtils::playlistCanonicalUrl(const QString &listId) const
{
    return m_site.desktopPlaylistUrl(listId);
}

// Gives the playlist page to open instead of `url`, or none when `url` should be left to load as
// it is.
std::optional<QString> ZiruzIruzYoutubeUtils::playlistDetailNavUrl(
    const QString &url, const QString &current) const
{
    if (url.contains(u"start_radio"_s))
        return std::nullopt;
    const std::optional<QString> list = playlistListId(url);
    if (!list || list->isEmpty())
        return std::nullopt;
    // When `current` already shows this list, a link to one of its entries (with "index=" or
    // "pp=") and a link to the list itself give none, which avoids reopening the page. From
    // anywhere else the same links lead to the playlist page.
    const bool sameList = isPlaylistDetailUrl(current) && playlistListId(current) == list;
    if (sameList) {
        if (isVideoPlayUrl(url) && (url.contains(u"index="_s) || url.contains(u"pp="_s)))
            return std::nullopt;
        if (isPlaylistDetailUrl(url))
            return std::nullopt;
    }
    const QString target = playlistCanonicalUrl(*list);
    // The built address has to pass the same rules as any other, so a target that they class as a
    // video or shorts is not handed out.
    if (isVideoPlayUrl(target) || isShortsUrl(target) || !isPlaylistDetailUrl(target))
        return std::nullopt;
    return target;
}

bool ZiruzIruzYoutubeUtils::hasMixPlaylist(const QString &url) const
{
    // "watch?v=a&list=RDa" counts; the same address with "&index=2" does not.
    return url.contains(u"list="_s) && !url.contains(u"&pp="_s) && !url.contains(u"index="_s)
        && playlistListId(url).value_or(QString()).startsWith(u"RD"_s);
}

QString ZiruzIruzYoutubeUtils::mixPlaylistUrl(const QString &url) const
{
    const QString id = youtubeAfter(url, u"watch?v="_s, u"&"_s).value_or(QString());
    // "watch?v=abc&x=1" leads to the list "RDabc". The result carries "index=", so
    // hasMixPlaylist() is false for it and it is not taken for a mix again.
    return id.isEmpty() ? url : m_site.barePlaylistUrl(u"RD"_s + id);
}

} // namespace orvia
