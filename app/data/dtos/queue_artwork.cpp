/*
 * Finds the picture address of a queue entry among the many places where a streamer or a music
 * service may put one. artwork() ties the rest together: it tries the fields in a fixed order,
 * makes the first text found absolute, and falls back to the album key when that gives no address.
 * Full addresses that name the streamer locally, or its art on another host or port, are rewritten
 * to the device the app talks to. Helpers answer with empty text or nothing for an unfit value, so
 * the search moves on. Nothing is fetched here.
 */
#include "data/dtos/queue_artwork.h"

#include "core/lenient_json.h"
#include "data/discovery/discovery_address_rules.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia::queue_artwork {

using queue_json::field;
using queue_json::FirstText;

namespace {
namespace ORVIA_UNIT {

constexpr int AlbumArtPort = 8000;
constexpr int WebPort = 8080;
// Ends with "/", so a fragment such as "3f/3fa2/0" is appended directly.
const QString AlbumArtPath = u"/v1/albumarts/"_s;

// "http://<device>:<port><path><rest>"; `path` begins with "/". Built in one allocation:
// nearly every library entry makes one.
QString deviceAddress(const QString &device, int port, QStringView path, QStringView rest = {})
{
    const QString host = discovery::hostForUrl(device);
    QString address;
    address.reserve(host.size() + path.size() + rest.size() + 16);
    address.append(u"http://"_s).append(host).append(u':').append(QString::number(port));
    return address.append(path).append(rest);
}

bool startsWithHttp(const QString &text)
{
    return text.startsWith(u"http://"_s, Qt::CaseInsensitive)
        || text.startsWith(u"https://"_s, Qt::CaseInsensitive);
}

// The address itself unless it names the streamer locally.
QString reachable(const QString &address, const QString &device)
{
    // Nothing from the rewrite means that the address needs no change, not that it is unusable.
    return rewriteDeviceLocalHost(address, device).value_or(address);
}

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Tells a ready-made fragment such as "3f/3fa2/0" from an encoded album id.
bool isHexSlashKey(const QString &key)
{
    return key.size() >= 3 && isHexDigit(key.at(0)) && isHexDigit(key.at(1)) && key.at(2) == u'/';
}

bool isArtPath(const QString &path)
{
    return path.contains(AlbumArtPath) || path.contains(u"/v2/art/"_s) || path.contains(u"/art/"_s);
}

bool isLoopbackName(const QString &host)
{
    // QUrl gives the host in lower case and an IPv6 host without brackets, so exact comparison is
    // enough.
    return host == u"127.0.0.1"_s || host == u"localhost"_s || host == u"::1"_s;
}

QString tidalAddress(const QString &path)
{
    return QLatin1StringView(TidalImageBase) + u"/images/"_s + path + u"/320x320.jpg"_s;
}

// "cover" of an object album given as an object.
QString coverObject(const Json &cover)
{
    // The joined form goes first because its "url" is only the front half of an address. Once it
    // fails, "url" and "path" do not both have text, and either is taken alone.
    if (const QString joined = bugsImage(&cover); !joined.isEmpty())
        return joined;
    return (FirstText() << field(cover, "large") << field(cover, "thumbnail")
                        << field(cover, "small") << field(cover, "url") << field(cover, "path"))
        .value();
}

} // namespace ORVIA_UNIT
} // namespace

std::optional<QString> rewriteDeviceLocalHost(const QString &address, const QString &device)
{
    if (device.trimmed().isEmpty())
        return std::nullopt;
    // Most queue art is on outside hosts with default ports and no art path: answer those
    // without parsing the address.
    if (!address.contains(u"/art"_s) && !address.contains(ORVIA_UNIT::AlbumArtPath)
        && !address.contains(u":8000"_s) && !address.contains(u":8080"_s))
        return std::nullopt;
    QUrl url(address);
    // Relative paths and bare fragments end here unchanged; only a full address has a host to
    // replace.
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return std::nullopt;
    const bool art = ORVIA_UNIT::isArtPath(url.path());
    // The scheme's default port fills in for a missing one, so the comparisons below work on a
    // real port number.
    const int port = url.port(url.scheme() == u"https"_s ? 443 : 80);
    const bool webPort = port == ORVIA_UNIT::AlbumArtPort || port == ORVIA_UNIT::WebPort;
    if (!webPort && !art)
        return std::nullopt;

    const QString host = url.host();
    int target = 0;
    // A loopback host means the streamer itself: art moves to port 8000, while "/cover.png" on
    // 8080 keeps 8080. For other hosts only art paths are moved, and art already on the device at
    // 8000 leaves `target` at 0, so nothing is rewritten.
    if (ORVIA_UNIT::isLoopbackName(host))
        target = art ? ORVIA_UNIT::AlbumArtPort : port;
    else if (art && !(discovery::hostsMatch(host, device) && port == ORVIA_UNIT::AlbumArtPort))
        target = ORVIA_UNIT::AlbumArtPort;
    if (target == 0)
        return std::nullopt;
    url.setHost(discovery::stripHost(device).value_or(QString()));
    url.setPort(target);
    // Only host and port were replaced; path and query stay, with characters such as spaces
    // percent-encoded.
    return url.toString(QUrl::FullyEncoded);
}

// A value that is no full address is taken as a fragment below the album art path, without a look
// at its form. A full address passes even when no device is known.
std::optional<QString> albumArt(const QString &value, const QString &device)
{
    if (value.isEmpty())
        return std::nullopt;
    if (ORVIA_UNIT::startsWithHttp(value))
        return ORVIA_UNIT::reachable(value, device);
    if (device.isEmpty())
        return std::nullopt;
    return ORVIA_UNIT::deviceAddress(
        device, ORVIA_UNIT::AlbumArtPort, ORVIA_UNIT::AlbumArtPath, value);
}

std::optional<QString> absolutize(const QString &value, const QString &device)
{
    if (value.isEmpty())
        return std::nullopt;
    if (ORVIA_UNIT::startsWithHttp(value))
        return ORVIA_UNIT::reachable(value, device);
    if (value.startsWith(u'/')) {
        // Without a device the path is returned as it came, so the result is not always a full
        // address.
        if (device.isEmpty())
            return value;
        return ORVIA_UNIT::deviceAddress(device, ORVIA_UNIT::WebPort, value);
    }
    // Any other scheme ("file:", "data:", …) would have the app read what the streamer names
    // rather than fetch it from the network.
    return std::nullopt;
}

std::optional<QString> musicAlbumArtUrl(const QString &key, const QString &device)
{
    if (key.isEmpty() || device.isEmpty())
        return std::nullopt;
    if (ORVIA_UNIT::startsWithHttp(key))
        return ORVIA_UNIT::reachable(key, device);
    // Whatever stands before the album art path is cut off, since deviceAddress needs a path that
    // begins with "/".
    if (const qsizetype at = key.indexOf(ORVIA_UNIT::AlbumArtPath); at >= 0)
        return ORVIA_UNIT::deviceAddress(
            device, ORVIA_UNIT::AlbumArtPort, QStringView(key).mid(at));
    // This test must precede the decoding: "/" is also a base64 character, so a ready fragment
    // could decode into a wrong path.
    if (ORVIA_UNIT::isHexSlashKey(key))
        return ORVIA_UNIT::deviceAddress(
            device, ORVIA_UNIT::AlbumArtPort, ORVIA_UNIT::AlbumArtPath, key);

    const std::optional<QString> fragment = albumArtFragmentFromAbi(key);
    if (!fragment)
        return std::nullopt;
    return ORVIA_UNIT::deviceAddress(
        device, ORVIA_UNIT::AlbumArtPort, ORVIA_UNIT::AlbumArtPath, *fragment);
}

std::optional<QString> albumArtFragmentFromAbi(const QString &id)
{
    if (id.isEmpty())
        return std::nullopt;
    QByteArray base64 = id.toLatin1();
    // Ids may use the URL-safe alphabet, while the decoder expects the standard one with its
    // padding: an id of six characters gets two "=".
    base64.replace('-', '+').replace('_', '/');
    while (base64.size() % 4 != 0)
        base64.append('=');
    // By default Qt skips invalid characters; aborting instead keeps an ordinary text from turning
    // into an invented art path.
    const auto decoded
        = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    // The id "AT-i" decodes to the bytes 01 3f a2, so the hex text is "013fa2" and the result
    // "3f/3fa2/0". Fewer than two bytes leave no folder digits and give nothing.
    const QString hex = QString::fromLatin1(decoded.decoded.toHex());
    if (hex.size() < 4)
        return std::nullopt;
    // The first byte names no folder: the art lives under the second byte's digits.
    return hex.mid(2, 2) + u'/' + hex.mid(2) + u"/0"_s;
}

bool isTidalVideo(const queue_json::TrackParts &parts, const QString &tag)
{
    if (tag == u"TIDAL_VIDEO"_s)
        return true;
    if (tag != u"TIDAL"_s)
        return false;
    // For the plain TIDAL tag one "type" containing "video" in any case is enough, in whichever
    // part it stands.
    for (const Json *type : {field(parts.t, "type"), field(parts.d, "type"), field(parts.i, "type"),
             field(parts.n, "type")}) {
        if (type && valueText(type).toUpper().contains(u"VIDEO"_s))
            return true;
    }
    return false;
}

QString tidalImage(const Json *value)
{
    if (!value || !value->is_string())
        return {};
    QString id = valueText(value).trimmed();
    if (id.isEmpty() || id == u"null"_s || ORVIA_UNIT::startsWithHttp(id))
        return {};
    // Dashes separate the folders of the address: "ab12-cd34" becomes "ab12/cd34". Repeated and
    // leading slashes go because tidalAddress brings its own, and an id of dashes alone ends up
    // empty.
    id.replace(u'-', u'/');
    static const QRegularExpression slashes(u"/+"_s);
    id.replace(slashes, u"/"_s);
    if (id.startsWith(u'/'))
        id.remove(0, 1);
    return id.isEmpty() ? QString() : ORVIA_UNIT::tidalAddress(id);
}

QString bugsImage(const Json *value)
{
    if (!value || !value->is_object())
        return {};
    const QString url = valueText(field(*value, "url"));
    const QString path = valueText(field(*value, "path"));
    // Both halves are required, as either one alone would give a broken address.
    if (url.isEmpty() || path.isEmpty())
        return {};
    return url + u"500"_s + path;
}

QString thumbFromAny(const Json *value)
{
    if (!value)
        return {};
    if (value->is_string())
        return valueText(value);
    if (value->is_object())
        return bugsImage(value);
    if (!value->is_array())
        return {};
    for (const Json &element : *value) {
        if (element.is_object()) {
            if (QString image = bugsImage(&element); !image.isEmpty())
                return image;
        } else if (element.is_string()) {
            const QString text = valueText(&element);
            // A text inside a list must look like an address or a rooted path, while a lone text
            // above is returned unchecked and left to absolutize.
            if (ORVIA_UNIT::startsWithHttp(text) || text.startsWith(u'/'))
                return text;
        }
    }
    return {};
}

QString coverFrom(const Json *album, const QString &tag)
{
    if (!album || !album->is_object())
        return {};
    // "image" stands in for "cover" only when "cover" is missing.
    const Json *cover = field(*album, "cover");
    if (!cover)
        cover = field(*album, "image");
    if (!cover)
        return {};
    if (cover->is_object())
        return ORVIA_UNIT::coverObject(*cover);
    if (!cover->is_string())
        return {};
    const QString text = valueText(cover);
    if (ORVIA_UNIT::startsWithHttp(text))
        return text;
    // Under these tags a bare text is an image id, not a path.
    if (tag == u"TIDAL"_s || tag == u"TIDAL_VIDEO"_s)
        return ORVIA_UNIT::tidalAddress(QString(text).replace(u'-', u'/'));
    // A bare cover text gives way to a sized "image" map, whose entries are tried first; the text
    // remains the last answer.
    if (const Json *image = field(*album, "image"); image && image->is_object()) {
        if (const QString sized = (FirstText()
                << field(*image, "large") << field(*image, "thumbnail") << field(*image, "small"))
                                      .value();
            !sized.isEmpty())
            return sized;
    }
    return text;
}

std::optional<QString> artwork(
    const queue_json::TrackParts &parts, const QString &tag, const QString &device)
{
    const Json &t = parts.t, &d = parts.d, &i = parts.i, &n = parts.n, &f = parts.f;
    const QString albumArtValue
        = (FirstText() << field(parts.s, "album_art") << field(t, "album_art")).value();
    // A fragment on a known device settles the matter at once. A full address, or a fragment
    // without a device, waits as the last candidate below.
    if (!albumArtValue.isEmpty() && !ORVIA_UNIT::startsWithHttp(albumArtValue) && !device.isEmpty())
        return ORVIA_UNIT::deviceAddress(
            device, ORVIA_UNIT::AlbumArtPort, ORVIA_UNIT::AlbumArtPath, albumArtValue);

    const bool video = isTidalVideo(parts, tag);
    const auto tidal = [&] {
        return (FirstText() << tidalImage(field(t, "imageId")) << tidalImage(field(d, "imageId"))
                            << tidalImage(field(i, "imageId")) << tidalImage(field(n, "imageId")))
            .value();
    };
    FirstText candidate;
    // A video's own image id outranks its thumbnails; for other entries the same lookup comes only
    // after them.
    if (video)
        candidate << tidal;
    candidate << field(t, "thumbnailUrl") << [&] { return thumbFromAny(field(t, "thumbnail")); };
    for (const Json *owner : {&t, &d, &i, &n, &f}) {
        // Once a candidate has won, the remaining pictures are not built.
        if (!candidate.found())
            candidate << bugsImage(field(*owner, "image"));
    }
    candidate << field(f, "thumbnail") << field(f, "thumbnailUrl");
    if (!video)
        candidate << tidal;
    for (const Json *owner : {&t, &i, &n}) {
        if (!candidate.found())
            candidate << coverFrom(field(*owner, "album"), tag);
    }
    candidate << field(d, "thumbnailUrl") << field(d, "albumArtUrl")
              << [&] { return thumbFromAny(field(d, "thumbnail")); }
              << [&] { return coverFrom(field(d, "album"), tag); } << field(t, "coverUrl")
              << field(t, "imageUrl") << albumArtValue;
    // Only the winning text is tried. If it is refused, for example as a "data:" address, the
    // other candidates are not revisited and the album key decides.
    if (const std::optional<QString> address = absolutize(candidate.value(), device))
        return address;
    const QString key
        = (FirstText() << field(t, "albumKey") << field(f, "albumKey") << field(t, "albumId"))
              .value();
    return musicAlbumArtUrl(key, device);
}

} // namespace orvia::queue_artwork
