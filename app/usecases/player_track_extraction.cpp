#include "usecases/player_track_extraction.h"

#include "core/clamped_number.h"
#include "core/device_connection.h"
#include "core/lenient_json.h"
#include "usecases/sub_app_record.h"

#include <QStringList>
#include <QUrl>

#include <cmath>
#include <string_view>

using namespace Qt::Literals::StringLiterals;

namespace orvia::player_extraction {

namespace {
namespace ORVIA_UNIT {

// --- ids

QString trackIdOf(const Json *subApp, const QString &rawPlayType)
{
    const QString key = sourceKey(rawPlayType);
    const auto at = [subApp](Keys path) { return dig(subApp, path); };
    if (isOneOf(key, {u"BUGS", u"BUGS_VIDEO", u"BUGS_MV"}))
        return firstTrimmedText({at({"track_id"}), at({"mv_id"}), at({"id"})});
    if (isOneOf(key, {u"APPLE_MUSIC", u"QOBUZ"}))
        return firstTrimmedText({at({"id"})});
    if (isOneOf(key, {u"TIDAL", u"TIDAL_VIDEO"}))
        return firstTrimmedText({at({"id"}), at({"item", "id"})});
    if (key == u"KUGOU"_s) {
        return firstTrimmedText(
            {at({"song_id"}), at({"resource_id"}), at({"track_id"}), at({"id"})});
    }
    if (isOneOf(key, {u"ZIRUZIRUZ", u"YOUTUBE"})) {
        const Json *dataId = at({"data", "id"});
        const bool idIsObject = dataId && dataId->is_object();
        return firstTrimmedText({idIsObject ? nullptr : dataId, at({"data", "videoId"}),
            idIsObject ? dig(dataId, {"videoId"}) : nullptr, at({"videoId"}), at({"id"}),
            at({"clientKey"})});
    }
    if (key == u"MUSIC"_s) {
        if (objectAt(subApp, {"mMusicSongInfo"})) {
            return firstTrimmedText({at({"mMusicSongInfo", "idx"}), at({"mMusicSongInfo", "#idx"}),
                at({"#idx"}), at({"idx"})});
        }
        return firstTrimmedText({at({"idx"}), at({"#idx"})});
    }
    if (key == u"VIDEO"_s) {
        return firstTrimmedText({at({"track_id"}), at({"id"}), at({"mDirectFileInfo", "id"}),
            at({"mMusicSongInfo", "track_id"}), at({"#fii"}), at({"mMusicSongInfo", "#fii"}),
            at({"mMusicSongInfo", "idx"}), at({"mMusicSongInfo", "#idx"}), at({"#idx"}),
            at({"idx"})});
    }
    return firstTrimmedText({at({"track_id"}), at({"id"}), at({"#idx"}), at({"idx"}),
        at({"clientKey"}), at({"mMusicSongInfo", "idx"}), at({"mMusicSongInfo", "#idx"}),
        at({"mMusicSongInfo", "track_id"}), at({"mMusicSongInfo", "id"})});
}

// The media library's album key, unless it is "0" (no album); then the album object's id.
std::optional<QString> libraryAlbumId(const Json *subApp, Keys songKeys)
{
    const Json *song = objectAt(subApp, {"mMusicSongInfo"});
    if (const Json *albumKey = firstPresent(song, songKeys)) {
        const QString text = valueText(albumKey);
        if (!text.isEmpty() && text != u"0"_s)
            return text;
    }
    return firstText({dig(subApp, {"album", "id"})});
}

std::optional<QString> albumIdOf(const Json *subApp, const QString &rawPlayType)
{
    const QString key = sourceKey(rawPlayType);
    if (isOneOf(key, {u"BUGS", u"BUGS_VIDEO", u"BUGS_MV"}))
        return firstText({dig(subApp, {"album", "album_id"})});
    if (key == u"APPLE_MUSIC"_s) {
        const Json *albums = dig(subApp, {"relationships", "albums", "data"});
        if (albums && albums->is_array() && !albums->empty() && albums->front().is_object())
            return firstText({member(albums->front(), "id")});
        return std::nullopt;
    }
    if (isOneOf(key, {u"TIDAL", u"TIDAL_VIDEO", u"QOBUZ"}))
        return firstText({dig(subApp, {"album", "id"})});
    if (key == u"KUGOU"_s)
        return firstText({dig(subApp, {"album_id"}), dig(subApp, {"album", "album_id"})});
    if (key == u"MUSIC"_s)
        return libraryAlbumId(subApp, {"album_key", "#abi", "album_id"});
    return libraryAlbumId(subApp, {"album_key", "#abi"});
}

// --- favourites

std::optional<qint64> starCountOf(const Json *value)
{
    if (!isPresent(value))
        return std::nullopt;
    if (value->is_number_integer())
        return clampedInteger(*value);
    if (value->is_number()) {
        const double number = value->get<double>();
        if (!std::isfinite(number))
            return std::nullopt;
        return clampedInteger(std::clamp(number, -1e15, 1e15));
    }
    if (value->is_string())
        return parseIntegerText(fromStd(value->get<std::string>()));
    return std::nullopt;
}

int clampedStar(qint64 level)
{
    return int(std::clamp<qint64>(level, 0, 3));
}

// --- art

QString deviceUrl(const QString &deviceIp, int port, const QString &path)
{
    return u"http://"_s + DeviceConnection::normalizeHost(deviceIp) + u':' + QString::number(port)
        + path;
}

} // namespace ORVIA_UNIT
} // namespace

std::optional<Json> decodeSubAppText(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    std::optional<Json> decoded = parseJson(text);
    if (decoded && decoded->is_string()) {
        const QString inner = fromStd(decoded->get<std::string>());
        decoded = inner.trimmed().isEmpty() ? std::nullopt : parseJson(inner);
    }
    if (!decoded || !decoded->is_object())
        return std::nullopt;
    return decoded;
}

std::optional<Json> SubAppDecoder::decode(const std::optional<QString> &text)
{
    return decoded(text);
}

const std::optional<Json> &SubAppDecoder::decoded(const std::optional<QString> &text)
{
    static const std::optional<Json> none;
    if (!text || text->isEmpty())
        return none;
    if (m_lastText == text)
        return m_lastMap;
    ++m_decodedCount;
    m_lastMap = decodeSubAppText(*text);
    m_lastText = text;
    return m_lastMap;
}

QString extractTrackId(const Json *subApp, const QString &rawPlayType)
{
    try {
        return ORVIA_UNIT::trackIdOf(subApp, rawPlayType);
    } catch (const std::exception &) {
        return {};
    }
}

QString extractPath(const Json *subApp, const QString &answerPath)
{
    if (!answerPath.isEmpty())
        return answerPath;
    try {
        if (!subApp || !subApp->is_object())
            return {};
        // The first of these that is there decides; an empty one leaves the nested records.
        if (const Json *path = firstPresent(subApp, {"#pat", "#path", "path", "playUrl"})) {
            if (const QString text = valueText(path); !text.isEmpty())
                return text;
        }
        return firstText(
            {dig(subApp, {"mMusicSongInfo", "data"}), dig(subApp, {"mMusicSongInfo", "path"}),
                dig(subApp, {"mDirectFileInfo", "path"}), dig(subApp, {"mDirectFileInfo", "name"})})
            .value_or(QString());
    } catch (const std::exception &) {
        return {};
    }
}

std::optional<QString> extractAlbumId(const Json *subApp, const QString &rawPlayType)
{
    try {
        return ORVIA_UNIT::albumIdOf(subApp, rawPlayType);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

std::optional<bool> extractFavorite(const Json *subApp)
{
    const Json *favorite = dig(subApp, {"favorite"});
    if (!favorite)
        return std::nullopt;
    if (favorite->is_boolean())
        return favorite->get<bool>();
    return favorite->is_number() && favorite->get<double>() == 1.0;
}

int extractFavoriteStar(
    const Json *subApp, const std::optional<QString> &favCnt, std::optional<bool> isFavorite)
{
    try {
        if (const std::optional<qint64> count = parseIntegerText(favCnt.value_or(QString())))
            return ORVIA_UNIT::clampedStar(*count);
        for (const Json *layer : recordLayers(subApp)) {
            for (const std::string_view key : {"favCnt", "star", "#fav"}) {
                if (const std::optional<qint64> level
                    = ORVIA_UNIT::starCountOf(member(*layer, key)))
                    return ORVIA_UNIT::clampedStar(*level);
            }
        }
    } catch (const std::exception &) { }
    return isFavorite.value_or(false) ? 1 : 0;
}

int durationSecondsOf(const Json *value)
{
    if (!isPresent(value))
        return 0;
    double seconds = 0;
    if (value->is_number()) {
        seconds = value->get<double>();
    } else {
        bool ok = false;
        seconds = lenientTextForm(*value).trimmed().toDouble(&ok);
        if (!ok)
            return 0;
    }
    if (!std::isfinite(seconds) || seconds <= 0)
        return 0;
    // Microseconds and long millisecond values come down by thousands; then a value still in
    // the ten-thousands is milliseconds of a short track.
    while (seconds >= 100000)
        seconds /= 1000;
    if (seconds >= 10000)
        seconds /= 1000;
    return int(std::floor(seconds));
}

int durationSecFromSubApp(const Json *subApp)
{
    try {
        for (const Json *layer : recordLayers(subApp)) {
            for (const std::string_view key : {"#len", "len", "duration", "durationMs"}) {
                if (const int seconds = durationSecondsOf(member(*layer, key)); seconds >= 1)
                    return seconds;
            }
        }
    } catch (const std::exception &) { }
    return 0;
}

std::optional<QString> extractArtFromSubApp(const Json *subApp, const QString &deviceIp)
{
    try {
        const QString ip = deviceIp.trimmed();
        const QString direct = valueText(dig(subApp, {"mDirectFileInfo", "thumbnail"}));
        if (direct.startsWith(u"http"_s))
            return direct;
        if (direct.startsWith(u'/') && !ip.isEmpty())
            return ORVIA_UNIT::deviceUrl(ip, 8080, direct);
        if (const Json *image = objectAt(subApp, {"album", "image"})) {
            const QString text
                = valueText(firstPresentMember(*image, {"large", "small", "thumbnail"}));
            if (!text.isEmpty())
                return text;
        }
        const QString albumArt = valueText(dig(subApp, {"mMusicSongInfo", "album_art"}));
        if (!albumArt.isEmpty() && !ip.isEmpty())
            return ORVIA_UNIT::deviceUrl(ip, 8000, u"/v1/albumarts/"_s + albumArt);
    } catch (const std::exception &) { }
    return std::nullopt;
}

std::optional<QString> withLocalThumbnailCacheBust(const std::optional<QString> &artUrl,
    const QString &album, const QString &artist, const QString &rawPlayType, const QString &title)
{
    if (!artUrl || artUrl->isEmpty())
        return artUrl;
    const QString &url = *artUrl;
    if (rawPlayType == u"SPOTIFY"_s || rawPlayType == u"SPOTIFY_CONNECT"_s) {
        if (url.contains(QString::fromLatin1(SpotifyImageHost)))
            return artUrl;
    } else if (rawPlayType == u"LIBRE"_s) {
        if (url.startsWith(u"http"_s) && !url.contains(u":8080"_s))
            return artUrl;
    } else {
        return artUrl;
    }
    QStringList parts;
    for (const QString &part : {title, artist, album}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    const QString key = parts.join(u'|');
    if (key.isEmpty() || url.contains(u"_t="_s))
        return artUrl;
    // Form encoding: a space becomes "+" (a literal "+" was already encoded as %2B).
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(key).replace("%20", "+"));
    return url + (url.contains(u'?') ? u'&' : u'?') + u"_t="_s + encoded;
}

} // namespace orvia::player_extraction
