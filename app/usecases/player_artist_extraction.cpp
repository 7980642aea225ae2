#include "usecases/player_artist_extraction.h"

#include "core/lenient_json.h"
#include "usecases/sub_app_record.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <initializer_list>
#include <string_view>

using namespace Qt::Literals::StringLiterals;

namespace orvia::player_extraction {

namespace {
namespace ORVIA_UNIT {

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

} // namespace ORVIA_UNIT
} // namespace

QList<PlaybackArtist> extractArtists(
    const Json *subApp, const QString &rawPlayType, const QString &answerArtistName)
{
    try {
        return ORVIA_UNIT::artistsOf(subApp, rawPlayType, answerArtistName);
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace orvia::player_extraction
