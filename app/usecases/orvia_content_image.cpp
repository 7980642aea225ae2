/*
 * Chooses one loadable picture address for a content item whose record may name its picture in
 * many places and forms. Texts are collected in order of preference, sorted into web addresses,
 * storage paths and album-art paths, and the first of each kind is kept. A web address wins over a
 * storage path, which wins over an album-art path; an art id in the raw record is the last resort.
 * The winner is pointed at the current streamer where needed and percent-encoded. The list
 * functions apply this to each item and keep the existing picture when nothing is found.
 */
#include "usecases/orvia_content_image.h"

#include "core/lenient_json.h"
#include "data/dtos/classic_dto.h"
#include "data/dtos/queue_artwork.h"

#include <QRegularExpression>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace content_image_detail {

const QString AlbumArts = u"/v1/albumarts/"_s;
constexpr int FilePort = 8080;
constexpr int ArtPort = 8000;

bool isHttpUrl(const QString &text)
{
    return text.startsWith(u"http://"_s) || text.startsWith(u"https://"_s);
}

// Matches the two bare forms of an art path: two hex digits, a hex part and a number, as in
// 3f/3fa9/12, or at least eight hex digits and a number, as in 3fa912bc/4.
bool looksLikeAlbumArtPath(const QString &value)
{
    static const QRegularExpression shortForm(u"^[0-9A-Fa-f]{2}/[0-9A-Fa-f]+/[0-9]+$"_s);
    static const QRegularExpression longForm(u"^[0-9A-Fa-f]{8,}/[0-9]+$"_s);
    const QString text = value.trimmed();
    if (text.startsWith(u"http"_s))
        return false;
    return shortForm.match(text).hasMatch() || longForm.match(text).hasMatch();
}

// Texts of a picture value: a text, the elements of a list, the size keys of a map.
void flatten(const Json *value, QStringList &out)
{
    // Absent members arrive here as null pointers and add nothing, so callers need not filter
    // them.
    if (!value)
        return;
    if (value->is_string()) {
        const QString text = fromStd(value->get<std::string>()).trimmed();
        // Some records carry a missing value as a word; such texts would otherwise be taken for a
        // picture.
        if (!text.isEmpty() && text != u"null"_s && text != u"undefined"_s)
            out.append(text);
    } else if (value->is_array()) {
        for (const Json &element : *value)
            flatten(&element, out);
    } else if (value->is_object()) {
        // The order of the keys is the order of preference, not that of the map: with both small
        // and large present, large is added first.
        for (const char *key :
            {"large", "small", "thumbnail", "url", "uri", "big", "normal", "bigSize"})
            flatten(presentMember(*value, key), out);
    }
}

const Json *objectMember(const Json &object, const char *key)
{
    const Json *found = object.is_object() ? presentMember(object, key) : nullptr;
    return found && found->is_object() ? found : nullptr;
}

const Json *firstObject(const Json &object, const char *key, const char *otherKey)
{
    const Json *found = objectMember(object, key);
    return found ? found : objectMember(object, otherKey);
}

// The pointers lead into the given record, so it must outlive the list. Absent members are
// appended as null. The order matters, because the resolver keeps the first usable text of each
// kind: the record's own fields come first, then those of its data, then the nested album, artwork
// and song details.
QList<const Json *> thumbnailCandidates(const Json &raw)
{
    QList<const Json *> values;
    const auto add = [&values](const Json *object, std::initializer_list<const char *> keys) {
        if (!object || !object->is_object())
            return;
        for (const char *key : keys)
            values.append(presentMember(*object, key));
    };
    add(&raw,
        {"thumbnailUrl", "thumbnail", "cover", "coverUrl", "imageUrl", "squareImage", "album_art",
            "albumArt", "image", "imageId", "picture", "imageData"});
    const Json *data = objectMember(raw, "data");
    if (!data)
        return values;
    add(data,
        {"thumbnailUrl", "thumbnail", "cover", "album_art", "albumArt", "image", "imageId",
            "picture", "imageData"});
    add(objectMember(*data, "album"), {"cover", "thumbnail", "image", "imageData"});
    if (const Json *attributes = objectMember(*data, "attributes"))
        add(objectMember(*attributes, "artwork"), {"url"});
    add(firstObject(*data, "mMusicSongInfo", "musicSongInfo"), {"album_art", "thumbnail"});
    add(firstObject(*data, "directFileInfo", "mDirectFileInfo"), {"thumbnail", "directThumbnail"});
    return values;
}

QString expandStreamingThumb(QString text, const QString &sourceTag)
{
    text = text.trimmed();
    // Size placeholders are filled before the test for a web address, since such templates are
    // usually web addresses themselves: {w}x{h} becomes 400x400.
    if (text.contains(u"{w}"_s) || text.contains(u"{h}"_s)) {
        text.replace(u"{w}"_s, u"400"_s);
        text.replace(u"{h}"_s, u"400"_s);
    }
    if (text.startsWith(u"http"_s))
        return text;
    static const QRegularExpression tidalId(u"^[0-9A-Fa-f-]{20,}$"_s);
    // A bare TIDAL picture id is 20 or more hex digits and dashes, with at least one dash. The
    // source tag is required too, because the pattern alone could fit an id from elsewhere. If no
    // address can be built, the id is returned as it is.
    if ((sourceTag == u"TIDAL"_s || sourceTag == u"TIDAL_VIDEO"_s) && text.contains(u'-')
        && tidalId.match(text).hasMatch()) {
        const Json id = toStd(text);
        return ClassicDto::tidalThumb(&id).value_or(text);
    }
    return text;
}

int portOf(const QUrl &url)
{
    // An address without a port gets its scheme's default, so an ordinary web address counts as 80
    // or 443 and is not mistaken for one of the streamer's ports.
    return url.port(url.scheme() == u"https"_s ? 443 : 80);
}

// A picture on the streamer's ports at another address (or art off the database port) moved
// onto the current streamer; none when it stays.
std::optional<QString> rewriteLocalDeviceHost(const QString &address, const QString &deviceHost)
{
    QUrl url(address);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return std::nullopt;
    const int port = portOf(url);
    const bool art = url.path().contains(AlbumArts);
    if (port != FilePort && port != ArtPort && !art)
        return std::nullopt;
    // Nothing to do on the right host, unless art is asked for on a port other than 8000. Art on
    // the current host at port 9000 is thus moved to 8000, and a file on another host at port 8080
    // keeps its port and changes host.
    if (url.host() == deviceHost && !(art && port != ArtPort))
        return std::nullopt;
    url.setHost(deviceHost);
    if (art)
        url.setPort(ArtPort);
    return url.toString(QUrl::FullyEncoded);
}

// The path of a URL on the streamer's ports re-encoded segment by segment.
QString encodeDeviceHttpUrl(const QString &address)
{
    QUrl url(address);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return address;
    const int port = portOf(url);
    // Decoding first prevents double encoding: a%20b is read as "a b" and written as a%20b again,
    // and a raw space gives the same result. Empty segments are dropped, so doubled slashes shrink
    // to one.
    const QString path = url.path(QUrl::FullyDecoded);
    const QStringList segments = path.split(u'/', Qt::SkipEmptyParts);
    if ((port != FilePort && port != ArtPort) || segments.isEmpty())
        return address;
    QStringList encoded;
    for (const QString &segment : segments)
        encoded.append(QString::fromLatin1(QUrl::toPercentEncoding(segment, "-_.!~*'()")));
    QString rebuilt = u'/' + encoded.join(u'/');
    if (path.endsWith(u'/') && path.size() > 1)
        rebuilt += u'/';
    // StrictMode takes the text as already encoded. In the default mode the percent signs would be
    // literal and %20 would end up as %2520.
    url.setPath(rebuilt, QUrl::StrictMode);
    return url.toString(QUrl::FullyEncoded);
}

QString encodeHash(QString url)
{
    // A raw # in a file name is parsed as the start of a fragment and survives the path encoding.
    // Replaced last, it becomes part of the path again: a#1.jpg turns into a%231.jpg.
    return url.replace(u'#', u"%23"_s);
}

std::optional<QString> albumArtUrlFromPath(const QString &base, const QString &value)
{
    QString path = value.trimmed();
    if (path.isEmpty())
        return std::nullopt;
    static const QRegularExpression colonPort(u"^:[0-9]+"_s);
    static const QRegularExpression barePort(u"^[0-9]+(?=/v1/)"_s);
    // Removes a leftover port in front of the path, written with or without a colon: both
    // :8000/v1/albumarts/x and 8000/v1/albumarts/x become /v1/albumarts/x. Without the colon the
    // number must be followed by /v1/, so the leading digits of a bare art path stay.
    path.remove(colonPort);
    path.remove(barePort);
    if (!path.startsWith(u'/'))
        path.prepend(u'/');
    if (path.startsWith(AlbumArts))
        return base + path;
    // Whatever precedes the art path, such as another host, is cut off and replaced by the base.
    const qsizetype at = path.indexOf(AlbumArts);
    if (at >= 0)
        return base + path.mid(at);
    // AlbumArts ends with a slash, so the one at the front of the path is skipped: 3f/3fa9/12
    // becomes the base followed by /v1/albumarts/3f/3fa9/12.
    return base + AlbumArts + path.mid(1);
}

// The album-art path or id named by the raw record, its "data" or the song info inside that.
std::optional<QString> albumArtIdFromRaw(const Json &raw)
{
    QList<const Json *> maps{&raw};
    if (const Json *data = objectMember(raw, "data")) {
        maps.append(data);
        if (const Json *info = firstObject(*data, "mMusicSongInfo", "musicSongInfo"))
            maps.append(info);
    }
    for (const Json *map : std::as_const(maps)) {
        if (!map->is_object())
            continue;
        for (const char *key : {"album_art", "albumArt", "#abi"}) {
            const QString text = memberText(*map, key).trimmed();
            if (text.isEmpty() || text == u"null"_s)
                continue;
            if (looksLikeAlbumArtPath(text) || text.contains(AlbumArts))
                return text;
            // A text without a slash may still be an id; it is accepted when a fragment can be
            // derived from it, the same conversion orviaAlbumArtUrl makes later.
            if (!text.contains(u'/') && queue_artwork::albumArtFragmentFromAbi(text))
                return text;
        }
    }
    return std::nullopt;
}

QString sourceTagOf(const Json &raw)
{
    // A present type wins even if it names no streaming source; the source member is read when
    // type is absent. Upper case lets the tag be compared directly.
    const Json *type = raw.is_object() ? presentMember(raw, "type") : nullptr;
    const QString text = type ? lenientTextForm(*type) : memberText(raw, "source");
    return text.toUpper().trimmed();
}

bool isAlbumArtCandidate(const QString &text)
{
    static const QRegularExpression portFirst(u"^[0-9]+/v1/albumarts/"_s);
    return looksLikeAlbumArtPath(text) || text.contains(AlbumArts) || text.startsWith(u':')
        || portFirst.match(text).hasMatch();
}

} // namespace content_image_detail

std::optional<QString> orviaAlbumArtUrl(
    const std::optional<QString> &base, const std::optional<QString> &pathOrId)
{
    namespace d = content_image_detail;
    // Takes a path or an id: a path is put on the base directly, an id is first converted to a
    // fragment. No base, a blank value or an id that cannot be converted gives nothing.
    const QString value = pathOrId.value_or(QString()).trimmed();
    if (!base || value.isEmpty())
        return std::nullopt;
    if (d::looksLikeAlbumArtPath(value) || value.contains(d::AlbumArts))
        return d::albumArtUrlFromPath(*base, value);
    const auto fragment = queue_artwork::albumArtFragmentFromAbi(value);
    if (!fragment)
        return std::nullopt;
    return *base + d::AlbumArts + *fragment;
}

std::optional<QString> resolveOrviaContentImageUrl(const ContentItem &item,
    const std::optional<QString> &deviceHost, const std::optional<QString> &musicApiBase)
{
    namespace d = content_image_detail;
    const QString host = deviceHost.value_or(QString());
    const QString base = musicApiBase.value_or(QString());
    const QString tag = d::sourceTagOf(item.raw);

    QStringList texts;
    // The item's own picture goes first, so it wins over the record's texts of the same kind. A
    // web address in the record still beats a storage path here.
    if (item.imageUrl) {
        const Json own = toStd(*item.imageUrl);
        d::flatten(&own, texts);
    }
    for (const Json *value : d::thumbnailCandidates(item.raw))
        d::flatten(value, texts);

    std::optional<QString> web;
    std::optional<QString> storage;
    std::optional<QString> artPath;
    for (const QString &text : std::as_const(texts)) {
        const QString candidate = d::expandStreamingThumb(text, tag);
        if (candidate.isEmpty())
            continue;
        if (d::isHttpUrl(candidate)) {
            if (!web)
                web = candidate;
        } else if (candidate.startsWith(u"/mnt/"_s) || candidate.startsWith(u"/storage/"_s)
            || candidate.contains(u"/media_rw/"_s)) {
            // Storage paths are told apart before album art, so a file path that happens to
            // contain the art path is still served as a file.
            if (!storage)
                storage = candidate;
        } else if (!base.isEmpty() && d::isAlbumArtCandidate(candidate)) {
            if (!artPath)
                artPath = candidate;
        }
    }

    if (web) {
        QString url = *web;
        // Without a host the address keeps the one it has; with one, a picture saved from a
        // streamer at an earlier address follows it to the new one.
        if (!host.isEmpty())
            url = d::rewriteLocalDeviceHost(url, host).value_or(url);
        return d::encodeHash(d::encodeDeviceHttpUrl(url));
    }
    // The path is served by port 8080 of the streamer: /storage/a b.jpg is requested there as
    // /storage/a%20b.jpg. With no host known, the weaker candidates below get their turn.
    if (storage && !host.isEmpty()) {
        QString path = *storage;
        if (!path.startsWith(u'/'))
            path.prepend(u'/');
        return d::encodeHash(d::encodeDeviceHttpUrl(
            u"http://"_s + host + u':' + QString::number(d::FilePort) + path));
    }
    if (artPath && !base.isEmpty()) {
        const auto url = artPath->startsWith(d::AlbumArts) ? std::optional<QString>(base + *artPath)
                                                           : d::albumArtUrlFromPath(base, *artPath);
        return url ? std::optional(d::encodeHash(*url)) : std::nullopt;
    }
    if (!base.isEmpty()) {
        // Reached when no collected text was usable. This pass also reads the #abi member and
        // accepts bare ids, which the sorting above does not.
        if (const auto id = d::albumArtIdFromRaw(item.raw)) {
            if (const auto url = orviaAlbumArtUrl(base, id))
                return d::encodeHash(*url);
        }
    }
    return std::nullopt;
}

QList<ContentItem> withOrviaContentImages(QList<ContentItem> items,
    const std::optional<QString> &deviceHost, const std::optional<QString> &musicApiBase)
{
    for (ContentItem &item : items) {
        const auto url = resolveOrviaContentImageUrl(item, deviceHost, musicApiBase);
        // An unresolved item keeps its picture, and an equal address is not written again.
        if (url && url != item.imageUrl)
            item.imageUrl = url;
    }
    return items;
}

QList<ContentItem> withOrviaContentImages(
    QList<ContentItem> items, const DeviceConnection &connection)
{
    if (items.isEmpty())
        return items;
    std::optional<QString> host;
    // With no ip the host stays unset: addresses are not moved and storage paths cannot be used,
    // but art can still resolve through the music base.
    if (connection.ip)
        host = connection.ip->trimmed();
    return withOrviaContentImages(std::move(items), host, connection.musicApiBase());
}

} // namespace orvia
