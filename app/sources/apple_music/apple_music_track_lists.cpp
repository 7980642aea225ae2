// The track lists of the Apple Music source: album, playlist and artist pages page by page,
// the album record, and the catalogue id of a library artist.
#include "sources/apple_music/apple_music_track_lists.h"

#include "core/app_error.h"
#include "core/clamped_number.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/apple_music_dto.h"
#include "data/dtos/orvia_dto.h"
#include "services/apple_music/apple_music_content_dio_service.h"
#include "services/cloud/orvia_playlist_dio_service.h"
#include "sources/apple_music/apple_music_artist_ids.h"
#include "sources/apple_music/apple_music_catalog_ids.h"
#include "sources/apple_music/apple_music_json.h"
#include "sources/apple_music/apple_music_pagers.h"
#include "sources/tidal/tidal_identity.h"
#include "usecases/playable_queue_helpers.h"

#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using apple_music_json::firstResource;
using apple_music_json::itemsOfData;
using apple_music_json::listAt;
using apple_music_json::objectAt;

// A number as a whole number, any other value's text read as one.
std::optional<int> asInt(const Json *value)
{
    if (!value || value->is_null())
        return std::nullopt;
    if (value->is_number())
        return clampedInt(clampedInteger(*value));
    return narrowToInt(parseIntegerText(valueText(value)));
}

std::optional<int> numberOnly(const Json *value)
{
    if (!value || !value->is_number())
        return std::nullopt;
    return clampedInt(clampedInteger(*value));
}

std::optional<QString> nonEmptyText(const Json *value)
{
    if (!value || value->is_null())
        return std::nullopt;
    QString text = valueText(value);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

const Json *metaTotal(const Json &owner)
{
    const Json *meta = objectAt(owner, "meta");
    return meta ? member(*meta, "total") : nullptr;
}

// The tracks object of a nested answer: one container resource carrying its tracks.
const Json *nestedTracks(const Json &answer)
{
    const Json *data = listAt(answer, "data");
    if (!data || data->size() != 1 || !data->front().is_object())
        return nullptr;
    const Json &resource = data->front();
    const QString type = memberText(resource, "type");
    if (type.contains(u"song"_s) || type.contains(u"track"_s))
        return nullptr;
    const Json *relationships = objectAt(resource, "relationships");
    return relationships ? objectAt(*relationships, "tracks") : nullptr;
}

// Tracks without an image of their own take the container's; all are resized for the list.
QList<ContentItem> withArtwork(QList<ContentItem> tracks, const std::optional<QString> &image)
{
    for (ContentItem &track : tracks) {
        if ((!track.imageUrl || track.imageUrl->trimmed().isEmpty()) && image)
            track.imageUrl = image;
    }
    return AppleMusicDto::withSizedImages(std::move(tracks), AppleMusicLimits::TrackImageSize);
}

struct ReaderShape
{
    const char *key;
    const char *warning;
};

// The offset the page a next link names starts at: its "offset" query value.
std::optional<int> nextOffset(const QString &next)
{
    const qsizetype at = next.indexOf(u'?');
    if (at < 0)
        return std::nullopt;
    const QUrlQuery query(next.mid(at + 1));
    if (!query.hasQueryItem(u"offset"_s))
        return std::nullopt;
    return narrowToInt(parseIntegerText(query.queryItemValue(u"offset"_s)));
}

QString continuationKey(const QString &list, int offset)
{
    return list + u'@' + QString::number(offset);
}

} // namespace ORVIA_UNIT
} // namespace

AppleMusicTrackLists::AppleMusicTrackLists(
    AppleMusicSourceContext &context, AppleMusicPagers &pagers, AppleMusicArtistIds &artists)
    : m_ctx(context), m_pagers(pagers), m_artists(artists)
{ }

AppleMusicTracksPage AppleMusicTrackLists::parseTracksPage(const Json &answer)
{
    using namespace ORVIA_UNIT;
    AppleMusicTracksPage page;
    if (const Json *tracks = nestedTracks(answer)) {
        page.items = itemsOfData(*tracks);
        page.next = nonEmptyText(member(*tracks, "next"));
        page.total = asInt(metaTotal(*tracks));
        return page;
    }
    page.items = itemsOfData(answer);
    page.next = nonEmptyText(answer.is_object() ? member(answer, "next") : nullptr);
    page.total = numberOnly(metaTotal(answer));
    if (!page.total) {
        if (const std::optional<Json> first = firstResource(answer)) {
            const Json *relationships = objectAt(*first, "relationships");
            const Json *tracks = relationships ? objectAt(*relationships, "tracks") : nullptr;
            page.total = tracks ? numberOnly(metaTotal(*tracks)) : std::nullopt;
        }
    }
    return page;
}

QCoro::Task<ContentPage> AppleMusicTrackLists::detailItemsPage(
    ContentItem item, std::optional<int> limit, int offset)
{
    using namespace ORVIA_UNIT;
    const int size = limit.value_or(AppleMusicLimits::DetailPage);
    const QString dataType = memberText(item.raw, "dataType");
    if (dataType == u"TRACK" || dataType == u"EXTERNAL_TRACK") {
        if (offset > 0)
            co_return ContentPage{.items = {}, .total = 1};
        if (dataType == u"EXTERNAL_TRACK")
            co_return co_await feedExternalTrack(item);
        if (!m_ctx.in.feedTracks)
            co_return ContentPage{.items = {}, .total = 0};
        const QString token = m_ctx.memberToken();
        co_return co_await m_ctx.in.feedTracks(item, token);
    }
    switch (item.kind) {
    case ContentItemKind::album:
    case ContentItemKind::playlist:
        co_return co_await tracksPage(item, size, offset);
    case ContentItemKind::artist:
        co_return co_await artistTopSongsPage(item, size, offset);
    default:
        break;
    }
    if (offset > 0)
        co_return ContentPage{};
    const Json *relationships = objectAt(item.raw, "relationships");
    const Json *tracks = relationships ? objectAt(*relationships, "tracks") : nullptr;
    QList<ContentItem> embedded = tracks ? itemsOfData(*tracks) : QList<ContentItem>();
    if (embedded.isEmpty())
        co_return ContentPage{};
    const int count = int(embedded.size());
    co_return ContentPage{.items = withArtwork(std::move(embedded), item.imageUrl), .total = count};
}

QCoro::Task<ContentPage> AppleMusicTrackLists::tracksPage(ContentItem item, int limit, int offset)
{
    if (item.kind == ContentItemKind::album) {
        const Reader reader
            = item.id.startsWith(u"l."_s) ? Reader::libraryAlbum : Reader::catalogAlbum;
        co_return co_await readTracks(reader, item, item.id, limit, offset);
    }
    if (item.kind != ContentItemKind::playlist)
        co_return ContentPage{};
    if (apple_music_ids::isOrviaPlaylist(item))
        co_return co_await orviaPlaylistTracksPage(item, limit, offset);
    const QString id = apple_music_ids::applePlaylistId(item);
    if (id.isEmpty())
        co_return ContentPage{};
    const Reader reader = apple_music_ids::isLibraryPlaylistId(id) ? Reader::libraryPlaylist
                                                                   : Reader::catalogPlaylist;
    co_return co_await readTracks(reader, item, id, limit, offset);
}

QCoro::Task<ContentPage> AppleMusicTrackLists::readTracks(
    Reader reader, ContentItem item, QString id, int limit, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    static const QHash<Reader, ORVIA_UNIT::ReaderShape> shapes{
        {Reader::catalogAlbum, {"catalog-album:", "apple music album tracks fetch failed"}},
        {Reader::libraryAlbum, {"library-album:", "apple music library album tracks fetch failed"}},
        {Reader::catalogPlaylist,
            {"catalog-playlist:", "apple music playlist tracks fetch failed"}},
        {Reader::libraryPlaylist,
            {"library-playlist:", "apple music library playlist tracks fetch failed"}},
    };
    const std::optional<AppleMusicAuthContext> auth = co_await m_ctx.authContext();
    alive.check();
    if (!auth)
        co_return ContentPage{};
    try {
        const std::optional<Json> answer
            = co_await tracksPageResponse(reader, id, *auth, limit, offset);
        alive.check();
        if (!answer)
            co_return ContentPage{};
        AppleMusicTracksPage page = parseTracksPage(*answer);
        co_return ContentPage{
            .items = ORVIA_UNIT::withArtwork(std::move(page.items), item.imageUrl),
            .total = page.total};
    } catch (const std::exception &error) {
        alive.check();
        Logging::w(QString::fromLatin1(shapes.value(reader).warning), Logging::describe(error));
    }
    co_return ContentPage{};
}

QCoro::Task<std::optional<Json>> AppleMusicTrackLists::tracksPageResponse(
    Reader reader, QString id, AppleMusicAuthContext auth, int limit, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    static const QHash<Reader, QString> prefixes{
        {Reader::catalogAlbum, u"catalog-album:"_s},
        {Reader::libraryAlbum, u"library-album:"_s},
        {Reader::catalogPlaylist, u"catalog-playlist:"_s},
        {Reader::libraryPlaylist, u"library-playlist:"_s},
    };
    const QString list = prefixes.value(reader) + id;
    // Links of another member (or of none) are not this one's to follow.
    m_nextPaths.keepFor(auth.userToken);
    AppleMusicContentDioService &content = m_ctx.in.services.content;
    Json answer;
    if (offset <= 0) {
        switch (reader) {
        case Reader::catalogAlbum:
            answer = co_await content.albumTracks(id, auth.developerToken, limit, auth.storefront);
            alive.check();
            break;
        case Reader::libraryAlbum:
            answer = co_await content.libraryAlbumTracks(
                id, auth.developerToken, limit, auth.userToken);
            alive.check();
            break;
        case Reader::catalogPlaylist:
            answer = co_await content.playlistTracks(
                id, auth.developerToken, limit, auth.storefront, auth.userToken);
            alive.check();
            break;
        case Reader::libraryPlaylist:
            answer = co_await content.libraryPlaylistTracks(
                id, auth.developerToken, limit, auth.userToken);
            alive.check();
            break;
        }
    } else {
        const std::optional<QString> *kept = m_nextPaths.find(continuationKey(list, offset));
        const std::optional<QString> next = kept ? *kept : std::nullopt;
        if (!next || next->isEmpty())
            co_return std::nullopt;
        answer = co_await content.getByNextPath(*next, auth.developerToken, auth.userToken);
        alive.check();
    }
    const AppleMusicTracksPage page = parseTracksPage(answer);
    const int start = qMax(offset, 0);
    const int following = page.next
        ? nextOffset(*page.next).value_or(start + int(page.items.size()))
        : start + int(page.items.size());
    m_nextPaths.keepFor(auth.userToken);
    m_nextPaths.insert(continuationKey(list, following), page.next);
    co_return answer;
}

QCoro::Task<ContentPage> AppleMusicTrackLists::orviaPlaylistTracksPage(
    ContentItem item, int limit, int offset)
{
    const QString token = m_ctx.memberToken();
    const QString entityId = orviaMemberEntityId(item);
    if (token.isEmpty() || entityId.isEmpty())
        co_return ContentPage{};
    try {
        if (limit <= 0)
            throw std::invalid_argument("page size 0");
        const Json answer = co_await m_ctx.in.services.playlist.playlistTracks(entityId,
            offset / limit, limit, token, true, AppleMusicDto::Source,
            tidal_identity::orviaPlaylistTrackSortType(item));
        QList<ContentItem> tracks = OrviaDto::playlistTracks(answer, AppleMusicDto::Source);
        std::optional<int> total
            = ORVIA_UNIT::numberOnly(answer.is_object() ? member(answer, "totalCount") : nullptr);
        if (!total) {
            const Json *playlist = ORVIA_UNIT::objectAt(answer, "playlist");
            total
                = playlist ? ORVIA_UNIT::numberOnly(member(*playlist, "trackCount")) : std::nullopt;
        }
        co_return ContentPage{
            .items = ORVIA_UNIT::withArtwork(std::move(tracks), item.imageUrl), .total = total};
    } catch (const std::exception &error) {
        Logging::w(u"apple music orvia playlist tracks fetch failed"_s, Logging::describe(error));
    }
    co_return ContentPage{};
}

QCoro::Task<ContentPage> AppleMusicTrackLists::feedExternalTrack(ContentItem item)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QString id = memberText(item.raw, "clientKey");
    if (id.isEmpty())
        id = item.id;
    if (id.isEmpty())
        co_return ContentPage{.items = {}, .total = 0};
    const std::optional<AppleMusicAuthContext> auth = co_await m_ctx.authContext();
    alive.check();
    if (!auth)
        co_return ContentPage{.items = {}, .total = 0};
    try {
        const QStringList ids{id};
        const Json answer = co_await m_ctx.in.services.content.catalogSongs(
            ids, auth->developerToken, auth->storefront);
        alive.check();
        std::optional<ContentItem> song = apple_music_json::firstItemOf(answer);
        if (song)
            co_return ContentPage{.items = {*song}, .total = 1};
    } catch (const std::exception &) {
        alive.check();
        // The entry shows as empty.
    }
    co_return ContentPage{.items = {}, .total = 0};
}

QCoro::Task<ContentPage> AppleMusicTrackLists::artistTopSongsPage(
    ContentItem item, int limit, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const AppleMusicAuthContext auth = co_await m_ctx.requiredContext();
    alive.check();
    QString artistId = item.id;
    if (apple_music_ids::isLibraryArtistItem(item))
        artistId = co_await m_artists.resolve(item, auth);
    alive.check();
    if (artistId.isEmpty())
        co_return ContentPage{};
    const AppleMusicPagerResult page
        = co_await m_pagers.artistView(auth, artistId, u"top-songs"_s, limit, offset);
    alive.check();
    co_return ContentPage{.items = page.items, .total = AppleMusicPagers::totalOf(offset, page)};
}

QCoro::Task<ContentItem> AppleMusicTrackLists::albumDetail(ContentItem item)
{
    using namespace ORVIA_UNIT;
    if (item.kind != ContentItemKind::album)
        co_return item;
    AppleMusicContentDioService &content = m_ctx.in.services.content;
    if (apple_music_ids::isLibraryAlbumItem(item)) {
        const std::optional<AppleMusicAuthContext> auth = co_await m_ctx.authContext();
        if (!auth)
            co_return item;
        try {
            const Json answer = co_await content.libraryAlbumDetail(
                item.id, auth->developerToken, auth->userToken);
            std::optional<ContentItem> album = apple_music_json::firstItemOf(answer);
            if (album)
                co_return *album;
        } catch (const std::exception &error) {
            Logging::w(
                u"apple music library album detail fetch failed"_s, Logging::describe(error));
        }
        co_return item;
    }
    const AppleMusicUser user = m_ctx.requireUser();
    if (user.storefront.isEmpty())
        co_return item;
    const QString developerToken = co_await m_ctx.devToken();
    if (developerToken.isEmpty())
        co_return item;
    try {
        const Json answer = co_await content.albumDetail(item.id, developerToken, user.storefront);
        std::optional<ContentItem> album = apple_music_json::firstItemOf(answer);
        if (album)
            co_return *album;
    } catch (const std::exception &error) {
        Logging::w(u"apple music album detail fetch failed"_s, Logging::describe(error));
    }
    co_return item;
}

} // namespace orvia
