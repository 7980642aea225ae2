/*
 * Builds the callback sets through which the relation rows ask Qobuz, Bugs and Apple Music for an
 * artist's albums and for albums related to a track. A callback reads the member's login when it
 * is called, then starts a coroutine that answers an empty list if a login value it needs is
 * missing. For Apple Music a hint step runs first: it deals genres out to the seeds, and the
 * chosen genre comes back as the second argument of the related call. The pure rules at the end
 * pick ids, genres, albums and the suggestion body without any request.
 */
#include "sources/cloud/orvia_relation_providers.h"

#include "core/lenient_json.h"
#include "data/dtos/apple_music_dto.h"
#include "data/dtos/bugs_dto.h"
#include "data/dtos/qobuz_dto.h"
#include "services/apple_music/apple_music_content_dio_service.h"
#include "services/bugs/bugs_content_dio_service.h"
#include "services/qobuz/qobuz_content_dio_service.h"
#include "services/streamer/device_call.h"
#include "sources/bugs/bugs_source.h"
#include "sources/qobuz/qobuz_release_rows.h"

#include <QRandomGenerator>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia::relation_providers {

namespace {
namespace ORVIA_UNIT {

// The cut comes after any sorting or shuffling, so that requests for 50 or 100 entries leave
// something to choose from.
constexpr int RowItems = 20;

// A copy in random order, at most 20.
QList<ContentItem> shuffledCut(QList<ContentItem> items)
{
    // Shuffling before the cut lets any album of a 100-entry chart reach the row; the other way
    // round would just reorder the first 20. The list is a by-value parameter, so the caller's
    // order is untouched.
    std::shuffle(items.begin(), items.end(), *QRandomGenerator::global());
    return items.mid(0, RowItems);
}

// Reads the "id" inside the object at `key`. {"artist": {"id": 42}} gives 42 for "artist", while a
// missing member, a non-object or an unreadable id gives JSON null.
Json integerOrNull(const Json &record, std::string_view key)
{
    const Json *map = presentMember(record, key);
    if (!map || !map->is_object())
        return nullptr;
    const std::optional<qint64> id = integerPartOrIntegerText(presentMember(*map, "id"));
    return id ? Json(*id) : Json(nullptr);
}

// The first map of a reply's "data", else an empty map.
Json appleFirstResource(const Json &reply)
{
    const QList<Json> data = device_call::objectElements(presentMember(reply, "data"));
    return data.isEmpty() ? Json::object() : data.first();
}

// Qobuz

QString qobuzToken(const QobuzUserGetter &user)
{
    // An unset getter counts as no login, since calling an empty std::function would throw. The
    // empty token then ends the coroutines below before their first request.
    const std::optional<QobuzUser> found = user ? user() : std::nullopt;
    return found ? found->authToken : QString();
}

// Parameters are taken by value because the coroutine is still running after the callback that
// started it has returned; a reference to the callback's argument would dangle after the first
// co_await.
QCoro::Task<QList<ContentItem>> qobuzArtistAlbums(
    QobuzContentDioService *content, QString token, ContentItem artist)
{
    if (token.isEmpty())
        co_return QList<ContentItem>{};
    const Json reply = co_await content->artistReleasesList(token, artist.id, 50, u"album"_s);
    const QList<ContentItem> albums
        = QobuzDto::items(qobuzReleaseRows(reply), ContentItemKind::album);
    // Sorting must precede the cut: the newest 20 of up to 50 releases are wanted, not the first
    // 20 the service happened to list.
    co_return qobuzSortByReleaseDateDesc(albums).mid(0, RowItems);
}

// Accepts two reply shapes: "tracks" as an object with the list under "items", or "tracks" being
// the list itself.
QList<Json> qobuzCollection(const Json &reply)
{
    const Json *tracks = presentMember(reply, "tracks");
    if (tracks && tracks->is_object())
        return device_call::objectElements(presentMember(*tracks, "items"));
    return device_call::objectElements(tracks);
}

// Needs two requests in a row: the album detail supplies the artist, genre and label ids for the
// suggestion body, and the suggested tracks then supply the albums shown.
QCoro::Task<QList<ContentItem>> qobuzSuggestedAlbums(
    QobuzContentDioService *content, QString token, ContentItem seed)
{
    const QString albumId = OrviaRelationSections::albumKeyOf(seed);
    if (token.isEmpty() || albumId.isEmpty())
        co_return QList<ContentItem>{};
    const Json album = co_await content->albumDetail(token, albumId);
    // The body names the track by number, so a seed id that is not integer text ends with an empty
    // row.
    const std::optional<qint64> trackId = parseIntegerText(seed.id);
    if (!trackId)
        co_return QList<ContentItem>{};
    const Json reply = co_await content->suggest(token, qobuzSuggestBody(*trackId, album));
    QList<Json> albums;
    for (const Json &row : qobuzCollection(reply)) {
        const Json *own = presentMember(row, "album");
        if (own && own->is_object())
            albums.append(*own);
    }
    co_return shuffledCut(QobuzDto::items(albums, ContentItemKind::album));
}

// Bugs

BugsCaller bugsCaller(const BugsUserGetter &user, const DeviceGetter &device)
{
    const std::optional<BugsUser> found = user ? user() : std::nullopt;
    // With no device getter the id is derived from nullopt. The callers below test both fields for
    // emptiness before they ask anything.
    return BugsCaller{
        .deviceId = BugsSource::deviceIdFor(device ? device().orviaToken : std::nullopt),
        .token = found ? found->accessToken : QString()};
}

QCoro::Task<QList<ContentItem>> bugsArtistAlbums(
    BugsContentDioService *content, BugsCaller caller, ContentItem artist)
{
    // Text that is no integer becomes 0 and fails the same test as a zero or negative id, so
    // "abc", "0" and "-5" all return before any request.
    const qint64 id = parseIntegerText(artist.id).value_or(0);
    if (caller.token.isEmpty() || caller.deviceId.isEmpty() || id < 1)
        co_return QList<ContentItem>{};
    // `caller` is moved from here, so its fields have to be checked above and must not be read
    // afterwards.
    const QList<Json> albums
        = co_await content->artistAlbums(std::move(caller), QString::number(id), u"RELEASE"_s, 50);
    co_return BugsDto::items(albums, ContentItemKind::album).mid(0, RowItems);
}

QCoro::Task<QList<ContentItem>> bugsRelated(
    BugsContentDioService *content, BugsCaller caller, ContentItem seed)
{
    const qint64 id = bugsTrackId(seed);
    if (caller.token.isEmpty() || caller.deviceId.isEmpty() || id < 1)
        co_return QList<ContentItem>{};
    const QList<Json> tracks
        = co_await content->relatedTracks(std::move(caller), QString::number(id));
    // The service answers tracks, but the row shows albums; bugsRelatedAlbums() drops repeats and
    // does the cut.
    co_return bugsRelatedAlbums(tracks);
}

// Apple Music

struct AppleContext
{
    // The app's developer token. The member's own user token is checked in appleContext() but not
    // carried along.
    QString devToken;
    // Selects the regional catalogue in which ids, genres and charts are looked up.
    QString storefront;
};

// Gathers what a catalogue request needs. Nullopt stands for any missing piece: login, user token,
// storefront, token getter or developer token.
QCoro::Task<std::optional<AppleContext>> appleContext(AppleUserGetter user, DevToken devToken)
{
    const std::optional<AppleMusicUser> found = user ? user() : std::nullopt;
    if (!found || found->userToken.isEmpty() || found->storefront.isEmpty() || !devToken)
        co_return std::nullopt;
    // Awaited after the login checks, so a member without Apple Music causes no token request.
    const QString token = co_await devToken();
    if (token.isEmpty())
        co_return std::nullopt;
    co_return AppleContext{.devToken = token, .storefront = found->storefront};
}

QCoro::Task<QList<ContentItem>> appleArtistAlbums(AppleMusicContentDioService *content,
    AppleUserGetter user, DevToken devToken, ContentItem artist)
{
    const std::optional<AppleContext> context = co_await appleContext(user, devToken);
    if (!context)
        co_return QList<ContentItem>{};
    const Json albums = co_await content->artistDetail(
        artist.id, context->devToken, context->storefront, u"full-albums"_s);
    // The two views are read one after the other, and a throw from this second request also loses
    // the albums already read.
    const Json singles = co_await content->artistDetail(
        artist.id, context->devToken, context->storefront, u"singles"_s);
    QList<ContentItem> items
        = AppleMusicDto::viewItems(appleFirstResource(albums), u"full-albums"_s);
    // The cut applies to the joined list: 15 albums and 12 singles give 15 albums and 5 singles,
    // and 20 albums leave no room for singles.
    items.append(AppleMusicDto::viewItems(appleFirstResource(singles), u"singles"_s));
    co_return items.mid(0, RowItems);
}

// Answers one entry for each seed, in seed order and null where no genre was found, because the
// caller maps the answers back by position.
QCoro::Task<QList<Json>> appleGenres(AppleMusicContentDioService *content, AppleUserGetter user,
    DevToken devToken, QList<ContentItem> seeds)
{
    QList<Json> catalog;
    const std::optional<AppleContext> context = co_await appleContext(user, devToken);
    if (context) {
        try {
            const Json reply = co_await content->genreList(context->devToken, context->storefront);
            catalog = AppleMusicDto::genres(reply);
        } catch (const std::exception &) {
            // No catalogue: no seed gets a genre.
        }
    }
    // Shared by all seeds of this call, which spreads the genres: with Pop and Rock in the
    // catalogue, three seeds named ["Pop", "Rock"] get Pop, Rock, then Pop again through the
    // fallback.
    QSet<QString> used;
    QList<Json> chosen;
    for (const ContentItem &seed : std::as_const(seeds))
        chosen.append(uniqueGenre(seed.raw, catalog, used));
    co_return chosen;
}

QCoro::Task<QList<ContentItem>> appleGenreAlbums(
    AppleMusicContentDioService *content, AppleUserGetter user, DevToken devToken, Json genre)
{
    const std::optional<AppleContext> context = co_await appleContext(user, devToken);
    // The hint is null when the seed got no genre, so its type is tested before its id is read.
    const QString genreId = genre.is_object() ? memberText(genre, "id") : QString();
    if (!context || genreId.isEmpty())
        co_return QList<ContentItem>{};
    const Json charts = co_await content->charts(
        context->devToken, genreId, 100, context->storefront, u"albums"_s);
    co_return shuffledCut(AppleMusicDto::chartTypeItems(charts, u"albums"_s));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

OrviaRelationSections::Provider qobuz(QobuzContentDioService &content, QobuzUserGetter user)
{
    QobuzContentDioService *service = &content;
    // With trackHints empty, the hint step passes this provider by and the related callback gets a
    // null Json, which it leaves unnamed.
    return {.artistAlbums =
                [service, user](ContentItem artist) {
                    // The token is read at each call, so a login or logout between two page loads
                    // takes effect without building the provider again.
                    return qobuzArtistAlbums(service, qobuzToken(user), std::move(artist));
                },
        .trackRelated
        = [service, user](ContentItem seed,
              Json) { return qobuzSuggestedAlbums(service, qobuzToken(user), std::move(seed)); },
        .trackHints = {},
        .albumItem
        = [](const Json &album) { return QobuzDto::item(album, ContentItemKind::album); }};
}

OrviaRelationSections::Provider bugs(
    BugsContentDioService &content, BugsUserGetter user, DeviceGetter device)
{
    BugsContentDioService *service = &content;
    return {.artistAlbums =
                [service, user, device](ContentItem artist) {
                    // Login and device id are read into one value before the coroutine starts, so
                    // its checks and its request see the same pair.
                    return bugsArtistAlbums(service, bugsCaller(user, device), std::move(artist));
                },
        .trackRelated
        = [service, user, device](ContentItem seed,
              Json) { return bugsRelated(service, bugsCaller(user, device), std::move(seed)); },
        .trackHints = {},
        .albumItem
        = [](const Json &album) { return BugsDto::item(album, ContentItemKind::album); }};
}

// The one provider here with a hint step. Its related callback works from the dealt genre alone
// and ignores the seed.
OrviaRelationSections::Provider appleMusic(
    AppleMusicContentDioService &content, AppleUserGetter user, DevToken devToken)
{
    AppleMusicContentDioService *service = &content;
    return {.artistAlbums =
                [service, user, devToken](ContentItem artist) {
                    // The getters are handed on rather than their values, because the developer
                    // token has to be awaited inside the coroutine.
                    return appleArtistAlbums(service, user, devToken, std::move(artist));
                },
        .trackRelated
        = [service, user, devToken](ContentItem,
              Json genre) { return appleGenreAlbums(service, user, devToken, std::move(genre)); },
        .trackHints =
            [service, user, devToken](QList<ContentItem> seeds) {
                return appleGenres(service, user, devToken, std::move(seeds));
            },
        .albumItem =
            [](const Json &album) {
                // Works on a copy so that a record without "type" can be given "albums"; a type
                // already present is kept.
                Json typed = album;
                if (memberText(album, "type").isEmpty())
                    typed["type"] = "albums";
                return AppleMusicDto::item(typed);
            }};
}

// Pure rules

QStringList genreNamesOf(const Json &raw)
{
    const Json *names = nullptr;
    const Json *data = presentMember(raw, "data");
    const Json *attributes
        = data && data->is_object() ? presentMember(*data, "attributes") : nullptr;
    if (attributes && attributes->is_object())
        names = presentMember(*attributes, "genreNames");
    // Tests for an array, not mere presence: a nested "genreNames" that is a string falls back to
    // the record's own list, while a nested empty array is accepted and gives no names.
    if (!names || !names->is_array())
        names = presentMember(raw, "genreNames");
    QStringList texts;
    if (names && names->is_array()) {
        for (const Json &name : *names)
            texts.append(lenientTextForm(name));
    }
    return texts;
}

Json uniqueGenre(const Json &seedRaw, const QList<Json> &catalog, QSet<QString> &used)
{
    // The match is exact, including case. The pointer leads into `catalog`, so the genre is copied
    // out on return.
    const auto named = [&catalog](const QString &name) -> const Json * {
        for (const Json &genre : catalog) {
            if (memberText(genre, "name") == name)
                return &genre;
        }
        return nullptr;
    };
    const QStringList names = genreNamesOf(seedRaw);
    for (const QString &name : names) {
        if (used.contains(name))
            continue;
        if (const Json *genre = named(name)) {
            // A name is marked used once it matched a catalogue genre; a name the catalogue lacks
            // is never marked.
            used.insert(name);
            return *genre;
        }
    }
    // The fallback looks at the first name alone. For ["Indie", "Pop"] with Pop already used and
    // Indie not in the catalogue, the answer is null rather than a second Pop.
    if (!names.isEmpty()) {
        if (const Json *genre = named(names.first()))
            return *genre;
    }
    return nullptr;
}

QList<ContentItem> bugsRelatedAlbums(const QList<Json> &tracks)
{
    QList<ContentItem> albums;
    QSet<qint64> seen;
    for (const Json &track : tracks) {
        // Counts albums that were really added, so tracks without a usable album take no place in
        // the row.
        if (albums.size() >= RowItems)
            break;
        const Json *album = presentMember(track, "album");
        if (!album || !album->is_object())
            continue;
        // "id" is consulted when "album_id" cannot be read as an integer; a readable "album_id" of
        // 0 drops the track without trying "id".
        std::optional<qint64> id = integerPartOrIntegerText(presentMember(*album, "album_id"));
        if (!id)
            id = integerPartOrIntegerText(presentMember(*album, "id"));
        if (!id || *id < 1 || seen.contains(*id))
            continue;
        // Recorded before the mapping, so an album that cannot be mapped is not tried again for a
        // later track.
        seen.insert(*id);
        if (std::optional<ContentItem> item = BugsDto::item(*album, ContentItemKind::album))
            albums.append(std::move(*item));
    }
    return albums;
}

qint64 bugsTrackId(const ContentItem &seed)
{
    const Json *own = presentMember(seed.raw, "data");
    // Without a nested object the record itself serves as `data`, so a flat record's "track_id" is
    // found too.
    const Json &data = own && own->is_object() ? *own : seed.raw;
    const QString candidates[] = {seed.id, memberText(seed.raw, "clientKey"),
        memberText(data, "track_id"), memberText(data, "trackId")};
    // An unusable candidate is passed over rather than ending the search: id "abc", clientKey "0"
    // and track_id "831" give 831.
    for (const QString &text : candidates) {
        const qint64 id = parseIntegerText(text).value_or(0);
        if (id > 0)
            return id;
    }
    return 0;
}

Json qobuzSuggestBody(qint64 trackId, const Json &album)
{
    Json analysed = Json::object();
    analysed["track_id"] = trackId;
    // An id the album lacks is sent as null with its key kept, so the body has the same members
    // for any album.
    analysed["artist_id"] = integerOrNull(album, "artist");
    analysed["genre_id"] = integerOrNull(album, "genre");
    analysed["label_id"] = integerOrNull(album, "label");
    Json body = Json::object();
    // Asks for more than the 20 shown, which gives the shuffle in qobuzSuggestedAlbums() a wider
    // pool.
    body["limit"] = 100;
    body["listened_tracks_ids"] = Json::array();
    body["track_to_analyse"] = Json::array({analysed});
    return body;
}

} // namespace orvia::relation_providers
