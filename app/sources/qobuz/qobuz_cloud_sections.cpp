// The maker's cloud rows of the Qobuz home tab: the cloud playlists of Qobuz content, the rows
// built on what the member played lately from Qobuz, and the recent and history rows.
#include "sources/qobuz/qobuz_cloud_sections.h"

#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/qobuz_dto.h"
#include "services/qobuz/qobuz_content_dio_service.h"
#include "sources/cloud/orvia_linked_sections.h"
#include "sources/qobuz/qobuz_release_rows.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Applies to artist rows and track rows separately, so the relation part of the tab has at most
// six rows: three for artists, then three for tracks.
constexpr int RelationRows = 3;
// Caps the albums of one relation row. relationArtistSection cuts its sorted list to this length,
// while suggestedAlbums stops reading suggestions once it has this many.
constexpr int RelationItems = 20;
// The number of tracks asked of suggest. Suggestions without a usable album are skipped, so 100
// tracks leave room to fill the 20 album places of a row.
constexpr int SuggestLimit = 100;

// The "id" of the map under `key` of the album as an integer; null when it has none.
Json nestedId(const Json &album, std::string_view key)
{
    const Json *inner = presentMember(album, key);
    // The id may be a number or text holding one: {"artist": {"id": "42"}} gives 42. A member that
    // is absent or not a map gives null, which still goes into the suggest seed under its key.
    const std::optional<qint64> id = inner && inner->is_object()
        ? integerOrIntegerText(presentMember(*inner, "id"))
        : std::nullopt;
    return id ? Json(*id) : Json();
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<QList<ContentModule>> QobuzCloudSections::orviaSections(QobuzFeedKind kind)
{
    OrviaLinkedSections *cloud = m_ctx.linkedSections();
    if (kind != QobuzFeedKind::home || !cloud)
        co_return QList<ContentModule>();
    // Loaded together; each load that fails leaves only its own rows out, so a member without
    // a Qobuz login still sees the cloud's playlists and recent rows.
    QCoro::Task<std::optional<ContentModule>> playlists = cloud->onOrviaPlaylistSection();
    // A QCoro task starts running when it is created, so this load does not wait for the
    // playlists. Without a login relationSections throws, but the exception stays in the task
    // until the co_await below, which sits in its own try block.
    QCoro::Task<QList<ContentModule>> relations = relationSections();
    QCoro::Task<QList<ContentModule>> closing = cloud->endSections({.includeZiruzIruz = false});
    QList<ContentModule> rows;
    try {
        // The three tasks are awaited in display order, so the playlists come first, then the
        // relation rows, then the closing rows, whichever load finishes first.
        const std::optional<ContentModule> first = co_await std::move(playlists);
        if (first)
            rows.append(*first);
    } catch (const std::exception &error) {
        Logging::w(u"qobuz cloud playlists failed"_s, Logging::describe(error));
    }
    try {
        rows.append(co_await std::move(relations));
    } catch (const std::exception &error) {
        // A missing Qobuz login also ends here, by way of requireUser, and is an ordinary state.
        // Hence the debug level, where the other two loads log a warning.
        Logging::d(u"qobuz relation sections left out: "_s + Logging::describe(error));
    }
    try {
        rows.append(co_await std::move(closing));
    } catch (const std::exception &error) {
        Logging::w(u"qobuz cloud end sections failed"_s, Logging::describe(error));
    }
    co_return rows;
}

QCoro::Task<QList<ContentModule>> QobuzCloudSections::relationSections()
{
    const QobuzUser user = m_ctx.requireUser();
    // Both tasks are started before either is awaited. Artist rows still come before track rows,
    // because the results are appended in that order.
    QCoro::Task<QList<ContentModule>> artists = relationArtistSections(user.authToken);
    QCoro::Task<QList<ContentModule>> tracks = relationTrackSections(user.authToken);
    QList<ContentModule> rows = co_await std::move(artists);
    rows.append(co_await std::move(tracks));
    co_return rows;
}

QCoro::Task<QList<ContentModule>> QobuzCloudSections::relationArtistSections(QString token)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QList<ContentItem> artists;
    try {
        artists = co_await m_ctx.linkedSections()->recent(u"artist"_s);
        alive.check();
    } catch (const std::exception &error) {
        // The check in the try block throws when this object is gone, and this handler would take
        // that for a failed load. Checking again lets it pass on to the caller.
        alive.check();
        Logging::w(u"qobuz recent artists failed"_s, Logging::describe(error));
        co_return QList<ContentModule>();
    }
    ContentModuleSlots slots;
    // The first three artists are chosen before their albums are known. An artist whose load fails
    // or who has no albums gives an empty slot and is not replaced by the fourth.
    for (const ContentItem &artist : artists.mid(0, ORVIA_UNIT::RelationRows))
        slots.push_back(relationArtistSection(artist, token));
    co_return co_await contentModulesFromSlots(std::move(slots));
}

QCoro::Task<QList<ContentModule>> QobuzCloudSections::relationTrackSections(QString token)
{
    QList<ContentItem> tracks;
    try {
        tracks = co_await m_ctx.linkedSections()->recent(u"track"_s);
    } catch (const std::exception &error) {
        Logging::w(u"qobuz recent tracks failed"_s, Logging::describe(error));
        co_return QList<ContentModule>();
    }
    QSet<QString> albums;
    ContentModuleSlots slots;
    for (const ContentItem &track : std::as_const(tracks)) {
        // The limit counts the slots filled, not the tracks read, so skipped tracks do not use up
        // a row. Recent tracks from albums A, A, B, C, D give rows for A, B and C.
        if (int(slots.size()) >= ORVIA_UNIT::RelationRows)
            break;
        const QString album = qobuz_records::albumIdOf(track);
        // The suggestions are seeded from the track's album, so a track without an album id has
        // nothing to build on, and a second track of the same album gets no row of its own.
        if (album.isEmpty() || albums.contains(album))
            continue;
        albums.insert(album);
        slots.push_back(relationTrackSection(track, token));
    }
    co_return co_await contentModulesFromSlots(std::move(slots));
}

ContentModuleSlot QobuzCloudSections::relationArtistSection(ContentItem artist, QString token)
{
    QList<ContentItem> albums;
    try {
        const Json answer = co_await m_ctx.content().artistDetail(
            token, artist.id, u"albums_with_last_release"_s);
        // Sorting comes before the cut to RelationItems below; the other way round, a new album
        // late in the answer would be lost from a long list.
        albums = qobuzSortByReleaseDateDesc(QobuzDto::items(
            qobuz_records::coll(answer, "albums_without_last_release"), ContentItemKind::album));
    } catch (const std::exception &error) {
        Logging::w(u"qobuz artist relation failed"_s, Logging::describe(error));
        co_return std::nullopt;
    }
    if (albums.isEmpty())
        co_return std::nullopt;
    ContentModule row
        = qobuz_records::sectionOf(artist.title, albums.mid(0, ORVIA_UNIT::RelationItems), true);
    row.headerImageUrl = artist.imageUrl;
    row.headerCircle = true;
    row.headerItem = artist;
    co_return row;
}

ContentModuleSlot QobuzCloudSections::relationTrackSection(ContentItem track, QString token)
{
    QList<ContentItem> albums;
    try {
        albums = co_await suggestedAlbums(track, token);
    } catch (const std::exception &error) {
        Logging::w(u"qobuz track relation failed"_s, Logging::describe(error));
        co_return std::nullopt;
    }
    if (albums.isEmpty())
        co_return std::nullopt;
    ContentModule row = qobuz_records::sectionOf(track.title, std::move(albums), true);
    row.layout = ContentModuleLayout::carousel;
    row.headerImageUrl = track.imageUrl;
    row.orviaRecentTrack = true;
    // The header shows the track's title and picture but leads to its album. When the track's
    // record holds no album map, headerItem stays as sectionOf left it.
    if (const Json *album = qobuz_records::albumMapOf(track))
        row.headerItem = QobuzDto::item(*album, ContentItemKind::album);
    co_return row;
}

QCoro::Task<QList<ContentItem>> QobuzCloudSections::suggestedAlbums(
    ContentItem track, QString token)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString albumId = qobuz_records::albumIdOf(track);
    if (albumId.isEmpty())
        co_return QList<ContentItem>();
    // The album's full record is fetched for its artist, genre and label ids, which complete the
    // seed next to the track id.
    const Json album = co_await m_ctx.content().albumDetail(token, albumId);
    alive.check();
    bool numeric = false;
    // The seed carries the track id as a number. Text such as "abc" does not convert and ends with
    // no suggestions, without a suggest request.
    const qint64 trackId = track.id.trimmed().toLongLong(&numeric);
    if (!numeric)
        co_return QList<ContentItem>();
    Json seed{{"track_id", trackId}, {"artist_id", ORVIA_UNIT::nestedId(album, "artist")},
        {"genre_id", ORVIA_UNIT::nestedId(album, "genre")},
        {"label_id", ORVIA_UNIT::nestedId(album, "label")}};
    Json body{{"limit", ORVIA_UNIT::SuggestLimit}, {"listened_tracks_ids", Json::array()},
        {"track_to_analyse", Json::array({std::move(seed)})}};
    const Json answer = co_await m_ctx.content().suggest(token, std::move(body));
    alive.check();
    QList<ContentItem> albums;
    for (const Json &suggested : qobuz_records::coll(answer, "tracks")) {
        if (albums.size() >= ORVIA_UNIT::RelationItems)
            break;
        // The answer lists tracks, but the row shows albums, so the album map inside each track is
        // what gets read. Tracks without one are passed over and do not count towards the 20.
        const Json *map = presentMember(suggested, "album");
        if (!map || !map->is_object())
            continue;
        if (std::optional<ContentItem> item = QobuzDto::item(*map, ContentItemKind::album))
            albums.append(std::move(*item));
    }
    co_return albums;
}

QCoro::Task<QList<ContentModule>> QobuzCloudSections::recentOrviaSections()
{
    OrviaLinkedSections *cloud = m_ctx.linkedSections();
    if (!cloud)
        co_return QList<ContentModule>();
    try {
        co_return co_await cloud->recentPlaybackSections(false);
    } catch (const std::exception &error) {
        // A failure here becomes an empty list, so the caller cannot tell it from a member with no
        // recent rows except through the log.
        Logging::w(u"qobuz recent sections failed"_s, Logging::describe(error));
    }
    co_return QList<ContentModule>();
}

QCoro::Task<QList<ContentItem>> QobuzCloudSections::recentByMonth(QString month)
{
    OrviaLinkedSections *cloud = m_ctx.linkedSections();
    if (!cloud)
        co_return QList<ContentItem>();
    // Unlike recentOrviaSections, this does not catch: a failed load reaches the caller as an
    // exception, and an empty list without one is a real answer or absent section services.
    co_return co_await cloud->recentByMonth(std::move(month));
}

QCoro::Task<bool> QobuzCloudSections::deleteRecent(ContentViewAll link, QStringList ids)
{
    OrviaLinkedSections *cloud = m_ctx.linkedSections();
    // False here means that nothing was attempted. A failure in the service itself is not turned
    // into false but thrown to the caller.
    if (!cloud)
        co_return false;
    co_return co_await cloud->deleteRecent(std::move(link), std::move(ids));
}

QCoro::Task<bool> QobuzCloudSections::deleteAllRecent(ContentViewAll link)
{
    OrviaLinkedSections *cloud = m_ctx.linkedSections();
    if (!cloud)
        co_return false;
    co_return co_await cloud->deleteAllRecent(std::move(link));
}

} // namespace orvia
