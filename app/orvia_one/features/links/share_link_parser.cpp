/*
 * Turns shared text into a service, a kind and an id, and builds links from such targets.
 * parseSharedText() cleans the text and tries three readers in turn: the app's own "param" form,
 * Tidal links, then the table of host rules. Whichever reader matches, the target is made by
 * checked(), so an id that does not fit isValidShareId() does not come out of the parser.
 * formatOutgoingOrviaShareLink() goes the other way and writes words that parseOrviaDeepLink() can
 * read back. The functions keep no state between calls apart from constant tables and patterns
 * built on first use.
 */
#include "orvia_one/features/links/share_link_parser.h"

#include "orvia_one/features/links/share_link_hosts.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrlQuery>

#include <cctype>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QString shareServiceName(ShareService service)
{
    switch (service) {
    case ShareService::ZiruzIruz:
        return u"ziruzIruz"_s;
    case ShareService::AppleMusic:
        return u"appleMusic"_s;
    case ShareService::Tidal:
        return u"tidal"_s;
    case ShareService::Qobuz:
        return u"qobuz"_s;
    case ShareService::Bugs:
        return u"bugs"_s;
    case ShareService::United:
        return u"united"_s;
    }
    return {};
}

QString shareKindName(ShareKind kind)
{
    // Indexed by the enumerator's number, so the order must follow ShareKind. A number past the
    // end gives an empty string.
    static const QStringList names{u"track"_s, u"video"_s, u"album"_s, u"artist"_s, u"playlist"_s,
        u"mix"_s, u"channel"_s, u"shorts"_s, u"listPlaylist"_s};
    return names.value(int(kind));
}

QString ShareTarget::toString() const
{
    return u"ShareTarget(%1, %2, %3)"_s.arg(shareServiceName(service), shareKindName(kind), id);
}

namespace ShareLinkParser {

namespace {
namespace ORVIA_UNIT {

using Target = std::optional<ShareTarget>;
using Re = QRegularExpression;

// decodeURIComponent: a "%" not followed by two hex digits, or bytes that are not UTF-8, fail.
std::optional<QString> decodeComponent(const QString &text)
{
    // Works on bytes, because one character may be spread over several escapes: "%C3%A9" must
    // become two bytes before they are read together as "é".
    const QByteArray in = text.toUtf8();
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            out.append(in[i]);
            continue;
        }
        // Both digits must exist: in "ab%4" the "%" is at 2 and the size is 4, so 2 + 2 >= 4 fails
        // the whole text.
        if (i + 2 >= in.size() || !std::isxdigit(uchar(in[i + 1]))
            || !std::isxdigit(uchar(in[i + 2])))
            return std::nullopt;
        out.append(QByteArray::fromHex(in.mid(i + 1, 2)));
        // Skips the two digits; the loop's own step moves past the "%".
        i += 2;
    }
    // Stateless makes a sequence cut off at the end an error instead of something kept for a next
    // call. The error can be read only after the conversion into `decoded`.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder(out);
    if (decoder.hasError())
        return std::nullopt;
    return decoded;
}

QString normalizeShareUrl(const QString &text)
{
    QString s = text.trimmed();
    if (s.isEmpty())
        return s;
    // Removes one layer of escapes per call and keeps the text as it is when decoding fails, as
    // with "100% live". It comes before the replacements below so that escaped backslashes and
    // zero-width characters are caught too.
    s = decodeComponent(s).value_or(s);
    s.replace(u'\\', u'/');
    static const Re zeroWidth(u"[\u200b\u200c\u200d\ufeff]"_s);
    s.remove(zeroWidth);
    return s;
}

std::optional<QUrl> parseUri(const QString &text)
{
    // Strict mode rejects text with stray characters such as spaces, which tells callers to fall
    // back to a plain text search.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

// An empty result means that the parameter is absent or has no value; callers treat both alike.
QString queryParam(const QString &text, const QString &name)
{
    if (const auto url = parseUri(text)) {
        const QUrlQuery query(*url);
        return query.hasQueryItem(name) ? query.queryItemValue(name, QUrl::FullyDecoded)
                                        : QString();
    }
    // Fallback for text that is not a valid URL. The value is cut out without decoding: for "list"
    // in "a b?list=PL1&x=2" it starts at 9, ends before the "&" at 12 and gives "PL1".
    const qsizetype at = text.indexOf(name + u'=');
    if (at < 0)
        return {};
    const qsizetype start = at + name.size() + 1;
    const qsizetype end = text.indexOf(u'&', start);
    return text.mid(start, end < 0 ? -1 : end - start);
}

QString cutTrailingPunctuation(QString link)
{
    // Takes off the whole run at the end, so a link written in brackets at the end of a sentence
    // loses both ")" and ".".
    static const Re trailing(u"[.,;:!?)]+$"_s);
    link.remove(trailing);
    return link;
}

const QRegularExpression &linkInText()
{
    // The link runs up to white space or an angle bracket, so sentence punctuation can still hang
    // on it; cutTrailingPunctuation() deals with that.
    static const Re re(u"(?:https?://|orviaone://)[^\\s<>]+"_s, Re::CaseInsensitiveOption);
    return re;
}

QString firstLinkIn(const QString &s)
{
    const auto match = linkInText().match(s);
    // Without a link the whole text goes on, so the readers after it still get something to try.
    return match.hasMatch() ? match.captured(0) : s;
}

QStringList splitParam(const QString &value)
{
    // Decoded before splitting, so "TIDAL%2FTRACK%2F12" also gives three parts. Empty parts are
    // dropped, which makes doubled slashes harmless.
    return decodeComponent(value).value_or(value).split(u'/', Qt::SkipEmptyParts);
}

// Finds the "service/kind/id" value in three steps: as a query parameter, by pattern in text that
// does not parse as a URL, and last as the bare text itself.
QStringList orviaParamParts(const QString &s)
{
    QString v = queryParam(s, u"param"_s);
    if (v.isEmpty()) {
        static const Re param(
            u"[?&]param=([^&\\s#]+)|(?:hifiorvia|orviaone:)[^?\\s]*\\?param=([^&\\s#]+)"_s,
            Re::CaseInsensitiveOption);
        const auto match = param.match(s);
        // Only one of the two groups is filled, depending on which alternative matched.
        if (match.hasMatch())
            v = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
    }
    if (v.isEmpty()) {
        v = s.trimmed();
        // Bare text such as "TIDAL/TRACK/12" is accepted as the value, but a link without "param"
        // must not be split as if it were one.
        if (v.contains(u"://"_s) || v.contains(u'?'))
            return {};
    }
    if (v.isEmpty())
        return {};
    return splitParam(v);
}

// Completes a value that is divided between "param" and the path. With the path "/TRACK/12", the
// parameter "TIDAL" gives TIDAL, TRACK, 12; with the path "/12", "TIDAL/TRACK" gives the same;
// without a parameter the path must supply all three. In other cases the parts come back
// unchanged, possibly too few.
QStringList orviaParamPartsFromSplitPath(const QString &s, const QStringList &paramParts)
{
    QStringList path;
    if (const auto url = parseUri(s)) {
        for (const QString &segment : url->path(QUrl::FullyDecoded).split(u'/')) {
            if (!segment.trimmed().isEmpty())
                path.append(segment.trimmed());
        }
    }
    if (paramParts.size() == 1 && path.size() >= 2)
        return QStringList{paramParts[0]} + path;
    if (paramParts.isEmpty() && path.size() >= 3)
        return path;
    if (paramParts.size() == 2 && !path.isEmpty())
        return paramParts + path;
    return paramParts;
}

std::optional<ShareService> serviceFromWord(const QString &word)
{
    // The keys are upper case and the lookup is exact, so the caller converts the word first.
    // Several words may lead to one service.
    static const QHash<QString, ShareService> words{{u"APPLE_MUSIC"_s, ShareService::AppleMusic},
        {u"TIDAL"_s, ShareService::Tidal}, {u"QOBUZ"_s, ShareService::Qobuz},
        {u"BUGS"_s, ShareService::Bugs}, {u"ORVIA_TUBE"_s, ShareService::ZiruzIruz},
        {u"YOUTUBE"_s, ShareService::ZiruzIruz}, {u"ZIRUZIRUZ"_s, ShareService::ZiruzIruz},
        {u"ORVIA_TOTAL"_s, ShareService::United}, {u"UNITED"_s, ShareService::United}};
    const auto it = words.constFind(word);
    return it == words.cend() ? std::nullopt : std::optional(*it);
}

std::optional<ShareKind> kindFromWord(const QString &word)
{
    // Shorts and ListPlaylist have no word here, so an app link cannot name them directly; the
    // outgoing side has to map them to words from this table.
    static const QHash<QString, ShareKind> words{{u"TRACK"_s, ShareKind::Track},
        {u"SONG"_s, ShareKind::Track}, {u"VIDEO"_s, ShareKind::Video},
        {u"ALBUM"_s, ShareKind::Album}, {u"ARTIST"_s, ShareKind::Artist},
        {u"PLAYLIST"_s, ShareKind::Playlist}, {u"MIX"_s, ShareKind::Mix},
        {u"CHANNEL"_s, ShareKind::Channel}};
    const auto it = words.constFind(word);
    return it == words.cend() ? std::nullopt : std::optional(*it);
}

// The one place where a ShareTarget is built. New readers should end here too, so that their ids
// are checked in the same way.
Target checked(ShareService service, ShareKind kind, const QString &id)
{
    if (!isValidShareId(service, kind, id))
        return std::nullopt;
    return ShareTarget{service, kind, id};
}

Target parseOrviaDeepLink(const QString &s)
{
    const QString lower = s.toLower();
    const bool makerLink = lower.contains(u"hifiorvia"_s) || lower.contains(u"orviaone:"_s);
    QStringList parts = orviaParamParts(s);
    // The path is considered only for the maker's own links; another site's path with three
    // segments must not be read as service, kind and id.
    if (parts.size() < 3 && makerLink)
        parts = orviaParamPartsFromSplitPath(s, parts);
    if (parts.size() < 3 && !makerLink)
        parts = orviaParamParts(s.trimmed());
    if (parts.size() < 3)
        return std::nullopt;
    const QString serviceWord = parts[0].toUpper();
    QString kindWord = parts[1].toUpper();
    // A second word for a playlist, changed here because kindFromWord() does not know it.
    if (kindWord == u"MUSICPD"_s)
        kindWord = u"PLAYLIST"_s;
    QString id = parts[2];
    if (serviceWord == u"ORVIA_TUBE"_s || serviceWord == u"YOUTUBE"_s
        || serviceWord == u"ZIRUZIRUZ"_s) {
        // For these three words the id is the last part that is not empty, counted from index 2:
        // "YOUTUBE/TRACK/a/b" gives "b". Other services take the part at index 2.
        id.clear();
        for (qsizetype i = parts.size() - 1; i >= 2 && id.isEmpty(); --i)
            id = parts[i];
    }
    const auto service = serviceFromWord(serviceWord);
    const auto kind = kindFromWord(kindWord);
    if (id.isEmpty() || !service || !kind)
        return std::nullopt;
    return checked(*service, *kind, id);
}

// The added dot keeps the match on a label boundary: for "a.com", "b.a.com" passes and "ba.com"
// does not. `domain` must be lower case, since only the host is converted.
bool hostIsOrBelow(const QString &host, const QString &domain)
{
    const QString h = host.toLower();
    return h == domain || h.endsWith(u'.' + domain);
}

// One web-link rule: the host it belongs to, what follows the host, and how the match becomes a
// target (nothing lets the next rule try).
struct UrlRule
{
    QString host;
    Re pattern;
    std::function<Target(const QString &url, const QRegularExpressionMatch &match)> build;
};

// The host is escaped so that its dots match literally, while `afterHost` is pattern text. The
// pattern has no anchor at the front, which leaves room for the scheme and a sub-domain.
UrlRule rule(const char *host, const QString &afterHost, bool anyCase,
    std::function<Target(const QString &, const QRegularExpressionMatch &)> build)
{
    const QString h = QString::fromLatin1(host);
    return UrlRule{h,
        Re(Re::escape(h) + afterHost, anyCase ? Re::CaseInsensitiveOption : Re::NoPatternOption),
        std::move(build)};
}

// The captures are by value because the returned function lives on in the static rule table.
auto group1(ShareService service, ShareKind kind)
{
    return [service, kind](const QString &, const QRegularExpressionMatch &m) {
        return checked(service, kind, m.captured(1));
    };
}

Target videoTrackOrList(const QString &url, const QRegularExpressionMatch &m)
{
    // A list beats the single video: "v=abc&list=PL1" opens the list PL1 and not the track abc.
    const QString list = queryParam(url, u"list"_s);
    if (!list.isEmpty())
        return checked(ShareService::ZiruzIruz, ShareKind::ListPlaylist, list);
    return checked(ShareService::ZiruzIruz, ShareKind::Track, m.captured(1));
}

Target videoHandle(const QString &url, const QRegularExpressionMatch &m)
{
    const QString si = queryParam(url, u"si"_s);
    return checked(ShareService::ZiruzIruz, ShareKind::Channel, si.isEmpty() ? m.captured(1) : si);
}

auto qobuzTarget(ShareKind kind)
{
    return [kind](const QString &, const QRegularExpressionMatch &m) -> Target {
        QStringList pieces;
        for (const QString &piece : m.captured(1).split(u'/')) {
            if (!piece.trimmed().isEmpty())
                pieces.append(piece.trimmed());
        }
        if (pieces.isEmpty())
            return std::nullopt;
        // The id is the last piece that is not blank, so "some-title/abc123/" gives "abc123".
        return checked(ShareService::Qobuz, kind, pieces.last());
    };
}

const QList<UrlRule> &rules()
{
    using namespace ShareLinkHosts;
    using S = ShareService;
    using K = ShareKind;
    // An optional region part such as "/us-en/"; without it the pattern is a single slash.
    const QString locale = u"/(?:[a-z]{2}-[a-z]{2}/)?"_s;
    // The order matters, since the first rule that yields a target wins. An Apple Music album link
    // ending in "/100?i=200" fits both the track rule and the album rule; the track rule stands
    // first, so the result is track 200.
    static const QList<UrlRule> table{
        rule(VideoShortHost, u"/([^/?&#]+)"_s, false, videoTrackOrList),
        rule(VideoMainHost, u"/watch\\?v=([^&]+)"_s, false, videoTrackOrList),
        rule(
            VideoMainHost, u"/playlist\\?list=([^&]+)"_s, false, group1(S::ZiruzIruz, K::Playlist)),
        rule(VideoMainHost, u"/shorts/([^&?]+)"_s, false, group1(S::ZiruzIruz, K::Shorts)),
        rule(VideoMainHost, u"/channel/([^/?&]+)"_s, false, group1(S::ZiruzIruz, K::Channel)),
        rule(VideoMainHost, u"/@([^/?&]+)"_s, false, videoHandle),
        rule(AppleMusicHost, u"/[^/]+/album/[^/]+/\\d+.*[?&]i=(\\d+)"_s, false,
            group1(S::AppleMusic, K::Track)),
        rule(AppleMusicHost, u"/[^/]+/song/[^/]+/(\\d+)"_s, false, group1(S::AppleMusic, K::Track)),
        rule(AppleMusicHost, u"/[^/]+/album/[^/]+/(\\d+)(?:\\?.*)?$"_s, false,
            group1(S::AppleMusic, K::Album)),
        rule(AppleMusicHost, u"/[^/]+/artist/[^/]+/(\\d+)(?:\\?.*)?$"_s, false,
            group1(S::AppleMusic, K::Artist)),
        rule(AppleMusicHost, u"/[^/]+/playlist/[^/]+/(pl\\.[^/?&#]+)(?:\\?.*)?$"_s, true,
            group1(S::AppleMusic, K::Playlist)),
        rule(QobuzHost, locale + u"album/([^?#]+)"_s, true, qobuzTarget(K::Album)),
        rule(QobuzHost, locale + u"artist/([^?#]+)"_s, true, qobuzTarget(K::Artist)),
        rule(QobuzHost, locale + u"playlist/([^?#]+)"_s, true, qobuzTarget(K::Playlist)),
        rule(QobuzHost, locale + u"track/([^?#]+)"_s, true, qobuzTarget(K::Track)),
        rule(BugsHost, u"/track/([^/?&]+)"_s, false, group1(S::Bugs, K::Track)),
        rule(BugsHost, u"/album/([^/?&]+)"_s, false, group1(S::Bugs, K::Album)),
        rule(BugsHost, u"/artist/([^/?&]+)"_s, false, group1(S::Bugs, K::Artist)),
        rule(BugsHost, u"/musicpd/albumview/([^/?&]+)"_s, false, group1(S::Bugs, K::Playlist)),
    };
    return table;
}

Target applyRules(const QString &u)
{
    const auto url = parseUri(u);
    if (!url)
        return std::nullopt;
    for (const UrlRule &r : rules()) {
        // A host named only inside another site's path or query is not that site's link.
        if (!hostIsOrBelow(url->host(), r.host))
            continue;
        const auto match = r.pattern.match(u);
        if (!match.hasMatch())
            continue;
        // A match whose id is refused does not end the search; later rules for the same host still
        // get their turn.
        if (Target target = r.build(u, match))
            return target;
    }
    return std::nullopt;
}

const QRegularExpression &digitsOnly()
{
    static const Re re(u"^\\d+$"_s);
    return re;
}

bool matchesShape(const QString &id, const QRegularExpression &shape)
{
    return shape.match(id).hasMatch();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Decides by service and kind which characters an id may have. An Apple Music track must be
// digits, so "12a" fails, while a playlist needs the "pl." prefix and may hold letters, dots, "_"
// and "-".
bool isValidShareId(ShareService service, ShareKind kind, const QString &id)
{
    static const Re word(u"^[A-Za-z0-9_-]{1,128}$"_s);
    static const Re dotted(u"^[A-Za-z0-9_.-]{1,128}$"_s);
    // Comes before the shapes because `dotted` alone would let "." and ".." through.
    if (id.isEmpty() || id.contains(u".."_s) || id == u"."_s)
        return false;
    switch (service) {
    case ShareService::AppleMusic:
        return kind == ShareKind::Playlist ? id.startsWith(u"pl."_s) && matchesShape(id, dotted)
                                           : matchesShape(id, digitsOnly());
    case ShareService::Tidal:
        return (kind == ShareKind::Playlist || kind == ShareKind::Mix)
            ? matchesShape(id, word)
            : matchesShape(id, digitsOnly());
    case ShareService::Bugs:
        return matchesShape(id, digitsOnly());
    case ShareService::ZiruzIruz:
        // Channel handles may hold dots ("@some.name").
        return matchesShape(id, kind == ShareKind::Channel ? dotted : word);
    case ShareService::Qobuz:
    case ShareService::United:
        return matchesShape(id, word);
    }
    return false;
}

// Gives the first link in the text, or an empty string if there is none. Normalising the text and
// then the link removes up to two layers of escapes, so the punctuation is cut last, when nothing
// more can be uncovered.
QString shareUrl(const QString &text)
{
    const auto match = linkInText().match(normalizeShareUrl(text));
    if (!match.hasMatch())
        return {};
    return cutTrailingPunctuation(normalizeShareUrl(match.captured(0)));
}

bool isTidalUrl(const QUrl &url)
{
    return hostIsOrBelow(url.host(), QString::fromLatin1(ShareLinkHosts::TidalDomain));
}

// Compared exactly, without sub-domains. The second short host also lies below the main domain, so
// isTidalUrl() is true for it as well; the first one is short only.
bool isTidalShortUrl(const QUrl &url)
{
    const QString host = url.host().toLower();
    return host == QLatin1StringView(ShareLinkHosts::TidalShortHostA)
        || host == QLatin1StringView(ShareLinkHosts::TidalShortHostB);
}

bool isOrviaOnePage(const QUrl &url)
{
    return url.host().toLower() == QLatin1StringView(ShareLinkHosts::OrviaShareHost);
}

std::optional<ShareTarget> parseTidalShare(const QString &u)
{
    const auto url = parseUri(u);
    // If the text parses, its real host decides; the looser search for the domain name is left for
    // text that does not parse.
    if (url ? !isTidalUrl(*url)
            : !u.toLower().contains(QLatin1StringView(ShareLinkHosts::TidalDomain)))
        return std::nullopt;
    if (url) {
        // Listed by priority, not by place in the link: "albumId=5&trackId=9" gives track 9. The
        // first value that is not empty settles the result, even if checked() then refuses it.
        static const QList<std::pair<QString, ShareKind>> queryIds{{u"trackId"_s, ShareKind::Track},
            {u"videoId"_s, ShareKind::Video}, {u"albumId"_s, ShareKind::Album},
            {u"artistId"_s, ShareKind::Artist}, {u"playlistId"_s, ShareKind::Playlist},
            {u"mixId"_s, ShareKind::Mix}};
        const QUrlQuery query(*url);
        for (const auto &[name, kind] : queryIds) {
            const QString id = query.queryItemValue(name, QUrl::FullyDecoded).trimmed();
            if (!id.isEmpty())
                return checked(ShareService::Tidal, kind, id);
        }
    }
    static const Re pathType(
        u"/(track|album|artist|playlist|video|mix)/([^/?&#]+)"_s, Re::CaseInsensitiveOption);
    // A path can name several things, as in "/album/10/track/20", so the pairs are collected first
    // and the choice is made afterwards.
    QList<std::pair<QString, QString>> matches;
    for (auto it = pathType.globalMatch(u); it.hasNext();) {
        const auto m = it.next();
        matches.append({m.captured(1).toLower(), m.captured(2)});
    }
    if (matches.isEmpty())
        return std::nullopt;
    auto lastOf = [&matches](const QString &type) -> std::optional<std::pair<QString, QString>> {
        for (qsizetype i = matches.size() - 1; i >= 0; --i) {
            if (matches[i].first == type)
                return matches[i];
        }
        return std::nullopt;
    };
    // A track wins over a video, and both win over the rest, where the last pair counts:
    // "/artist/1/album/2" gives album 2. The list is known not to be empty here, so last() is
    // valid.
    auto [type, id] = lastOf(u"track"_s).value_or(lastOf(u"video"_s).value_or(matches.last()));
    // Playlist and mix ids may hold letters and are kept. For other kinds the segment may be a
    // title: "/track/some-title/123" first gives "some-title", and the number 123 replaces it.
    if (type != u"playlist"_s && type != u"mix"_s && !digitsOnly().match(id).hasMatch()) {
        static const Re number(u"/(\\d+)(?:[/?#]|$)"_s);
        QString last;
        for (auto it = number.globalMatch(u); it.hasNext();)
            last = it.next().captured(1);
        // With no number in the link the title stays as the id, and checked() refuses it.
        if (!last.isEmpty())
            id = last;
    }
    if (id.isEmpty())
        return std::nullopt;
    static const QHash<QString, ShareKind> kinds{{u"track"_s, ShareKind::Track},
        {u"album"_s, ShareKind::Album}, {u"artist"_s, ShareKind::Artist},
        {u"playlist"_s, ShareKind::Playlist}, {u"video"_s, ShareKind::Video},
        {u"mix"_s, ShareKind::Mix}};
    // The table needs an entry for each word in `pathType`; a missing one would silently give the
    // enumerator with value zero.
    return checked(ShareService::Tidal, kinds.value(type), id);
}

// Tries the most specific form first. "Listen: " followed by a Tidal link with the path
// "/track/77!" has no app value, so the link is cut out, loses the "!" and becomes Tidal track 77.
// Nothing is returned when no reader fits.
std::optional<ShareTarget> parseSharedText(const QString &text)
{
    const QString s = normalizeShareUrl(text);
    if (Target target = parseOrviaDeepLink(s))
        return target;
    // The second normalising removes another layer of escapes from the link itself, so "%252F" in
    // the original text ends as "/".
    const QString u = cutTrailingPunctuation(normalizeShareUrl(firstLinkIn(s)));
    if (Target target = parseOrviaDeepLink(u))
        return target;
    if (Target target = parseTidalShare(u))
        return target;
    return applyRules(u);
}

QString formatOutgoingOrviaShareLink(const QString &link)
{
    const QString t = link.trimmed();
    static const Re space(u"\\s"_s);
    const QString lower = t.toLower();
    // Text with white space inside, or without a mark of the maker, is not a single app link and
    // is returned exactly as it came, untrimmed.
    if (t.contains(space) || !(lower.contains(u"hifiorvia"_s) || lower.contains(u"orviaone:"_s)))
        return link;
    const Target target = parseSharedText(t);
    if (!target)
        return link;
    static const QHash<ShareService, QString> serviceWords{
        {ShareService::ZiruzIruz, u"ORVIA_TUBE"_s}, {ShareService::AppleMusic, u"APPLE_MUSIC"_s},
        {ShareService::Tidal, u"TIDAL"_s}, {ShareService::Qobuz, u"QOBUZ"_s},
        {ShareService::Bugs, u"BUGS"_s}, {ShareService::United, u"ORVIA_TOTAL"_s}};
    // ListPlaylist and Shorts leave as PLAYLIST and TRACK, words that kindFromWord() reads. The
    // target read back therefore has the plainer kind but the same id.
    static const QHash<ShareKind, QString> kindWords{{ShareKind::Track, u"TRACK"_s},
        {ShareKind::Video, u"VIDEO"_s}, {ShareKind::Album, u"ALBUM"_s},
        {ShareKind::Artist, u"ARTIST"_s}, {ShareKind::Playlist, u"PLAYLIST"_s},
        {ShareKind::ListPlaylist, u"PLAYLIST"_s}, {ShareKind::Mix, u"MIX"_s},
        {ShareKind::Channel, u"CHANNEL"_s}, {ShareKind::Shorts, u"TRACK"_s}};
    const QString param = serviceWords.value(target->service) + u'/' + kindWords.value(target->kind)
        + u'/' + target->id;
    // Form encoding: "/" leaves as %2F and a space as "+".
    QByteArray encoded = QUrl::toPercentEncoding(param, " ");
    // A "+" already in the value has left the encoder as "%2B", so the ones written here can stand
    // only for spaces.
    encoded.replace(' ', '+');
    return QString::fromLatin1(ShareLinkHosts::OrviaOutgoingPrefix) + u"?param="_s
        + QString::fromLatin1(encoded);
}

QUrl videoWatchUrl(const QString &id)
{
    QUrl url(u"https://www."_s + QString::fromLatin1(ShareLinkHosts::VideoMainHost) + u"/watch"_s);
    QUrlQuery query;
    // QUrlQuery takes its values as already encoded text, so an id with "%" or "&" is escaped
    // first and stays one value. The id is not checked here.
    query.addQueryItem(u"v"_s, QString::fromLatin1(QUrl::toPercentEncoding(id)));
    url.setQuery(query);
    return url;
}

QUrl videoPlaylistUrl(const QString &id)
{
    QUrl url(
        u"https://www."_s + QString::fromLatin1(ShareLinkHosts::VideoMainHost) + u"/playlist"_s);
    QUrlQuery query;
    // The id is encoded for the same reason as in videoWatchUrl().
    query.addQueryItem(u"list"_s, QString::fromLatin1(QUrl::toPercentEncoding(id)));
    query.addQueryItem(u"index"_s, u"1"_s);
    url.setQuery(query);
    return url;
}

} // namespace ShareLinkParser

} // namespace orvia
