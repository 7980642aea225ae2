#include "usecases/player_track_extraction.h"

#include "core/clamped_number.h"
#include "core/device_connection.h"
#include "core/lenient_json.h"

#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <cmath>
#include <initializer_list>
#include <string_view>

using namespace Qt::Literals::StringLiterals;

namespace orvia::player_extraction {

namespace {
namespace ORVIA_UNIT {

using Keys = std::initializer_list<std::string_view>;

// The value at `path` below `root`, stepping only through objects; nullptr when a step is
// missing or lands on something that is not an object. The value itself may be null.
const Json *dig(const Json *root, Keys path)
{
    const Json *value = root;
    for (const std::string_view key : path) {
        if (!value || !value->is_object())
            return nullptr;
        value = member(*value, key);
    }
    return value;
}

// The object at `path`, or nullptr when it is not one.
const Json *objectAt(const Json *root, Keys path)
{
    const Json *value = dig(root, path);
    return value && value->is_object() ? value : nullptr;
}

bool isPresent(const Json *value)
{
    return value && !value->is_null();
}

// The first candidate whose trimmed text is not empty, trimmed.
QString firstTrimmedText(std::initializer_list<const Json *> candidates)
{
    for (const Json *candidate : candidates) {
        const QString text = valueText(candidate).trimmed();
        if (!text.isEmpty())
            return text;
    }
    return {};
}

// The first candidate whose text is not empty, untrimmed.
std::optional<QString> firstText(std::initializer_list<const Json *> candidates)
{
    for (const Json *candidate : candidates) {
        const QString text = valueText(candidate);
        if (!text.isEmpty())
            return text;
    }
    return std::nullopt;
}

// The first of `keys` of `object` that is present (not null), or nullptr.
const Json *firstPresent(const Json *object, Keys keys)
{
    return object ? firstPresentMember(*object, keys) : nullptr;
}

QString sourceKey(const QString &rawPlayType)
{
    return rawPlayType.toUpper();
}

bool isOneOf(const QString &key, std::initializer_list<const char16_t *> names)
{
    for (const char16_t *name : names) {
        if (key == QStringView(name))
            return true;
    }
    return false;
}

// The three places where a record keeps its fields: itself, its "item" and its
// "mMusicSongInfo", each only when it is an object.
QList<const Json *> recordLayers(const Json *subApp)
{
    QList<const Json *> layers;
    if (subApp && subApp->is_object())
        layers.append(subApp);
    if (const Json *item = objectAt(subApp, {"item"}))
        layers.append(item);
    if (const Json *song = objectAt(subApp, {"mMusicSongInfo"}))
        layers.append(song);
    return layers;
}

// --- artists

struct ArtistKeys
{
    std::string_view id = "id";
    std::string_view name = "name";
};

QList<PlaybackArtist> readArtistList(const Json *list, ArtistKeys keys = {})
{
    QList<PlaybackArtist> artists;
    if (!list || !list->is_array())
        return artists;
    for (const Json &element : *list) {
        if (!element.is_object())
            continue;
        const QString id = valueText(member(element, keys.id));
        if (!id.isEmpty())
            artists.append({id, valueText(member(element, keys.name))});
    }
    return artists;
}

QList<PlaybackArtist> readSingleArtist(const Json *object, ArtistKeys keys = {})
{
    if (!object || !object->is_object())
        return {};
    const QString id = valueText(member(*object, keys.id));
    if (id.isEmpty())
        return {};
    return {{id, valueText(member(*object, keys.name))}};
}

// Drops artists without an id and every later repeat of an id, keeping the order.
QList<PlaybackArtist> merged(const QList<PlaybackArtist> &artists)
{
    QList<PlaybackArtist> kept;
    QSet<QString> seen;
    for (const PlaybackArtist &artist : artists) {
        if (artist.id.isEmpty() || seen.contains(artist.id))
            continue;
        seen.insert(artist.id);
        kept.append(artist);
    }
    return kept;
}

// The first step that yields artists.
QList<PlaybackArtist> firstYielding(std::initializer_list<QList<PlaybackArtist>> steps)
{
    for (const QList<PlaybackArtist> &step : steps) {
        if (!step.isEmpty())
            return step;
    }
    return {};
}

QList<PlaybackArtist> appleMusicArtists(const Json *subApp, const QString &answerArtistName)
{
    const Json *list = dig(subApp, {"relationships", "artists", "data"});
    if (!list || !list->is_array() || list->empty())
        return {};
    QList<PlaybackArtist> artists;
    for (const Json &element : *list) {
        if (!element.is_object())
            continue;
        const QString id = valueText(member(element, "id"));
        if (id.isEmpty())
            continue;
        const Json *attributes = objectAt(&element, {"attributes"});
        const QString name = (attributes ? valueText(member(*attributes, "name"))
                                         : valueText(member(element, "name")))
                                 .trimmed();
        artists.append({id, name});
    }
    artists = merged(artists);
    // A lone related artist often comes without a name; the answer's flat name is the same
    // artist's.
    if (artists.size() == 1 && artists.first().name.isEmpty())
        artists.first().name = answerArtistName;
    return artists;
}

// The video service's data object: "data" itself, or the object its JSON text holds.
std::optional<Json> videoDataObject(const Json *subApp)
{
    const Json *data = dig(subApp, {"data"});
    if (!data)
        return std::nullopt;
    if (data->is_object())
        return *data;
    if (data->is_string()) {
        const QString text = fromStd(data->get<std::string>());
        if (!text.trimmed().isEmpty()) {
            if (std::optional<Json> decoded = parseJson(text); decoded && decoded->is_object())
                return decoded;
        }
    }
    return std::nullopt;
}

QString channelIdAfter(const QString &url, const QString &marker)
{
    const qsizetype at = url.lastIndexOf(marker);
    if (at < 0)
        return {};
    const QString rest = url.mid(at + marker.size());
    const qsizetype slash = rest.indexOf(u'/');
    return (slash < 0 ? rest : rest.left(slash)).trimmed();
}

QString videoChannelId(const Json *subApp)
{
    const std::optional<Json> data = videoDataObject(subApp);
    if (data) {
        const QString fromSnippet = valueText(dig(&*data, {"snippet", "channelId"})).trimmed();
        if (!fromSnippet.isEmpty())
            return fromSnippet;
    }
    const QString channelId = valueText(dig(subApp, {"channelId"})).trimmed();
    if (!channelId.isEmpty() && !channelId.startsWith(u'@'))
        return channelId;
    const QString uploaderUrl = valueText(dig(subApp, {"uploaderUrl"}));
    if (const QString id = channelIdAfter(uploaderUrl, QString::fromLatin1(VideoSiteChannelPrefix));
        !id.isEmpty()) {
        return id;
    }
    return channelIdAfter(uploaderUrl, u"/channel/"_s);
}

QList<PlaybackArtist> videoArtists(const Json *subApp, const QString &answerArtistName)
{
    const QString id = videoChannelId(subApp);
    const Json *data = dig(subApp, {"data"});
    const Json *name = nullptr;
    if (data && data->is_object()) {
        if (const Json *title = dig(data, {"snippet", "channelTitle"}); isPresent(title))
            name = title;
    }
    if (!name)
        name = firstPresent(subApp, {"channelName", "uploaderName"});
    const QString channelName = (name ? valueText(name) : answerArtistName).trimmed();
    if (id.isEmpty() && channelName.isEmpty())
        return {};
    return {{id, channelName}};
}

QList<PlaybackArtist> kugouArtists(const Json *subApp, const QString &answerArtistName)
{
    const QList<PlaybackArtist> singers
        = merged(readArtistList(dig(subApp, {"singers"}), {"singer_id", "singer_name"}));
    if (!singers.isEmpty())
        return singers;
    const QString id = valueText(dig(subApp, {"singer_id"}));
    if (id.isEmpty())
        return {};
    const Json *name = dig(subApp, {"singer_name"});
    return {{id, isPresent(name) ? valueText(name) : answerArtistName}};
}

// An artist id of the media library: trimmed, and never "0" or "null", which the library
// writes for "no artist".
std::optional<QString> libraryArtistId(const Json &value)
{
    const QString id = (value.is_null() ? QString() : lenientTextForm(value)).trimmed();
    if (id.isEmpty() || id == u"0"_s || id == u"null"_s)
        return std::nullopt;
    return id;
}

// The ids of a library track's artists, in the order its lists give them, each once.
QStringList libraryArtistIds(const Json *subApp, const Json *song)
{
    QStringList ids;
    const auto addId = [&ids](const Json &value) {
        if (const std::optional<QString> id = libraryArtistId(value); id && !ids.contains(*id))
            ids.append(*id);
    };

    const std::initializer_list<const Json *> idLists{
        dig(song, {"artistIds"}),
        dig(subApp, {"artistIds"}),
        dig(subApp, {"#atl"}),
        dig(song, {"#atl"}),
        dig(subApp, {"artists"}),
        dig(song, {"artists"}),
        dig(subApp, {"album", "#atl"}),
    };
    for (const Json *list : idLists) {
        if (!list || !list->is_array())
            continue;
        for (const Json &element : *list) {
            if (element.is_object()) {
                if (const Json *id
                    = firstPresentMember(element, {"id", "#ari", "artist_id", "artistId"})) {
                    addId(*id);
                }
            } else {
                addId(element);
            }
        }
    }
    if (ids.isEmpty()) {
        for (const Json *single :
            {dig(song, {"artist_id"}), dig(song, {"#ari"}), dig(subApp, {"#ari"})}) {
            if (single)
                addId(*single);
        }
    }
    return ids;
}

// The names the artist lists give by id.
QHash<QString, QString> libraryArtistNames(const Json *subApp, const Json *song)
{
    QHash<QString, QString> namesById;
    for (const Json *list : {dig(subApp, {"artists"}), dig(song, {"artists"})}) {
        if (!list || !list->is_array())
            continue;
        for (const Json &element : *list) {
            if (!element.is_object())
                continue;
            const QString id
                = valueText(firstPresentMember(element, {"id", "#ari", "artist_id", "artistId"}));
            const QString name
                = valueText(firstPresentMember(element, {"name", "#art", "artist", "artist_nm"}))
                      .trimmed();
            if (!id.isEmpty() && !name.isEmpty())
                namesById.insert(id, name);
        }
    }
    return namesById;
}

QList<PlaybackArtist> libraryArtists(const Json *subApp, const QString &answerArtistName)
{
    const Json *song = objectAt(subApp, {"mMusicSongInfo"});
    const QStringList ids = libraryArtistIds(subApp, song);
    if (ids.isEmpty())
        return {};
    const QHash<QString, QString> namesById = libraryArtistNames(subApp, song);

    // The joined name, split at its commas, names the artists where there is one part per id.
    QString joined = valueText(dig(song, {"artist"})).trimmed();
    if (joined.isEmpty())
        joined = valueText(dig(subApp, {"#art"})).trimmed();
    if (joined.isEmpty())
        joined = answerArtistName.trimmed();
    static const QRegularExpression separator(u"\\s*,\\s*"_s);
    QStringList parts;
    for (const QString &part : joined.split(separator)) {
        if (const QString trimmed = part.trimmed(); !trimmed.isEmpty())
            parts.append(trimmed);
    }

    QList<PlaybackArtist> artists;
    for (qsizetype index = 0; index < ids.size(); ++index) {
        const QString &id = ids.at(index);
        QString name = namesById.value(id);
        if (name.isEmpty() && ids.size() == parts.size())
            name = parts.at(index);
        else if (name.isEmpty() && ids.size() == 1)
            name = joined;
        artists.append({id, name});
    }
    return merged(artists);
}

QList<PlaybackArtist> artistsOf(
    const Json *subApp, const QString &rawPlayType, const QString &answerArtistName)
{
    const QString key = sourceKey(rawPlayType);
    if (isOneOf(key, {u"BUGS", u"BUGS_VIDEO", u"BUGS_MV"})) {
        const ArtistKeys bugsKeys{"artist_id", "artist_nm"};
        return firstYielding({merged(readArtistList(dig(subApp, {"artists"}), bugsKeys)),
            readSingleArtist(dig(subApp, {"artist"}), bugsKeys)});
    }
    if (key == u"APPLE_MUSIC"_s)
        return appleMusicArtists(subApp, answerArtistName);
    if (isOneOf(key, {u"ZIRUZIRUZ", u"YOUTUBE"}))
        return videoArtists(subApp, answerArtistName);
    if (isOneOf(key, {u"TIDAL", u"TIDAL_VIDEO"})) {
        return firstYielding({merged(readArtistList(dig(subApp, {"artists"}))),
            merged(readArtistList(dig(subApp, {"item", "artists"}))),
            readSingleArtist(dig(subApp, {"artist"}))});
    }
    if (key == u"QOBUZ"_s) {
        return firstYielding({merged(readArtistList(dig(subApp, {"artists"}))),
            merged(readArtistList(dig(subApp, {"album", "artists"}))),
            readSingleArtist(dig(subApp, {"artist"})),
            readSingleArtist(dig(subApp, {"performer"}))});
    }
    if (key == u"KUGOU"_s)
        return kugouArtists(subApp, answerArtistName);
    if (isOneOf(key, {u"MUSIC", u"VIDEO"}))
        return libraryArtists(subApp, answerArtistName);
    return firstYielding({merged(readArtistList(dig(subApp, {"artists"}))),
        readSingleArtist(dig(subApp, {"artist"})), readSingleArtist(dig(subApp, {"performer"}))});
}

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
        if (const Json *path
            = ORVIA_UNIT::firstPresent(subApp, {"#pat", "#path", "path", "playUrl"})) {
            if (const QString text = valueText(path); !text.isEmpty())
                return text;
        }
        return ORVIA_UNIT::firstText({ORVIA_UNIT::dig(subApp, {"mMusicSongInfo", "data"}),
                                         ORVIA_UNIT::dig(subApp, {"mMusicSongInfo", "path"}),
                                         ORVIA_UNIT::dig(subApp, {"mDirectFileInfo", "path"}),
                                         ORVIA_UNIT::dig(subApp, {"mDirectFileInfo", "name"})})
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

QList<PlaybackArtist> extractArtists(
    const Json *subApp, const QString &rawPlayType, const QString &answerArtistName)
{
    try {
        return ORVIA_UNIT::artistsOf(subApp, rawPlayType, answerArtistName);
    } catch (const std::exception &) {
        return {};
    }
}

std::optional<bool> extractFavorite(const Json *subApp)
{
    const Json *favorite = ORVIA_UNIT::dig(subApp, {"favorite"});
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
        for (const Json *layer : ORVIA_UNIT::recordLayers(subApp)) {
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
    if (!ORVIA_UNIT::isPresent(value))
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
        for (const Json *layer : ORVIA_UNIT::recordLayers(subApp)) {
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
        const QString direct = valueText(ORVIA_UNIT::dig(subApp, {"mDirectFileInfo", "thumbnail"}));
        if (direct.startsWith(u"http"_s))
            return direct;
        if (direct.startsWith(u'/') && !ip.isEmpty())
            return ORVIA_UNIT::deviceUrl(ip, 8080, direct);
        if (const Json *image = ORVIA_UNIT::objectAt(subApp, {"album", "image"})) {
            const QString text
                = valueText(firstPresentMember(*image, {"large", "small", "thumbnail"}));
            if (!text.isEmpty())
                return text;
        }
        const QString albumArt
            = valueText(ORVIA_UNIT::dig(subApp, {"mMusicSongInfo", "album_art"}));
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
