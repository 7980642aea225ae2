/*
 * Turns the streamer's flat playback record into content items, ids and page routes. It keeps no
 * state apart from two constant lookup tables, so every result follows from the arguments. The
 * sub-app JSON is decoded into an object first and then read through small helpers that turn an
 * absent member into empty text or an empty object. Artist navigation comes in steps: the route
 * check decides whether there are choices at all, and a chosen entry then becomes a detail item.
 * Albums have a separate route check and item builder.
 */
#include "orvia_one/features/now_playing/bloc/playing_track_identity.h"

#include "orvia_one/features/now_playing/bloc/player_bloc.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia::playing_identity {

namespace {
namespace ORVIA_UNIT {

// The video site's channel pages; a channel id follows it.
constexpr QLatin1StringView VideoSiteChannelPrefix{"https://www.youtube.com/channel/"};

// A JSON value as the text a user would read: strings as they are, numbers and flags in
// JSON notation, an absent member as empty.
QString textForm(const Json *value)
{
    if (!value)
        return {};
    if (value->is_string())
        return value->get<QString>();
    // A numeric id 4512 becomes "4512", and a JSON null becomes the word "null", which
    // playingTrackIdentity has to reject for that reason.
    return toJsonText(*value);
}

// A member that is an object, else an empty object.
Json objectMember(const Json &raw, std::string_view key)
{
    // Falling back to an empty object lets lookups be nested without a check at each level.
    const Json *value = member(raw, key);
    return value && value->is_object() ? *value : Json::object();
}

QString trimmedMember(const Json &raw, std::string_view key)
{
    return textForm(member(raw, key)).trimmed();
}

bool isVideoItem(const QString &upperPlayType)
{
    // The comparison is case-sensitive, so the caller must upper-case the play type first.
    static const QStringList videos{
        u"ZIRUZIRUZ"_s, u"YOUTUBE"_s, u"VIDEO"_s, u"TIDAL_VIDEO"_s, u"BUGS_VIDEO"_s, u"BUGS_MV"_s};
    return videos.contains(upperPlayType);
}

// The channel id in an uploader address: the path segment after the last "/channel/".
QString channelFromUploaderUrl(const QString &url)
{
    qsizetype at = url.lastIndexOf(VideoSiteChannelPrefix);
    qsizetype start = at + VideoSiteChannelPrefix.size();
    if (at < 0) {
        at = url.lastIndexOf(u"/channel/"_s);
        if (at < 0)
            return {};
        // 9 is the length of "/channel/". For "/channel/UC1/videos" the match is at 0, the text
        // from 9 on is "UC1/videos", and the cut at the next slash leaves "UC1".
        start = at + 9;
    }
    return url.mid(start).section(u'/', 0, 0).trimmed();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString providerSourceForPlayType(const QString &playType)
{
    const QString upper = playType.toUpper();
    if (isZiruzIruzPlayType(upper))
        return u"ZIRUZIRUZ"_s;
    if (upper == "BUGS_VIDEO"_L1 || upper == "BUGS_MV"_L1)
        return u"BUGS"_s;
    if (upper == "TIDAL_VIDEO"_L1)
        return u"TIDAL"_s;
    return upper;
}

std::optional<QString> detailRouteForSource(const QString &source)
{
    // Keys match exactly, so the source must already be upper-case. The video types have their own
    // entries because artistRoute and albumRoute look up the play type itself, not the provider
    // source.
    static const QHash<QString, QString> routes{
        {u"TIDAL"_s, u"/content/detail"_s},
        {u"TIDAL_VIDEO"_s, u"/content/detail"_s},
        {u"QOBUZ"_s, u"/qobuz/detail"_s},
        {u"BUGS"_s, u"/bugs/detail"_s},
        {u"BUGS_VIDEO"_s, u"/bugs/detail"_s},
        {u"BUGS_MV"_s, u"/bugs/detail"_s},
        {u"APPLE_MUSIC"_s, u"/apple_music/detail"_s},
        {u"KUGOU"_s, u"/kugou/detail"_s},
        {u"ORVIA"_s, u"/home/detail"_s},
        {u"UNITED"_s, u"/home/detail"_s},
        {u"MUSIC"_s, u"/music/detail"_s},
        {u"VIDEO"_s, u"/video/detail"_s},
    };
    const auto found = routes.constFind(source);
    if (found == routes.constEnd())
        return std::nullopt;
    return *found;
}

Json subAppRaw(const QString &subAppJson)
{
    if (subAppJson.isEmpty())
        return Json::object();
    const std::optional<Json> parsed = parseJson(subAppJson);
    // Arrays and bare values also end up as an empty object, since callers read and write members
    // by key.
    return parsed && parsed->is_object() ? *parsed : Json::object();
}

QString playingTrackIdentity(const PlaybackState &playback, const Json &raw)
{
    const Json song = objectMember(raw, "mMusicSongInfo");
    const Json file = objectMember(raw, "mDirectFileInfo");
    // The order is the priority: the reported track id, then the record's ids, then the paths. The
    // title comes last because different tracks can share one.
    const QStringList candidates{
        playback.trackId,
        textForm(member(raw, "id")),
        textForm(member(raw, "track_id")),
        textForm(member(song, "track_id")),
        textForm(member(raw, "mv_id")),
        textForm(member(raw, "song_id")),
        textForm(member(song, "id")),
        textForm(member(song, "idx")),
        textForm(member(song, "#idx")),
        textForm(member(raw, "#idx")),
        textForm(member(raw, "idx")),
        textForm(member(raw, "#fii")),
        textForm(member(file, "id")),
        textForm(member(file, "path")),
        textForm(member(raw, "path")),
        textForm(member(raw, "#pat")),
        playback.path,
        playback.title,
    };
    for (const QString &candidate : candidates) {
        const QString text = candidate.trimmed();
        // With trackId "0" and a numeric "id" of 4512 in the record, the first candidate is
        // skipped and "4512" is returned.
        if (!text.isEmpty() && text != "0"_L1 && text != "null"_L1)
            return text;
    }
    return {};
}

ContentItem currentTrackItem(const PlaybackState &playback)
{
    const QString upper = playback.playType.toUpper();
    const QString source = providerSourceForPlayType(playback.playType);
    Json raw = subAppRaw(playback.subAppJson);
    const QString identity = playingTrackIdentity(playback, raw);
    const bool video = isVideoItem(upper);

    ContentItem item;
    item.kind = video ? ContentItemKind::video : ContentItemKind::track;
    // Without any identity the play type stands in, so the id is empty only if the play type is
    // empty too.
    item.id = identity.isEmpty() ? upper : identity;
    item.title = playback.title;
    item.subtitle = playback.artist;
    item.imageUrl = playback.artUrl;
    // This replaces any "source" the record carried, while its "path" is replaced only when the
    // playback reports one.
    raw["source"] = source;
    if (!playback.path.isEmpty())
        raw["path"] = playback.path;
    const QString artistId = playback.artistId.value_or(QString());
    if (isZiruzIruzPlayType(upper) && !artistId.isEmpty())
        raw["channelId"] = artistId;
    if (source == "KUGOU"_L1)
        raw["song_id"] = item.id;
    // An existing "mv_id" is kept because item.id may come from a higher-ranked field: with
    // trackId "7" and "mv_id" "88", the id is "7" and "mv_id" stays "88".
    if (video && source == "BUGS"_L1 && textForm(member(raw, "mv_id")).isEmpty())
        raw["mv_id"] = item.id;
    item.raw = std::move(raw);
    return item;
}

QString ziruzIruzChannelId(const PlaybackState &playback, const QString &preferred)
{
    if (const QString id = preferred.trimmed(); !id.isEmpty())
        return id;
    if (const QString id = playback.artistId.value_or(QString()).trimmed(); !id.isEmpty())
        return id;
    const Json raw = subAppRaw(playback.subAppJson);
    if (raw.empty())
        return {};
    const Json snippet = objectMember(objectMember(raw, "data"), "snippet");
    if (const QString id = trimmedMember(snippet, "channelId"); !id.isEmpty())
        return id;
    // A handle here does not end the search; the uploader address is still tried.
    if (const QString id = trimmedMember(raw, "channelId"); !id.isEmpty() && !id.startsWith(u'@'))
        return id;
    const Json *uploader = member(raw, "uploaderUrl");
    return channelFromUploaderUrl(
        uploader && uploader->is_string() ? uploader->get<QString>() : QString());
}

QList<PlaybackArtist> navigableArtists(const PlaybackState &playback)
{
    QList<PlaybackArtist> out;
    for (const PlaybackArtist &artist : playback.artists) {
        if (!artist.id.isEmpty())
            out.append(artist);
    }
    return out;
}

std::optional<QString> artistRoute(const PlaybackState &playback)
{
    const bool hasArtist = !navigableArtists(playback).isEmpty();
    if (isZiruzIruzPlayType(playback.playType)) {
        if (hasArtist || !ziruzIruzChannelId(playback).isEmpty())
            return u"/orvia_tube/channel"_s;
        return std::nullopt;
    }
    // An artist with an id is not enough: a play type outside the route table, such as "CD", still
    // gives no route.
    return hasArtist ? detailRouteForSource(playback.playType.toUpper()) : std::nullopt;
}

std::optional<QString> albumRoute(const PlaybackState &playback)
{
    if (playback.albumId.value_or(QString()).isEmpty() || isZiruzIruzPlayType(playback.playType))
        return std::nullopt;
    return detailRouteForSource(playback.playType.toUpper());
}

QList<PlaybackArtist> artistChoices(const PlaybackState &playback)
{
    // Sharing artistRoute's decision keeps choices from being offered where no page could open.
    if (!artistRoute(playback))
        return {};
    QList<PlaybackArtist> choices = navigableArtists(playback);
    if (choices.isEmpty() && isZiruzIruzPlayType(playback.playType)) {
        const QString channel = ziruzIruzChannelId(playback);
        if (!channel.isEmpty())
            choices.append({channel, playback.artist});
    }
    return choices;
}

ContentDetailRouteArgs artistDetail(const PlaybackState &playback, const PlaybackArtist &choice)
{
    const QString source = providerSourceForPlayType(playback.playType);
    ContentItem item;
    item.kind = ContentItemKind::artist;
    item.id = choice.id;
    // Listed artists need only an id, so a nameless one takes the playback's artist text as its
    // title.
    item.title = choice.name.isEmpty() ? playback.artist : choice.name;
    Json raw = Json::object();
    raw["source"] = source;
    raw["_refreshArtistImage"] = true;
    // The album id goes in as a one-element array, "42" as ["42"]; without an album the key is
    // left out.
    if (const QString albumId = playback.albumId.value_or(QString()); !albumId.isEmpty())
        raw["#aml"] = Json::array({albumId});
    item.raw = std::move(raw);
    return {item, source};
}

std::optional<ContentDetailRouteArgs> albumDetail(const PlaybackState &playback)
{
    // Only the album id is checked here, so a result does not mean that albumRoute has a page for
    // it.
    const QString albumId = playback.albumId.value_or(QString());
    if (albumId.isEmpty())
        return std::nullopt;
    // "TIDAL_VIDEO" stays as it is here, whereas artistDetail would give "TIDAL".
    const QString source = playback.playType.toUpper();
    ContentItem item;
    item.kind = ContentItemKind::album;
    item.id = albumId;
    item.title = playback.album;
    item.imageUrl = playback.artUrl;
    Json raw = Json::object();
    raw["source"] = source;
    raw["#abi"] = albumId;
    item.raw = std::move(raw);
    return ContentDetailRouteArgs{item, source};
}

} // namespace orvia::playing_identity
