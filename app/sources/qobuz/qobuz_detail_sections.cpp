// The related sections under the track lists of Qobuz album, artist and playlist pages.
#include "sources/qobuz/qobuz_detail_sections.h"

#include "core/about_text.h"
#include "core/lenient_json.h"
#include "data/dtos/qobuz_dto.h"
#include "data/dtos/ziruz_iruz_dto.h"
#include "services/newpipe/newpipe_dio_service.h"
#include "services/qobuz/qobuz_content_dio_service.h"
#include "sources/qobuz/qobuz_release_rows.h"
#include "sources/qobuz/qobuz_view_all.h"
#include "sources/tidal/tidal_identity.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int SectionLimit = 20;
constexpr int VideoLimit = 20;
constexpr int TrackPreview = 5;

ContentModuleSlot ready(std::optional<ContentModule> module)
{
    co_return module;
}

QList<ContentItem> without(QList<ContentItem> items, const QString &id)
{
    items.removeIf([&id](const ContentItem &item) { return item.id == id; });
    return items;
}

// "id" and "name" of the record's map under `key`, empty when it is no map.
std::pair<QString, QString> idAndName(const Json &record, std::string_view key)
{
    const Json *map = member(record, key);
    if (!map || !map->is_object())
        return {};
    return {memberText(*map, "id"), memberText(*map, "name")};
}

ContentModule itemsModule(
    QString title, QList<ContentItem> items, std::optional<ContentViewAll> viewAll)
{
    return ContentModule{.title = std::move(title), .items = std::move(items), .viewAll = viewAll};
}

ContentModule trackListModule(
    QString title, QList<ContentItem> tracks, int total, ContentViewAll viewAll)
{
    return ContentModule{.title = std::move(title),
        .items = std::move(tracks),
        .layout = ContentModuleLayout::trackList,
        .viewAll = std::move(viewAll),
        .trackLimit = TrackPreview,
        .totalCount = total};
}

std::optional<int> totalAt(const Json *map)
{
    const Json *total = map && map->is_object() ? member(*map, "total") : nullptr;
    if (!total || !total->is_number())
        return std::nullopt;
    return narrowToInt(integerPartOrDecimalText(total));
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<QList<ContentItem>> QobuzDetailSections::ziruzIruzSearch(QString query)
{
    if (query.trimmed().isEmpty())
        co_return QList<ContentItem>();
    try {
        const QList<Json> records = co_await m_ctx.in().services.newpipe.search(query);
        Json list = Json::array();
        for (const Json &record : records)
            list.push_back(record);
        co_return ZiruzIruzDto::items(list).mid(0, ORVIA_UNIT::VideoLimit);
    } catch (const std::exception &) {
        // The page shows no videos.
    }
    co_return QList<ContentItem>();
}

// Album pages.

QCoro::Task<> QobuzDetailSections::watchAlbumModules(
    ContentItem album, ContentModulesListener listener)
{
    const QobuzUser user = m_ctx.requireUser();
    std::optional<ContentModuleSlots> slots = co_await albumSlots(std::move(album), user.authToken);
    if (slots)
        co_await contentModuleSlotStream(std::move(*slots), std::move(listener));
}

QCoro::Task<QList<ContentModule>> QobuzDetailSections::albumModules(ContentItem album)
{
    const QobuzUser user = m_ctx.requireUser();
    std::optional<ContentModuleSlots> slots = co_await albumSlots(std::move(album), user.authToken);
    if (!slots)
        co_return QList<ContentModule>();
    co_return co_await contentModulesFromSlots(std::move(*slots));
}

QCoro::Task<std::optional<ContentModuleSlots>> QobuzDetailSections::albumSlots(
    ContentItem album, QString token)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    Json record;
    if (hasMember(album.raw, "albums_same_artist") || hasMember(album.raw, "description")) {
        record = album.raw;
    } else {
        try {
            record = co_await m_ctx.content().albumDetail(token, QobuzDto::catalogId(album));
            alive.check();
        } catch (const std::exception &) {
            alive.check();
            co_return std::nullopt;
        }
    }
    const auto [artistId, artistName] = idAndName(record, "artist");
    const auto [labelId, labelName] = idAndName(record, "label");
    QString title = memberText(record, "title").trimmed();
    if (title.isEmpty())
        title = album.title.trimmed();
    QStringList queryParts{title, artistName};
    queryParts.removeAll(QString());
    const QList<ContentItem> sameArtist = without(
        QobuzDto::items(qobuz_records::coll(record, "albums_same_artist"), ContentItemKind::album),
        album.id);
    QString about = aboutTextFromHtml(memberText(record, "description"));
    about = linkifyAboutName(about, u"artistId"_s, artistId, artistName);
    about = linkifyAboutName(about, u"albumId"_s, album.id, title);

    std::optional<ContentModule> sameArtistModule;
    if (!sameArtist.isEmpty()) {
        std::optional<ContentViewAll> viewAll;
        if (!artistId.isEmpty())
            viewAll = ContentViewAll{
                .path = u"qobuzreleases|"_s + artistId + u"|album"_s, .type = u"ALBUM"_s};
        sameArtistModule = itemsModule(u"tidal_artist_albums"_s, sameArtist, viewAll);
    }
    ContentModuleSlots slots;
    slots.push_back(labelAlbumsSlot(labelId, labelName, album.id, token));
    slots.push_back(videosSlot(queryParts.join(u' ')));
    slots.push_back(ready(std::move(sameArtistModule)));
    slots.push_back(similarArtistsSlot(artistId, u"tidal_artist_similar"_s, token));
    slots.push_back(ready(aboutContentModule(about)));
    co_return slots;
}

ContentModuleSlot QobuzDetailSections::labelAlbumsSlot(
    QString labelId, QString labelName, QString albumId, QString token)
{
    if (labelId.isEmpty())
        co_return std::nullopt;
    QList<ContentItem> albums;
    try {
        const Json answer
            = co_await m_ctx.content().labelDetail(token, labelId, ORVIA_UNIT::SectionLimit);
        albums = ORVIA_UNIT::without(
            QobuzDto::items(qobuz_records::coll(answer, "albums"), ContentItemKind::album),
            albumId);
    } catch (const std::exception &) {
        albums.clear();
    }
    if (albums.isEmpty())
        co_return std::nullopt;
    ContentModule module = ORVIA_UNIT::itemsModule(u"qobuz_label_album"_s, std::move(albums),
        ContentViewAll{.path = u"qobuzlabel/"_s + labelId, .type = u"ALBUM"_s});
    module.titleArgs = QHash<QString, QString>{{u"label"_s, labelName}};
    co_return module;
}

ContentModuleSlot QobuzDetailSections::videosSlot(QString query)
{
    const QList<ContentItem> videos = co_await ziruzIruzSearch(std::move(query));
    co_return ziruzIruzContentModule(videos);
}

ContentModuleSlot QobuzDetailSections::similarArtistsSlot(
    QString artistId, QString title, QString token)
{
    if (artistId.isEmpty())
        co_return std::nullopt;
    QList<ContentItem> artists;
    try {
        const Json answer
            = co_await m_ctx.content().similarArtists(token, artistId, ORVIA_UNIT::SectionLimit, 0);
        artists = QobuzDto::items(qobuz_records::coll(answer, "artists"), ContentItemKind::artist);
    } catch (const std::exception &) {
        artists.clear();
    }
    if (artists.isEmpty())
        co_return std::nullopt;
    co_return ORVIA_UNIT::itemsModule(std::move(title), std::move(artists),
        ContentViewAll{.path = u"qobuzsimilar|"_s + artistId, .type = u"ARTIST"_s});
}

// Artist pages.

QCoro::Task<> QobuzDetailSections::watchArtistModules(
    ContentItem artist, ContentModulesListener listener)
{
    const QobuzUser user = m_ctx.requireUser();
    ContentModuleSlots slots = co_await artistSlots(std::move(artist), user.authToken);
    co_await contentModuleSlotStream(std::move(slots), std::move(listener));
}

QCoro::Task<QList<ContentModule>> QobuzDetailSections::artistModules(ContentItem artist)
{
    const QobuzUser user = m_ctx.requireUser();
    ContentModuleSlots slots = co_await artistSlots(std::move(artist), user.authToken);
    co_return co_await contentModulesFromSlots(std::move(slots));
}

ContentModuleSlot QobuzDetailSections::releasesSlot(
    QString artistId, QString releaseType, QString title, QString token)
{
    ContentPage page;
    try {
        page = co_await m_viewAll.artistReleasesPage(artistId, releaseType,
            ORVIA_UNIT::SectionLimit, 0, u"desc"_s, u"release_date"_s, token);
    } catch (const std::exception &) {
        page = ContentPage{};
    }
    if (page.items.isEmpty())
        co_return std::nullopt;
    co_return ORVIA_UNIT::itemsModule(std::move(title), std::move(page.items),
        ContentViewAll{
            .path = u"qobuzreleases|"_s + artistId + u'|' + releaseType, .type = u"ALBUM"_s});
}

QCoro::Task<ContentModuleSlots> QobuzDetailSections::artistSlots(ContentItem artist, QString token)
{
    using namespace ORVIA_UNIT;
    const QString artistId = artist.id;
    // The releases load beside the artist's record.
    ContentModuleSlot albums = releasesSlot(artistId, u"album"_s, u"qobuz_sec_albums"_s, token);
    ContentModuleSlot singles
        = releasesSlot(artistId, u"epSingle"_s, u"qobuz_sec_singles_eps"_s, token);
    ContentModuleSlot live = releasesSlot(artistId, u"live"_s, u"qobuz_sec_live"_s, token);
    ContentModuleSlot similar = similarArtistsSlot(artistId, u"qobuz_artist_suggestions"_s, token);
    Json record;
    try {
        record = co_await m_ctx.content().artistDetail(
            token, artistId, u"playlists,tracks_appears_on"_s);
    } catch (const std::exception &) {
        record = Json::object();
    }

    std::optional<ContentModule> top;
    const Json *playlists = member(record, "playlists");
    if (playlists && playlists->is_array() && !playlists->empty()
        && playlists->front().is_object()) {
        const Json *tracks = member(playlists->front(), "tracks");
        if (tracks && tracks->is_object()) {
            QList<ContentItem> items
                = QobuzDto::items(QobuzDto::trackRows(*tracks), ContentItemKind::track);
            if (!items.isEmpty()) {
                const int total = totalAt(tracks).value_or(int(items.size()));
                top = trackListModule(u"sec_top_tracks"_s, std::move(items), total,
                    ContentViewAll{.path = u"qobuztoptracks|"_s + artistId, .type = u"TRACK"_s});
            }
        }
    }
    std::optional<ContentModule> appears;
    QList<ContentItem> appearances = qobuzSortByReleaseDateDesc(
        QobuzDto::items(qobuz_records::coll(record, "tracks_appears_on"), ContentItemKind::track));
    if (!appearances.isEmpty()) {
        const int total
            = totalAt(member(record, "tracks_appears_on")).value_or(int(appearances.size()));
        appears = trackListModule(u"qobuz_appears_on"_s, std::move(appearances), total,
            ContentViewAll{.path = u"qobuzappears|"_s + artistId, .type = u"TRACK"_s});
    }
    std::optional<QString> about;
    const Json *biography = member(record, "biography");
    if (biography && biography->is_object()) {
        QString name = memberText(record, "name");
        if (name.isEmpty())
            name = artist.title;
        about = linkifyAboutName(
            aboutTextFromHtml(memberText(*biography, "content")), u"artistId"_s, artistId, name);
    }

    ContentModuleSlots slots;
    slots.push_back(ready(std::move(top)));
    slots.push_back(std::move(albums));
    slots.push_back(std::move(singles));
    slots.push_back(std::move(live));
    slots.push_back(ready(std::move(appears)));
    slots.push_back(std::move(similar));
    slots.push_back(ready(aboutContentModule(about)));
    co_return slots;
}

// Playlist pages.

QCoro::Task<QList<ContentModule>> QobuzDetailSections::playlistModules(ContentItem playlist)
{
    const QobuzUser user = m_ctx.requireUser();
    QList<ContentModule> modules;
    if (playlist.kind != ContentItemKind::playlist || QobuzDto::isTailoredPlaylist(playlist)
        || tidal_identity::isOrviaSyncPlaylist(playlist))
        co_return modules;
    Json answer;
    try {
        answer = co_await m_ctx.content().playlistDetail(
            user.authToken, playlist.id, u"getSimilarPlaylists"_s);
    } catch (const std::exception &) {
        co_return modules;
    }
    QList<Json> similar = qobuz_records::coll(answer, "similarPlaylist");
    if (similar.isEmpty())
        similar = qobuz_records::coll(answer, "similarPlaylists");
    QList<ContentItem> items
        = ORVIA_UNIT::without(QobuzDto::items(similar, ContentItemKind::playlist), playlist.id);
    if (!items.isEmpty()) {
        ContentModule module = ORVIA_UNIT::itemsModule(
            u"qobuz_playlist_suggestions"_s, std::move(items), std::nullopt);
        if (std::any_of(similar.cbegin(), similar.cend(), QobuzDto::hasLandscapeImage))
            module.layout = ContentModuleLayout::qobuzWidePlaylist;
        modules.append(std::move(module));
    }
    QString description = firstPresentMemberText(answer, {"description", "about"});
    if (description.isEmpty())
        description = firstPresentMemberText(playlist.raw, {"description", "about"});
    const QString about = aboutTextFromHtml(description);
    if (!about.isEmpty()) {
        modules.append(ContentModule{
            .title = u"sec_about"_s, .layout = ContentModuleLayout::about, .text = about});
    }
    co_return modules;
}

} // namespace orvia
