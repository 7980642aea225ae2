#include "sources/cloud/orvia_linked_sections.h"

#include "core/clock.h"
#include "core/content_module_slots.h"
#include "core/lenient_json.h"
#include "data/dtos/orvia_dto.h"
#include "data/dtos/ziruz_iruz_dto.h"
#include "services/cloud/orvia_member_dio_service.h"
#include "services/cloud/orvia_playlist_dio_service.h"
#include "services/cloud/orvia_recent_dio_service.h"
#include "sources/cloud/orvia_recent_path_fields.h"
#include "sources/content_repository.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace linked_sections_detail {

using namespace recent_path_fields;

const QString VideoViewAllPath = u"orvia|recent|youtube_track|YOUTUBE|"_s;

int pageOf(int offset, int pageSize)
{
    return pageSize > 0 ? offset / pageSize : 0;
}

std::optional<int> totalOf(const Json &reply)
{
    return narrowToInt(OrviaDto::totalCountOf(reply));
}

// A recent request of a track list that leaves the video service out sends even one media
// type as a list.
RecentMediaQuery recentApiQuery(
    const QString &exclude, const QString &mediaTypes, const QString &kind)
{
    if (kind == u"track"_s && exclude.toUpper() == Youtube)
        return {.mediaTypes = OrviaLinkedSections::normalizeMediaTypes(mediaTypes)};
    return OrviaLinkedSections::resolveRecentMediaQuery(mediaTypes);
}

QString listKind(const QString &kind)
{
    return kind == VideoKind ? u"track"_s : kind;
}

// The reply, or none when the request failed: the row built from it is then left out.
QCoro::Task<std::optional<Json>> replyOrNone(QCoro::Task<Json> request)
{
    try {
        co_return co_await std::move(request);
    } catch (...) {
        co_return std::nullopt;
    }
}

ContentModuleSlot noSection()
{
    co_return std::nullopt;
}

ContentModule sectionTitled(const QString &title)
{
    ContentModule module;
    module.title = title;
    return module;
}

QList<ContentItem> videoItemsOf(const Json &reply)
{
    const Json *tracks = reply.is_object() ? presentMember(reply, "tracks") : nullptr;
    return tracks ? ZiruzIruzDto::items(*tracks) : QList<ContentItem>{};
}

QString myPlaylistViewAllPath(const QString &mediaTypes)
{
    const QString media = mediaTypes.trimmed();
    const QString upper = media.toUpper();
    if (media.isEmpty() || upper == u"ORVIA"_s || upper == u"UNITED"_s)
        return u"home_my_playlist"_s;
    return u"home_my_playlist|"_s + media;
}

QString onPlaylistViewAllPath(const QString &mediaTypes)
{
    const QString media = mediaTypes.trimmed();
    return media.isEmpty() ? u"orvia|on_playlist"_s : u"orvia|on_playlist|"_s + media;
}

std::optional<ContentItem> bannerItem(const Json &banner)
{
    const QString image = memberText(banner, "imageUrl");
    if (image.isEmpty())
        return std::nullopt;
    const QString link = memberText(banner, "linkUrl");
    ContentItem item{.kind = ContentItemKind::unknown,
        .id = link.isEmpty() ? image : link,
        .title = memberText(banner, "title"),
        .imageUrl = image};
    item.raw = Json::object();
    item.raw["linkUrl"] = toStd(link);
    return item;
}

// The playlists of a recommendation reply: each entry's "playlist" record.
Json recommendedPlaylists(const Json &reply)
{
    Json playlists = Json::array();
    const Json root = OrviaDto::playlistRoot(reply);
    const Json *recommends = root.is_object() ? presentMember(root, "recommends") : nullptr;
    if (recommends && recommends->is_array()) {
        for (const Json &entry : *recommends) {
            const Json *playlist = entry.is_object() ? presentMember(entry, "playlist") : nullptr;
            if (playlist && playlist->is_object())
                playlists.push_back(*playlist);
        }
    }
    Json wrapped = Json::object();
    wrapped["playlists"] = std::move(playlists);
    return wrapped;
}

} // namespace linked_sections_detail

namespace detail_ls = linked_sections_detail;

OrviaLinkedSections::OrviaLinkedSections(DeviceGetter device, QString mediaTypes, QString titleKey,
    TokenGetter memberToken, QString sourceTag, Services services, Options options)
    : m_device(std::move(device))
    , m_mediaTypes(std::move(mediaTypes))
    , m_titleKey(std::move(titleKey))
    , m_memberToken(std::move(memberToken))
    , m_sourceTag(std::move(sourceTag))
    , m_recent(&services.recent)
    , m_playlist(&services.playlist)
    , m_member(&services.member)
    , m_music(&services.music)
    , m_clock(&services.clock)
    , m_options(std::move(options))
{ }

QString OrviaLinkedSections::token() const
{
    const std::optional<QString> token = m_memberToken ? m_memberToken() : std::nullopt;
    return token.value_or(QString());
}

QString OrviaLinkedSections::homeRecentExclude(const QString &kind, const QString &mediaTypes) const
{
    if (kind != u"track"_s)
        return detail_ls::Youtube;
    if (m_options.orviaUnitedRecentViewAll)
        return detail_ls::Youtube;
    return resolveRecentMediaQuery(mediaTypes).mediaType.isEmpty() ? detail_ls::Youtube : QString();
}

QCoro::Task<Json> OrviaLinkedSections::fetchRecentJson(
    QString token, QString exclude, QString mediaTypes, QString kind, int size)
{
    const RecentMediaQuery query = detail_ls::recentApiQuery(exclude, mediaTypes, kind);
    RecentFilters filters{
        .excludeMediaType = exclude, .mediaType = query.mediaType, .mediaTypes = query.mediaTypes};
    return m_recent->recent(std::move(token), std::move(kind), std::move(filters), 0, size);
}

QCoro::Task<QList<ContentItem>> OrviaLinkedSections::recentKindOrEmpty(
    QString token, QString kind, QString mediaTypes, bool enrichFromDevice)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QList<ContentItem> items;
    try {
        const Json reply = co_await fetchRecentJson(token, detail_ls::Youtube, mediaTypes, kind);
        alive.check();
        items = OrviaDto::recentItems(reply, kind, m_sourceTag);
    } catch (...) {
        alive.check();
        co_return QList<ContentItem>{};
    }
    if (enrichFromDevice)
        co_return co_await resolveTrackImages(std::move(items));
    co_return withResolvedImages(std::move(items));
}

QCoro::Task<std::optional<ContentModule>> OrviaLinkedSections::recentToggleSection(
    QString token, QString mediaTypes, bool enrichFromDevice)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    auto albumsLoad = recentKindOrEmpty(token, u"album"_s, mediaTypes, enrichFromDevice);
    auto playlistsLoad = recentKindOrEmpty(token, u"playlist"_s, mediaTypes, enrichFromDevice);
    const QList<ContentItem> albums = co_await std::move(albumsLoad);
    alive.check();
    const QList<ContentItem> playlists = co_await std::move(playlistsLoad);
    alive.check();
    ContentModule module = detail_ls::sectionTitled(u"sec_recent_album"_s);
    module.items = albums;
    module.toggles
        = QList<ContentModuleToggle>{{.label = u"apple_music_sec_albums"_s, .items = albums},
            {.label = u"tidal_toggle_playlist"_s, .items = playlists}};
    module.viewAll
        = ContentViewAll{.path = recentViewAllPath(u"album"_s, mediaTypes), .type = u"ALBUM"_s};
    co_return module;
}

QCoro::Task<std::optional<ContentModule>> OrviaLinkedSections::recentSimpleSection(QString title,
    QString kind, QString token, QString mediaTypes, bool enrichFromDevice,
    std::optional<int> limit)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString exclude = homeRecentExclude(kind, mediaTypes);
    QList<ContentItem> items;
    try {
        const Json reply
            = co_await fetchRecentJson(token, exclude, mediaTypes, kind, limit.value_or(10));
        alive.check();
        items = OrviaDto::recentItems(reply, kind, m_sourceTag);
        if (enrichFromDevice)
            items = co_await resolveTrackImages(std::move(items));
        else
            items = withResolvedImages(std::move(items));
        alive.check();
    } catch (...) {
        alive.check();
        co_return detail_ls::sectionTitled(title);
    }
    if (limit && items.size() > *limit)
        items = items.first(std::max(0, *limit));
    ContentModule module = detail_ls::sectionTitled(title);
    module.items = items;
    const QString viewAllExclude
        = m_options.orviaUnitedRecentViewAll && kind == u"track"_s ? detail_ls::Youtube : QString();
    module.viewAll = ContentViewAll{
        .path = recentViewAllPath(kind, mediaTypes, viewAllExclude), .type = kind.toUpper()};
    co_return module;
}

QCoro::Task<std::optional<ContentModule>> OrviaLinkedSections::ziruzIruzRecentSection(QString token)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    ContentModule module = detail_ls::sectionTitled(u"recent_play_orvia_tube"_s);
    module.layout = ContentModuleLayout::videoCarousel;
    try {
        RecentFilters filters{.mediaType = detail_ls::Youtube};
        const Json reply
            = co_await m_recent->recent(std::move(token), u"track"_s, std::move(filters));
        alive.check();
        module.items = detail_ls::videoItemsOf(reply);
    } catch (...) {
        alive.check();
        co_return module;
    }
    module.viewAll = ContentViewAll{.path = detail_ls::VideoViewAllPath, .type = u"VIDEO"_s};
    co_return module;
}

QCoro::Task<QList<ContentModule>> OrviaLinkedSections::recentPlaybackSections(
    bool includeZiruzIruz, bool includeRecentArtist, std::optional<QString> mediaTypesOverride)
{
    const QString token = this->token();
    if (token.isEmpty())
        co_return QList<ContentModule>{};
    const QString media = mediaTypesOverride.value_or(m_mediaTypes);
    ContentModuleSlots slots;
    slots.push_back(recentToggleSection(token, media, true));
    slots.push_back(includeZiruzIruz ? ziruzIruzRecentSection(token) : detail_ls::noSection());
    slots.push_back(recentSimpleSection(u"sec_recent_track"_s, u"track"_s, token, media, true, 5));
    slots.push_back(includeRecentArtist ? recentSimpleSection(
                        u"sec_recent_artist"_s, u"artist"_s, token, media, true, std::nullopt)
                                        : detail_ls::noSection());
    co_return co_await contentModulesFromSlots(std::move(slots));
}

QCoro::Task<QList<ContentModule>> OrviaLinkedSections::endSections(EndSectionsOptions options)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString token = this->token();
    if (token.isEmpty())
        co_return QList<ContentModule>{};
    const QString media = options.mediaTypes.value_or(m_mediaTypes);
    const bool enrich = options.enrichFromDevice;
    ContentModuleSlots recentSlots;
    recentSlots.push_back(recentToggleSection(token, media, enrich));
    recentSlots.push_back(
        options.includeZiruzIruz ? ziruzIruzRecentSection(token) : detail_ls::noSection());
    recentSlots.push_back(
        recentSimpleSection(u"sec_recent_track"_s, u"track"_s, token, media, enrich, 5));
    recentSlots.push_back(options.includeRecentArtist ? recentSimpleSection(u"sec_recent_artist"_s,
                              u"artist"_s, token, media, enrich, std::nullopt)
                                                      : detail_ls::noSection());
    auto myPlaylists
        = options.includeMyPlaylist ? myPlaylistSection(media, false) : detail_ls::noSection();
    QList<ContentModule> modules = co_await contentModulesFromSlots(std::move(recentSlots));
    alive.check();
    if (const auto history = historySection())
        modules.append(*history);
    if (auto mine = co_await std::move(myPlaylists))
        modules.append(std::move(*mine));
    co_return modules;
}

std::optional<ContentModule> OrviaLinkedSections::historySection() const
{
    if (token().isEmpty())
        return std::nullopt;
    ContentModule module = detail_ls::sectionTitled(u"sec_my_history"_s);
    module.layout = ContentModuleLayout::historyBanner;
    module.items = historyEntries(m_clock->now().toLocalTime().date(), m_mediaTypes);
    return module;
}

QCoro::Task<std::optional<ContentModule>> OrviaLinkedSections::myPlaylistSection(
    QString mediaTypes, bool allowEmpty)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString token = this->token();
    if (token.isEmpty())
        co_return std::nullopt;
    QList<ContentItem> items;
    try {
        const Json reply = co_await m_playlist->playlists(mediaTypes, u"playlist"_s, 20, token);
        alive.check();
        items = OrviaDto::playlists(reply, m_sourceTag);
    } catch (...) {
        alive.check();
        co_return std::nullopt;
    }
    if (m_options.playlistHints)
        items = m_options.playlistHints(std::move(items));
    items = withResolvedImages(std::move(items));
    if (items.isEmpty() && !allowEmpty)
        co_return std::nullopt;
    ContentModule module = detail_ls::sectionTitled(u"tidal_sec_my_playlists"_s);
    module.layout = ContentModuleLayout::orviaPlaylist;
    module.items = items;
    module.carouselLimit = 20;
    module.viewAll = ContentViewAll{
        .path = detail_ls::myPlaylistViewAllPath(mediaTypes), .type = u"PLAYLIST"_s};
    co_return module;
}

QCoro::Task<std::optional<ContentModule>> OrviaLinkedSections::onOrviaPlaylistSection()
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const ContentPage page = co_await onOrviaPlaylistPageWithTotal(10, 0);
    alive.check();
    if (page.items.isEmpty())
        co_return std::nullopt;
    ContentModule module = detail_ls::sectionTitled(m_titleKey);
    module.layout = ContentModuleLayout::recentNewPlaylist;
    module.items = page.items;
    module.viewAll = ContentViewAll{
        .path = detail_ls::onPlaylistViewAllPath(m_mediaTypes), .type = u"PLAYLIST"_s};
    co_return module;
}

QCoro::Task<QList<ContentItem>> OrviaLinkedSections::onOrviaPlaylistPage()
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const ContentPage page = co_await onOrviaPlaylistPageWithTotal(10, 0);
    alive.check();
    co_return page.items;
}

std::optional<ContentModule> OrviaLinkedSections::publicPlaylistSection(const QString &title,
    ContentModuleLayout layout, std::optional<ContentViewAll> viewAll, const Json &reply) const
{
    QList<ContentItem> items = withResolvedImages(
        OrviaDto::playlists(reply, m_sourceTag, OrviaPlaylistOptions{.ownerSubtitle = true}));
    if (items.isEmpty())
        return std::nullopt;
    ContentModule module = detail_ls::sectionTitled(title);
    module.layout = layout;
    module.items = std::move(items);
    module.viewAll = std::move(viewAll);
    return module;
}

QCoro::Task<std::optional<ContentModule>> OrviaLinkedSections::popularPlaylistSection(
    QString mediaTypes)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString token = this->token();
    if (token.isEmpty())
        co_return std::nullopt;
    const std::optional<Json> fetched = co_await detail_ls::replyOrNone(m_playlist->playlists(
        mediaTypes, u"playlist/all"_s, 10, token, true, 0, u"PLAYLIST_THUMBUP"_s));
    alive.check();
    if (!fetched)
        co_return std::nullopt;
    const Json &reply = *fetched;
    ContentViewAll viewAll{.path = u"home_popular_playlist"_s, .type = u"PLAYLIST"_s};
    co_return publicPlaylistSection(u"sec_popular_playlist"_s,
        ContentModuleLayout::fullWidthPlaylist, std::move(viewAll), reply);
}

QCoro::Task<std::optional<ContentModule>> OrviaLinkedSections::recentNewPlaylistSection(
    QString mediaTypes)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString token = this->token();
    if (token.isEmpty())
        co_return std::nullopt;
    const std::optional<Json> fetched
        = co_await detail_ls::replyOrNone(m_playlist->latestFilteredByLanguage(mediaTypes, token));
    alive.check();
    if (!fetched)
        co_return std::nullopt;
    const Json &reply = *fetched;
    co_return publicPlaylistSection(u"sec_orvia_recent_playlist"_s,
        ContentModuleLayout::recentNewPlaylist, std::nullopt, reply);
}

QCoro::Task<std::optional<ContentModule>> OrviaLinkedSections::recommendPlaylistSection(
    QString mediaTypes)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString token = this->token();
    if (token.isEmpty())
        co_return std::nullopt;
    const std::optional<Json> fetched = co_await detail_ls::replyOrNone(
        m_playlist->playlists(mediaTypes, u"recommend"_s, 10, token, true, 0, QString()));
    alive.check();
    if (!fetched)
        co_return std::nullopt;
    const Json &reply = *fetched;
    QList<ContentItem> items
        = withResolvedImages(OrviaDto::playlists(detail_ls::recommendedPlaylists(reply),
            m_sourceTag, OrviaPlaylistOptions{.ownerSubtitle = true}));
    if (items.isEmpty())
        co_return std::nullopt;
    for (ContentItem &item : items)
        item.raw["orviaPublicPlaylist"] = true;
    ContentModule module = detail_ls::sectionTitled(u"sec_recommend_playlist"_s);
    module.layout = ContentModuleLayout::recommendPlaylist;
    module.items = std::move(items);
    co_return module;
}

QCoro::Task<std::optional<ContentModule>> OrviaLinkedSections::bannerSection(QString resolutionType)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString token = this->token();
    if (token.isEmpty())
        co_return std::nullopt;
    const std::optional<Json> fetched
        = co_await detail_ls::replyOrNone(m_member->banner(std::move(resolutionType), token));
    alive.check();
    if (!fetched)
        co_return std::nullopt;
    const Json &reply = *fetched;
    QList<ContentItem> items;
    const Json *banners = reply.is_object() ? presentMember(reply, "banners") : nullptr;
    if (banners && banners->is_array()) {
        for (const Json &banner : *banners) {
            if (!banner.is_object())
                continue;
            if (auto item = detail_ls::bannerItem(banner))
                items.append(std::move(*item));
        }
    }
    if (items.isEmpty())
        co_return std::nullopt;
    ContentModule module;
    module.layout = ContentModuleLayout::orviaHomeBanner;
    module.items = std::move(items);
    co_return module;
}

QCoro::Task<QList<ContentItem>> OrviaLinkedSections::recent(QString kind)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString token = this->token();
    if (token.isEmpty())
        co_return QList<ContentItem>{};
    RecentFilters filters{.mediaTypes = m_mediaTypes};
    const Json reply = co_await m_recent->recent(token, kind, std::move(filters));
    alive.check();
    co_return co_await resolveTrackImages(OrviaDto::recentItems(reply, kind, m_sourceTag));
}

QCoro::Task<std::optional<ContentPage>> OrviaLinkedSections::viewAllPageWithTotal(
    ContentViewAll viewAll, int pageSize, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QStringList fields = viewAll.path.split(u'|');
    if (fields.at(0) != u"orvia"_s)
        co_return std::nullopt;
    if (detail_ls::fieldAt(fields, 1) == u"on_playlist"_s) {
        const QString media = detail_ls::fieldAt(fields, 2).trimmed();
        std::optional<QString> mediaTypes;
        if (!media.isEmpty())
            mediaTypes = media;
        co_return co_await onOrviaPlaylistPageWithTotal(pageSize, offset, std::move(mediaTypes));
    }
    if (fields.size() >= 3 && fields.at(1) == u"recent"_s) {
        const OrviaRecentPage page
            = co_await viewAllRecentWithTotal(std::move(viewAll), pageSize, offset);
        alive.check();
        co_return ContentPage{.items = page.items, .total = page.total};
    }
    co_return std::nullopt;
}

QCoro::Task<OrviaRecentPage> OrviaLinkedSections::viewAllRecentWithTotal(
    ContentViewAll viewAll, int pageSize, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QStringList fields = viewAll.path.split(u'|');
    if (fields.size() < 3 || fields.at(0) != u"orvia"_s || fields.at(1) != u"recent"_s)
        co_return OrviaRecentPage{};
    const QString kind = fields.at(2);
    if (kind != detail_ls::VideoKind) {
        QString media = detail_ls::fieldAt(fields, 3);
        if (media.trimmed().isEmpty())
            media = m_mediaTypes;
        RecentQuery query{.kind = kind,
            .excludeMediaType = detail_ls::fieldAt(fields, 4),
            .fromDate = detail_ls::fieldAt(fields, 5),
            .mediaTypes = media,
            .recentDateType = detail_ls::fieldAt(fields, 8),
            .recentOrderType = detail_ls::fieldAt(fields, 7),
            .toDate = detail_ls::fieldAt(fields, 6)};
        co_return co_await recentPageWithTotal(std::move(query), pageSize, offset);
    }
    const QString token = this->token();
    if (token.isEmpty())
        co_return OrviaRecentPage{};
    RecentFilters filters{.mediaType = detail_ls::Youtube};
    const Json reply = co_await m_recent->recent(
        token, u"track"_s, std::move(filters), detail_ls::pageOf(offset, pageSize), pageSize);
    alive.check();
    co_return OrviaRecentPage{.items = tagRecentRows(detail_ls::videoItemsOf(reply), offset),
        .total = detail_ls::totalOf(reply),
        .isLast = recentIsLastPage(reply)};
}

QCoro::Task<OrviaRecentPage> OrviaLinkedSections::recentPageWithTotal(
    RecentQuery query, int pageSize, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString token = this->token();
    if (token.isEmpty())
        co_return OrviaRecentPage{};
    const RecentMediaQuery media
        = detail_ls::recentApiQuery(query.excludeMediaType, query.mediaTypes, query.kind);
    RecentFilters filters{.excludeMediaType = query.excludeMediaType,
        .fromDate = query.fromDate,
        .mediaType = media.mediaType,
        .mediaTypes = media.mediaTypes,
        .recentDateType = query.recentDateType,
        .recentOrderType = query.recentOrderType,
        .toDate = query.toDate};
    const Json reply = co_await m_recent->recent(
        token, query.kind, std::move(filters), detail_ls::pageOf(offset, pageSize), pageSize);
    alive.check();
    QList<ContentItem> rows
        = tagRecentRows(OrviaDto::recentItems(reply, query.kind, m_sourceTag), offset);
    rows = co_await resolveTrackImages(std::move(rows));
    alive.check();
    co_return OrviaRecentPage{
        .items = rows, .total = detail_ls::totalOf(reply), .isLast = recentIsLastPage(reply)};
}

QCoro::Task<ContentPage> OrviaLinkedSections::onOrviaPlaylistPageWithTotal(
    int pageSize, int offset, std::optional<QString> mediaTypesOverride)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString token = this->token();
    if (token.isEmpty())
        co_return ContentPage{};
    const QString media = mediaTypesOverride.value_or(m_mediaTypes).trimmed();
    Json reply;
    try {
        reply = co_await m_playlist->playlists(media, u"playlist/all"_s, pageSize, token, true,
            detail_ls::pageOf(offset, pageSize), u"PLAYLIST_RECENT"_s);
        alive.check();
    } catch (...) {
        alive.check();
        co_return ContentPage{};
    }
    co_return ContentPage{.items = withResolvedImages(OrviaDto::playlists(
                              reply, m_sourceTag, OrviaPlaylistOptions{.ownerSubtitle = true})),
        .total = detail_ls::totalOf(reply)};
}

QCoro::Task<QList<ContentItem>> OrviaLinkedSections::monthKind(
    QString token, QString kind, HistoryDateQuery dates)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QList<ContentItem> items;
    try {
        RecentFilters filters{
            .excludeMediaType = kind == u"track"_s ? QString() : detail_ls::Youtube,
            .fromDate = dates.fromDate,
            .mediaTypes = m_mediaTypes,
            .recentDateType = dates.recentDateType,
            .recentOrderType = u"RECENT_PLAY_COUNT"_s,
            .toDate = dates.toDate};
        const Json reply = co_await m_recent->recent(token, kind, std::move(filters));
        alive.check();
        items = OrviaDto::recentItems(reply, kind, m_sourceTag);
    } catch (...) {
        alive.check();
        co_return QList<ContentItem>{};
    }
    co_return co_await resolveTrackImages(std::move(items));
}

QCoro::Task<QList<ContentItem>> OrviaLinkedSections::recentByMonth(QString month)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString token = this->token();
    if (token.isEmpty())
        co_return QList<ContentItem>{};
    const HistoryDateQuery dates = historyDateQuery(month);
    auto albums = monthKind(token, u"album"_s, dates);
    auto artists = monthKind(token, u"artist"_s, dates);
    auto playlists = monthKind(token, u"playlist"_s, dates);
    auto tracks = monthKind(token, u"track"_s, dates);
    QList<ContentItem> all = co_await std::move(albums);
    alive.check();
    all.append(co_await std::move(artists));
    alive.check();
    all.append(co_await std::move(playlists));
    alive.check();
    all.append(co_await std::move(tracks));
    alive.check();
    co_return all;
}

QCoro::Task<bool> OrviaLinkedSections::deleteRecent(ContentViewAll viewAll, QStringList ids)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString token = this->token();
    if (!isDeletableRecentPath(viewAll.path) || token.isEmpty() || ids.isEmpty())
        co_return false;
    const QString kind = detail_ls::listKind(viewAll.path.split(u'|').at(2));
    try {
        co_await m_recent->deleteRecent(std::move(ids), token, kind);
        alive.check();
    } catch (...) {
        alive.check();
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> OrviaLinkedSections::deleteAllRecent(ContentViewAll viewAll)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString token = this->token();
    if (!isDeletableRecentPath(viewAll.path) || token.isEmpty())
        co_return false;
    const QString kind = detail_ls::listKind(viewAll.path.split(u'|').at(2));
    try {
        co_await m_recent->deleteAllRecent(mediaTypesForDeleteAll(viewAll.path), token, kind);
        alive.check();
    } catch (...) {
        alive.check();
        co_return false;
    }
    co_return true;
}

} // namespace orvia
