/*
 * Turns raw picture URLs into the forms the pipeline works with. A raw text is first resolved,
 * which rejects what cannot be loaded; the result then gives a cache key, which identifies the
 * picture, and for album art a request URL, which makes the server see a new address after a
 * change. Both read the revision counters in OrviaAlbumArtBusts, kept per URL path, so one bump
 * changes the key and the request together. The key functions have no side effects and keep
 * nothing between calls.
 */
#include "ui_kit/orvia_image_url.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString AlbumArtMarker = u"/v1/albumarts/"_s;
const QString BustParameter = u"_rb"_s;

// A raw "#" would start a fragment and cut the path there: "a#1.jpg" becomes "a%231.jpg" and stays
// whole.
QString escapedFragmentSign(const QString &text)
{
    QString escaped = text.trimmed();
    escaped.replace(u'#', u"%23"_s);
    return escaped;
}

// The whole text must match, in any case: "NULL" does, "nullable" does not.
bool isPlaceholderText(const QString &text)
{
    return text.compare(u"null"_s, Qt::CaseInsensitive) == 0
        || text.compare(u"undefined"_s, Qt::CaseInsensitive) == 0;
}

bool isLoadable(const QString &text)
{
    static const QRegularExpression pattern(
        u"^https?://"_s, QRegularExpression::CaseInsensitiveOption);
    return pattern.match(text).hasMatch();
}

// Empty parts are skipped, so leading and doubled slashes add nothing: "/a/b.jpg" counts 2.
int segmentCount(const QString &path)
{
    return int(path.split(u'/', Qt::SkipEmptyParts).size());
}

// QUrl reports -1 when no port is written. Filling in the default gives an address with ":80" and
// the same one without it equal keys.
int effectivePort(const QUrl &url)
{
    if (url.port() >= 0)
        return url.port();
    return url.scheme().compare(u"https"_s, Qt::CaseInsensitive) == 0 ? 443 : 80;
}

} // namespace ORVIA_UNIT
} // namespace

OrviaAlbumArtBusts::OrviaAlbumArtBusts(QObject *parent) : QObject(parent)
{ }

OrviaAlbumArtBusts::~OrviaAlbumArtBusts() = default;

void OrviaAlbumArtBusts::bump(const QString &path)
{
    // Count and revision are both updated before the signal, so a listener that builds its key at
    // once gets the new one.
    m_busts[path] = bust(path) + 1;
    ++m_revision;
    Q_EMIT revisionChanged();
}

bool orviaNetworkImageHasBrokenPath(const QString &url)
{
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return true;
    // Looks at the path alone, so the slashes after the scheme or inside a query do not count.
    return parsed.path(QUrl::FullyEncoded).contains(u"//"_s);
}

std::optional<QString> orviaNetworkImageResolvedUrl(const std::optional<QString> &raw)
{
    if (!raw)
        return std::nullopt;
    const QString text = raw->trimmed();
    if (text.isEmpty() || ORVIA_UNIT::isPlaceholderText(text) || !ORVIA_UNIT::isLoadable(text)
        || orviaNetworkImageHasBrokenPath(text))
        return std::nullopt;
    const QUrl parsed(text);
    // For this host and its subdomains a path needs at least three segments: "/images/a.jpg" has
    // two and is rejected.
    if (parsed.isValid() && parsed.host().toLower().contains(u"tidal.com"_s)
        && ORVIA_UNIT::segmentCount(parsed.path()) < 3)
        return std::nullopt;
    return ORVIA_UNIT::escapedFragmentSign(text);
}

bool isOrviaLanHost(const QString &host)
{
    if (host == u"localhost"_s || host == u"127.0.0.1"_s)
        return true;
    const QStringList parts = host.split(u'.');
    if (parts.size() != 4)
        return false;
    // Only the first two numbers decide. A first part of 172 passes with a second of 16 to 31, so
    // 20 is local and 32 is not.
    bool aOk = false;
    bool bOk = false;
    const int a = parts[0].toInt(&aOk);
    const int b = parts[1].toInt(&bOk);
    if (!aOk || !bOk)
        return false;
    return a == 10 || (a == 192 && b == 168) || (a == 169 && b == 254)
        || (a == 172 && b >= 16 && b <= 31);
}

std::optional<QString> orviaAlbumArtPath(const QString &url)
{
    const QUrl parsed(url.trimmed());
    if (!parsed.isValid() || !parsed.path().contains(ORVIA_UNIT::AlbumArtMarker))
        return std::nullopt;
    // The path alone is the key of the revision counters; host, port and query play no part.
    return parsed.path();
}

// Builds one stable name for a picture however its URL varies. Text that is not a URL with a
// scheme is its own key.
QString orviaNetworkImageCacheKey(const QString &url, const OrviaAlbumArtBusts &busts)
{
    const QString text = ORVIA_UNIT::escapedFragmentSign(url);
    if (text.isEmpty())
        return text;
    const QUrl parsed(text);
    if (!parsed.isValid() || parsed.scheme().isEmpty())
        return text;

    const QString path = parsed.path();
    const QUrlQuery original(parsed);
    QUrlQuery kept;
    bool dropped = false;
    // Paths with this marker keep both parameters, so each value of them is a separate picture in
    // the caches.
    const bool keepBusters = path.contains(u"libre_thumb"_s);
    for (const auto &[name, value] : original.queryItems(QUrl::FullyEncoded)) {
        if (!keepBusters && (name == u"_t"_s || name == ORVIA_UNIT::BustParameter)) {
            dropped = true;
            continue;
        }
        kept.addQueryItem(name, value);
    }
    const QString query = kept.isEmpty() ? QString() : u"?"_s + kept.query(QUrl::FullyEncoded);
    const QString port = QString::number(ORVIA_UNIT::effectivePort(parsed));

    // The host is left out, so the key survives a change of the device's address. On port 80,
    // "/v1/albumarts/7?_t=9&s=2" at revision 3 becomes "lan:80/v1/albumarts/7?s=2#b3".
    if (path.contains(ORVIA_UNIT::AlbumArtMarker)) {
        const int bust = busts.bust(path);
        const QString suffix = bust != 0 ? u"#b"_s + QString::number(bust) : QString();
        return u"lan:"_s + port + path + query + suffix;
    }
    // Other local pictures keep their host, as equal paths on two devices may be different
    // pictures. The scheme is dropped.
    if (isOrviaLanHost(parsed.host()))
        return u"lan:"_s + parsed.host() + u':' + port + path + query;
    // With nothing removed the text is returned as it came, since rebuilding it could change its
    // encoding and so its key.
    if (original.isEmpty() || !dropped)
        return text;
    QUrl rebuilt(parsed);
    // A null text removes the query, "?" included.
    rebuilt.setQuery(kept.isEmpty() ? QString() : kept.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return rebuilt.toString(QUrl::FullyEncoded);
}

QString orviaAlbumArtRequestUrl(const QString &url, const OrviaAlbumArtBusts &busts)
{
    QUrl parsed(url.trimmed());
    if (!parsed.isValid() || !parsed.path().contains(ORVIA_UNIT::AlbumArtMarker))
        return url;
    const int bust = busts.bust(parsed.path());
    // Art that was never bumped is requested by its unchanged URL.
    if (bust == 0)
        return url;
    QUrlQuery query(parsed);
    // An older revision is taken out first, so the parameter appears once: at revision 2, "?_rb=1"
    // becomes "?_rb=2".
    query.removeAllQueryItems(ORVIA_UNIT::BustParameter);
    query.addQueryItem(ORVIA_UNIT::BustParameter, QString::number(bust));
    parsed.setQuery(query);
    return parsed.toString(QUrl::FullyEncoded);
}

// The key changes when a control must show something else: another picture, a new album-art
// revision or, for a URL that does not resolve, another placeholder. The "placeholder:" prefix
// keeps asset names apart from picture keys.
QString orviaNetworkImageWidgetKey(const std::optional<QString> &placeholderAsset,
    const std::optional<QString> &rawUrl, const OrviaAlbumArtBusts &busts)
{
    if (const std::optional<QString> resolved = orviaNetworkImageResolvedUrl(rawUrl))
        return orviaNetworkImageCacheKey(*resolved, busts);
    return u"placeholder:"_s
        + placeholderAsset.value_or(QString::fromLatin1(OrviaDefaultThumbnailAsset));
}

} // namespace orvia

#include "moc_orvia_image_url.cpp"
