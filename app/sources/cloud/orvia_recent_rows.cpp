/*
 * Builds the home sections of recently played content: albums with playlists, videos, tracks,
 * artists, the history banner and the member's playlists. recentSlots creates the section tasks
 * for both recentPlaybackSections and endSections; the latter then adds the history and the
 * playlists. A failed cloud read does not take the other recent sections down: it is noted in the
 * shared tally and its section comes back with a title but no items. Without a token no section is
 * built and nothing is requested.
 */
#include "sources/cloud/orvia_recent_rows.h"

#include "core/clock.h"
#include "core/lenient_json.h"
#include "data/dtos/orvia_dto.h"
#include "services/cloud/orvia_recent_dio_service.h"
#include "sources/cloud/orvia_playlist_rows.h"
#include "sources/cloud/orvia_recent_path_fields.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using recent_path_fields::Youtube;

// Follows the five-field form of recentViewAllPath with nothing excluded. Its kind is what sends
// viewAllRecentWithTotal down its video branch.
const QString VideoViewAllPath = u"orvia|recent|youtube_track|YOUTUBE|"_s;

// Stands in for a section that is switched off, so both sides of a choice are tasks of the same
// type and the slots keep their places.
ContentModuleSlot noSection()
{
    co_return std::nullopt;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Kinds other than tracks leave videos out. Tracks keep them only when the united view-all option
// is off and the media types come down to one: "TIDAL" excludes nothing, while "TIDAL,BUGS" or a
// blank text excludes YOUTUBE.
QString OrviaRecentRows::homeRecentExclude(const QString &kind, const QString &mediaTypes) const
{
    if (kind != u"track"_s)
        return Youtube;
    if (m_ctx.options().orviaUnitedRecentViewAll)
        return Youtube;
    return OrviaRecentPaths::resolveRecentMediaQuery(mediaTypes).mediaType.isEmpty() ? Youtube
                                                                                     : QString();
}

// Not a coroutine itself: it hands back the service's task for page 0, and a failure surfaces
// where that task is awaited. The query must be worked out first, because the kind is moved away
// in the call.
QCoro::Task<Json> OrviaRecentRows::fetchRecentJson(
    QString token, QString exclude, QString mediaTypes, QString kind, int size)
{
    const RecentMediaQuery query = linked_reads::recentApiQuery(exclude, mediaTypes, kind);
    RecentFilters filters{
        .excludeMediaType = exclude, .mediaType = query.mediaType, .mediaTypes = query.mediaTypes};
    return m_ctx.recent().recent(std::move(token), std::move(kind), std::move(filters), 0, size);
}

// A failed read gives an empty list and a note in the tally, so one half of the toggle section can
// fail while the other still fills.
QCoro::Task<QList<ContentItem>> OrviaRecentRows::recentKindOrEmpty(
    QString token, QString kind, QString mediaTypes, bool enrichFromDevice, SharedReadTally reads)
{
    const Lifetime::Guard alive = m_ctx.guard();
    QList<ContentItem> items;
    try {
        const Json reply = co_await fetchRecentJson(token, Youtube, mediaTypes, kind);
        alive.check();
        items = OrviaDto::recentItems(reply, kind, m_ctx.sourceTag());
    } catch (...) {
        alive.check();
        linked_reads::noteFailed(reads);
        co_return QList<ContentItem>{};
    }
    // Noted before the images are resolved, so the tally reflects the cloud's answer and not the
    // image step.
    linked_reads::noteAnswered(reads);
    // With enrichment the images are awaited; without it the list is finished from the context at
    // once, with no further wait.
    if (enrichFromDevice)
        co_return co_await m_ctx.resolveTrackImages(std::move(items));
    co_return m_ctx.withResolvedImages(std::move(items));
}

QCoro::Task<std::optional<ContentModule>> OrviaRecentRows::recentToggleSection(
    QString token, QString mediaTypes, bool enrichFromDevice, SharedReadTally reads)
{
    const Lifetime::Guard alive = m_ctx.guard();
    // Both loads are created before either is awaited, so the section does not wait for albums
    // before it asks for playlists.
    auto albumsLoad = recentKindOrEmpty(token, u"album"_s, mediaTypes, enrichFromDevice, reads);
    auto playlistsLoad
        = recentKindOrEmpty(token, u"playlist"_s, mediaTypes, enrichFromDevice, reads);
    const QList<ContentItem> albums = co_await std::move(albumsLoad);
    alive.check();
    const QList<ContentItem> playlists = co_await std::move(playlistsLoad);
    alive.check();
    ContentModule module = linked_reads::sectionTitled(u"sec_recent_album"_s);
    // The module's own items are the same albums as in the first toggle, and the view-all link
    // opens the album list too.
    module.items = albums;
    module.toggles
        = QList<ContentModuleToggle>{{.label = u"apple_music_sec_albums"_s, .items = albums},
            {.label = u"tidal_toggle_playlist"_s, .items = playlists}};
    module.viewAll = ContentViewAll{
        .path = OrviaRecentPaths::recentViewAllPath(u"album"_s, mediaTypes), .type = u"ALBUM"_s};
    co_return module;
}

// Loads one kind into one section. Without a limit it asks for 10 rows and cuts nothing; with a
// limit of 5 it asks for 5 and drops whatever comes beyond that.
QCoro::Task<std::optional<ContentModule>> OrviaRecentRows::recentSimpleSection(QString title,
    QString kind, QString token, QString mediaTypes, bool enrichFromDevice,
    std::optional<int> limit, SharedReadTally reads)
{
    const Lifetime::Guard alive = m_ctx.guard();
    const QString exclude = homeRecentExclude(kind, mediaTypes);
    QList<ContentItem> items;
    try {
        const Json reply
            = co_await fetchRecentJson(token, exclude, mediaTypes, kind, limit.value_or(10));
        alive.check();
        items = OrviaDto::recentItems(reply, kind, m_ctx.sourceTag());
        // Image resolving sits inside the try here, unlike in recentKindOrEmpty, so its failure
        // also empties the section and counts as a failed read.
        if (enrichFromDevice)
            items = co_await m_ctx.resolveTrackImages(std::move(items));
        else
            items = m_ctx.withResolvedImages(std::move(items));
        alive.check();
    } catch (...) {
        alive.check();
        linked_reads::noteFailed(reads);
        co_return linked_reads::sectionTitled(title);
    }
    linked_reads::noteAnswered(reads);
    // The lower bound matters for a negative limit: -1 is below any size, and the cut then takes 0
    // rows.
    if (limit && items.size() > *limit)
        items = items.first(std::max(0, *limit));
    ContentModule module = linked_reads::sectionTitled(title);
    module.items = items;
    // Worked out apart from the exclusion used for the read above: the link names YOUTUBE only for
    // tracks with the united option on, and otherwise leaves the field blank.
    const QString viewAllExclude
        = m_ctx.options().orviaUnitedRecentViewAll && kind == u"track"_s ? Youtube : QString();
    module.viewAll = ContentViewAll{
        .path = OrviaRecentPaths::recentViewAllPath(kind, mediaTypes, viewAllExclude),
        .type = kind.toUpper()};
    co_return module;
}

QCoro::Task<std::optional<ContentModule>> OrviaRecentRows::ziruzIruzRecentSection(
    QString token, SharedReadTally reads)
{
    const Lifetime::Guard alive = m_ctx.guard();
    ContentModule module = linked_reads::sectionTitled(u"recent_play_orvia_tube"_s);
    // Set before the read, so a section whose read failed keeps its carousel layout. The view-all
    // link is added only after an answer.
    module.layout = ContentModuleLayout::videoCarousel;
    try {
        RecentFilters filters{.mediaType = Youtube};
        const Json reply
            = co_await m_ctx.recent().recent(std::move(token), u"track"_s, std::move(filters));
        alive.check();
        module.items = linked_reads::videoItemsOf(reply);
    } catch (...) {
        alive.check();
        linked_reads::noteFailed(reads);
        co_return module;
    }
    linked_reads::noteAnswered(reads);
    module.viewAll = ContentViewAll{.path = VideoViewAllPath, .type = u"VIDEO"_s};
    co_return module;
}

ContentModuleSlots OrviaRecentRows::recentSlots(QString token, QString mediaTypes,
    bool enrichFromDevice, bool includeZiruzIruz, bool includeRecentArtist, SharedReadTally reads)
{
    // The order of the pushes is the order of the slots: albums and playlists, videos, tracks,
    // artists. Each task starts as it is created, so the reads overlap. Tracks are limited to 5,
    // while artists have no limit and so ask for 10.
    ContentModuleSlots slots;
    slots.push_back(recentToggleSection(token, mediaTypes, enrichFromDevice, reads));
    slots.push_back(includeZiruzIruz ? ziruzIruzRecentSection(token, reads) : noSection());
    slots.push_back(recentSimpleSection(
        u"sec_recent_track"_s, u"track"_s, token, mediaTypes, enrichFromDevice, 5, reads));
    slots.push_back(includeRecentArtist ? recentSimpleSection(u"sec_recent_artist"_s, u"artist"_s,
                        token, mediaTypes, enrichFromDevice, std::nullopt, reads)
                                        : noSection());
    return slots;
}

// An override counts as soon as it is set, even to an empty text; the context's media types apply
// only when it is unset. No guard is needed here, because nothing of this object is used after the
// await.
QCoro::Task<QList<ContentModule>> OrviaRecentRows::recentPlaybackSections(bool includeZiruzIruz,
    bool includeRecentArtist, std::optional<QString> mediaTypesOverride, SharedReadTally reads)
{
    const QString token = m_ctx.token();
    if (token.isEmpty())
        co_return QList<ContentModule>{};
    const QString media = mediaTypesOverride.value_or(m_ctx.mediaTypes());
    ContentModuleSlots slots
        = recentSlots(token, media, true, includeZiruzIruz, includeRecentArtist, std::move(reads));
    co_return co_await contentModulesFromSlots(std::move(slots));
}

QCoro::Task<QList<ContentModule>> OrviaRecentRows::endSections(OrviaEndSectionsOptions options)
{
    const Lifetime::Guard alive = m_ctx.guard();
    const QString token = m_ctx.token();
    if (token.isEmpty())
        co_return QList<ContentModule>{};
    const QString media = options.mediaTypes.value_or(m_ctx.mediaTypes());
    ContentModuleSlots slots = recentSlots(token, media, options.enrichFromDevice,
        options.includeZiruzIruz, options.includeRecentArtist, options.reads);
    // Started before the slots are awaited so that it loads alongside them, but awaited last,
    // which puts the member's playlists after the history.
    auto myPlaylists = options.includeMyPlaylist
        ? m_playlists.myPlaylistSection(media, false, options.reads)
        : noSection();
    QList<ContentModule> modules = co_await contentModulesFromSlots(std::move(slots));
    alive.check();
    // The history section reads the token, clock and media types from the context, so it must come
    // after the guard check.
    if (const auto history = historySection())
        modules.append(*history);
    if (auto mine = co_await std::move(myPlaylists))
        modules.append(std::move(*mine));
    co_return modules;
}

std::optional<ContentModule> OrviaRecentRows::historySection() const
{
    if (m_ctx.token().isEmpty())
        return std::nullopt;
    ContentModule module = linked_reads::sectionTitled(u"sec_my_history"_s);
    module.layout = ContentModuleLayout::historyBanner;
    // The local date decides which month comes first: at 23:30 UTC on 29 February, a zone two
    // hours ahead already starts with March.
    module.items = OrviaRecentPaths::historyEntries(
        m_ctx.clock().now().toLocalTime().date(), m_ctx.mediaTypes());
    return module;
}

// A plain read of one kind that excludes no media type. A failure reaches the caller here, where
// recentKindOrEmpty would turn it into an empty list.
QCoro::Task<QList<ContentItem>> OrviaRecentRows::recent(QString kind)
{
    const Lifetime::Guard alive = m_ctx.guard();
    const QString token = m_ctx.token();
    if (token.isEmpty())
        co_return QList<ContentItem>{};
    RecentFilters filters{.mediaTypes = m_ctx.mediaTypes()};
    const Json reply = co_await m_ctx.recent().recent(token, kind, std::move(filters));
    alive.check();
    co_return co_await m_ctx.resolveTrackImages(
        OrviaDto::recentItems(reply, kind, m_ctx.sourceTag()));
}

} // namespace orvia
