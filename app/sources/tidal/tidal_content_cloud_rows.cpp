// The maker's cloud rows the Tidal home tab shows: the on-playlist row, rows about what the
// member recently played on Tidal, the recent rows.

#include "sources/tidal/tidal_content_cloud_rows.h"

#include "core/lenient_json.h"
#include "data/dtos/tidal_dto.h"
#include "services/tidal/tidal_content_dio_service.h"
#include "sources/cloud/orvia_linked_sections.h"
#include "sources/tidal/tidal_content_session.h"
#include "sources/tidal/tidal_content_support.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

using tidal_content::awaitRows;
using tidal_content::countryOf;
using tidal_content::keyedModule;
using tidal_content::mapItems;

namespace {
namespace ORVIA_UNIT {

constexpr int RelationRows = 3;
constexpr int RelationItems = 20;

// The record a track item keeps: its "data" map when it has one.
const Json &trackRecord(const ContentItem &item)
{
    const Json *data = presentMember(item.raw, "data");
    return data && data->is_object() ? *data : item.raw;
}

QString albumKeyOf(const ContentItem &item)
{
    const Json &record = trackRecord(item);
    if (const Json *album = presentMember(record, "album"); album && album->is_object()) {
        const QString key = firstPresentMemberText(*album, {"id", "album_id"});
        if (!key.isEmpty())
            return key;
    }
    const Json *relationships = presentMember(record, "relationships");
    const Json *albums = relationships && relationships->is_object()
        ? presentMember(*relationships, "albums")
        : nullptr;
    const Json *data = albums && albums->is_object() ? presentMember(*albums, "data") : nullptr;
    if (data && data->is_array()) {
        for (const Json &entry : *data) {
            if (entry.is_object())
                return memberText(entry, "id");
        }
    }
    return {};
}

std::optional<ContentItem> albumHeaderFrom(const ContentItem &item)
{
    const Json *album = presentMember(trackRecord(item), "album");
    if (!album || !album->is_object())
        return std::nullopt;
    return TidalDto::itemFromEntity(*album, u"ALBUM"_s);
}

// The member's recent items of `kind` on Tidal; none when the cloud fails.
QCoro::Task<std::optional<QList<ContentItem>>> recentOf(OrviaLinkedSections &cloud, QString kind)
{
    try {
        co_return co_await cloud.recent(std::move(kind));
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

TidalContentCloudRows::TidalContentCloudRows(TidalContentSession &session)
    : m_session(session), m_in(session.in())
{ }

TidalContentCloudRows::~TidalContentCloudRows() = default;

// The cloud rows of the home tab.

QCoro::Task<QList<ContentModule>> TidalContentCloudRows::orviaFeedSections(TidalFeedKind kind)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (kind != TidalFeedKind::home)
        co_return QList<ContentModule>{};
    const std::optional<TidalUser> user = m_session.optionalUser();
    if (!user)
        co_return QList<ContentModule>{};
    OrviaLinkedSections &cloud = m_session.orviaSections();
    try {
        QCoro::Task<std::optional<ContentModule>> onPlaylist = cloud.onOrviaPlaylistSection();
        QCoro::Task<QList<ContentModule>> relations = relationSections(*user);
        QCoro::Task<QList<ContentModule>> closing = cloud.endSections({.includeZiruzIruz = false});
        QList<ContentModule> rows;
        const std::optional<ContentModule> first = co_await std::move(onPlaylist);
        alive.check();
        if (first)
            rows.append(*first);
        rows.append(co_await std::move(relations));
        alive.check();
        rows.append(co_await std::move(closing));
        alive.check();
        co_return rows;
    } catch (const std::exception &) {
        alive.check();
        co_return QList<ContentModule>{};
    }
}

QCoro::Task<QList<ContentModule>> TidalContentCloudRows::relationSections(TidalUser user)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QCoro::Task<QList<ContentModule>> artists = relationArtistSections(user);
    QCoro::Task<QList<ContentModule>> tracks = relationTrackSections(user);
    QList<ContentModule> rows = co_await std::move(artists);
    alive.check();
    rows.append(co_await std::move(tracks));
    alive.check();
    co_return rows;
}

QCoro::Task<QList<ContentModule>> TidalContentCloudRows::relationArtistSections(TidalUser user)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<QList<ContentItem>> artists
        = co_await recentOf(m_session.orviaSections(), u"artist"_s);
    alive.check();
    if (!artists)
        co_return QList<ContentModule>{};
    std::vector<QCoro::Task<std::optional<ContentModule>>> rows;
    for (const ContentItem &artist : artists->mid(0, RelationRows))
        rows.push_back(relationArtistRow(user, artist));
    co_return co_await awaitRows(std::move(rows));
}

QCoro::Task<std::optional<ContentModule>> TidalContentCloudRows::relationArtistRow(
    TidalUser user, ContentItem artist)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QList<ContentItem> albums;
    try {
        const QList<Json> entries = co_await m_in.services.content.artistAlbums(
            artist.id, countryOf(user), 50, user.authToken, u"ALBUMS"_s);
        alive.check();
        albums = firstOfEachTitle(mapItems(entries, u"ALBUM"_s), RelationItems);
    } catch (const std::exception &) {
        alive.check();
        co_return std::nullopt;
    }
    if (albums.isEmpty())
        co_return std::nullopt;
    ContentModule row = keyedModule(artist.title, std::move(albums),
        ContentViewAll{.path = u"artists/"_s + artist.id + u"/albums"_s, .type = u"ALBUM"_s});
    row.headerImageUrl = artist.imageUrl;
    row.headerCircle = true;
    row.headerItem = artist;
    co_return row;
}

QCoro::Task<QList<ContentModule>> TidalContentCloudRows::relationTrackSections(TidalUser user)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<QList<ContentItem>> recent
        = co_await recentOf(m_session.orviaSections(), u"track"_s);
    alive.check();
    if (!recent)
        co_return QList<ContentModule>{};
    QSet<QString> albums;
    std::vector<QCoro::Task<std::optional<ContentModule>>> rows;
    for (const ContentItem &track : *recent) {
        if (int(rows.size()) >= RelationRows)
            break;
        const QString key = albumKeyOf(track);
        if (key.isEmpty() || albums.contains(key))
            continue;
        albums.insert(key);
        rows.push_back(relationTrackRow(user, track));
    }
    co_return co_await awaitRows(std::move(rows));
}

QCoro::Task<std::optional<ContentModule>> TidalContentCloudRows::relationTrackRow(
    TidalUser user, ContentItem track)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QList<ContentItem> tracks;
    try {
        const QList<Json> entries = co_await m_in.services.content.trackRecommendations(
            track.id, countryOf(user), user.authToken);
        alive.check();
        QList<Json> records;
        for (const Json &entry : entries) {
            const Json *inner = presentMember(entry, "track");
            if (inner && inner->is_object())
                records.append(*inner);
        }
        tracks = mapItems(records, u"TRACK"_s).mid(0, RelationItems);
    } catch (const std::exception &) {
        alive.check();
        co_return std::nullopt;
    }
    if (tracks.isEmpty())
        co_return std::nullopt;
    ContentModule row
        = keyedModule(track.title, std::move(tracks), std::nullopt, ContentModuleLayout::carousel);
    row.headerImageUrl = track.imageUrl;
    row.headerItem = albumHeaderFrom(track);
    co_return row;
}

// The cloud's recent rows and history, asked for Tidal.

QCoro::Task<QList<ContentModule>> TidalContentCloudRows::recentOrviaSections()
{
    const Lifetime::Guard alive = m_lifetime.guard();
    try {
        co_return co_await m_session.orviaSections().recentPlaybackSections(false);
    } catch (const std::exception &) {
        alive.check();
        co_return QList<ContentModule>{};
    }
}

QCoro::Task<QList<ContentItem>> TidalContentCloudRows::recentByMonth(QString month)
{
    co_return co_await m_session.orviaSections().recentByMonth(std::move(month));
}

QCoro::Task<bool> TidalContentCloudRows::deleteRecent(ContentViewAll link, QStringList ids)
{
    co_return co_await m_session.orviaSections().deleteRecent(std::move(link), std::move(ids));
}

QCoro::Task<bool> TidalContentCloudRows::deleteAllRecent(ContentViewAll link)
{
    co_return co_await m_session.orviaSections().deleteAllRecent(std::move(link));
}

} // namespace orvia
