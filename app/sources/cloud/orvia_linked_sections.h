#pragma once

#include "sources/cloud/orvia_linked_context.h"
#include "sources/cloud/orvia_recent_lists.h"
#include "sources/cloud/orvia_recent_paths.h"
#include "sources/cloud/orvia_recent_rows.h"

#include <QCoroTask>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

struct ContentPage;

// The rows of the maker's cloud that the cloud home, the music home and every streaming
// service's feed show: the member's recently played albums, playlists, tracks, artists and
// videos, the listening-history banner, the member's own playlists, the cloud playlists of the
// owner's media types, the popular, newest and recommended public playlists and the banner.
// It also serves the "orvia|recent|…" and "orvia|on_playlist" view-all lists: their paging,
// the listening-history months and the deletion of rows or of a whole list.
// The view-all paths of the recent lists are described at OrviaRecentPaths.
//
// One instance per owner (each content source that shows these rows), configured with its
// media types ("" for all) and the source tag its items get. It keeps no cache: every call
// reads the member token and the connected streamer anew. Without a member token the lists
// are empty, the single sections absent and nothing is sent.
//
// The work is done by small parts (the recent rows, the playlist rows, the recent lists) that
// share one OrviaLinkedContext; this object forwards to them. The path rules are those of
// OrviaRecentPaths, which callers reach through this class too.
//
// The services must outlive the instance, and the instance every call it answers.
class OrviaLinkedSections : public OrviaRecentPaths
{
public:
    using DeviceGetter = std::function<DeviceConnection()>;
    using TokenGetter = std::function<std::optional<QString>()>;
    using PlaylistHints = OrviaLinkedSectionsOptions::PlaylistHints;
    using Services = OrviaLinkedSectionsServices;

    using Options = OrviaLinkedSectionsOptions;

    OrviaLinkedSections(DeviceGetter device, QString mediaTypes, QString titleKey,
        TokenGetter memberToken, QString sourceTag, Services services, Options options = {});
    ~OrviaLinkedSections();
    OrviaLinkedSections(const OrviaLinkedSections &) = delete;
    OrviaLinkedSections &operator=(const OrviaLinkedSections &) = delete;

    [[nodiscard]] const QString &mediaTypes() const;
    [[nodiscard]] const QString &sourceTag() const;

    // Rows

    // Recent albums (with the playlists toggle), videos (with `includeZiruzIruz`), tracks
    // and artists, in that order.
    //
    // The rows and sections here note each cloud read's answer or failure in `reads` (in the
    // options for endSections), when given: a row whose read failed comes empty or not at all,
    // so only the tally tells a load the cloud failed from one it answered with nothing.
    [[nodiscard]] QCoro::Task<QList<ContentModule>> recentPlaybackSections(bool includeZiruzIruz,
        bool includeRecentArtist = true, std::optional<QString> mediaTypesOverride = std::nullopt,
        SharedReadTally reads = {});
    using EndSectionsOptions = OrviaEndSectionsOptions;
    // The closing rows of a home page: the recent rows, the history, then my playlists.
    [[nodiscard]] QCoro::Task<QList<ContentModule>> endSections(EndSectionsOptions options = {});
    // The 13 entries of the listening history (all time, then this month and the 11 before).
    [[nodiscard]] std::optional<ContentModule> historySection() const;
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> myPlaylistSection(
        QString mediaTypes, bool allowEmpty = false, SharedReadTally reads = {});
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> onOrviaPlaylistSection();
    [[nodiscard]] QCoro::Task<QList<ContentItem>> onOrviaPlaylistPage();
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> popularPlaylistSection(
        QString mediaTypes, SharedReadTally reads = {});
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> recentNewPlaylistSection(
        QString mediaTypes, SharedReadTally reads = {});
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> recommendPlaylistSection(
        QString mediaTypes, SharedReadTally reads = {});
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> bannerSection(
        QString resolutionType, SharedReadTally reads = {});
    // The recent items of `kind` ("album", "playlist", "track", "artist"). Cloud failures
    // reach the caller.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> recent(QString kind);

    // View-all lists

    // A page of an "orvia|recent|…" or "orvia|on_playlist…" list; absent for any other path.
    [[nodiscard]] QCoro::Task<std::optional<ContentPage>> viewAllPageWithTotal(
        ContentViewAll viewAll, int pageSize, int offset);
    // A page of an "orvia|recent|…" list; the empty last page for any other path. Cloud
    // failures reach the caller.
    [[nodiscard]] QCoro::Task<OrviaRecentPage> viewAllRecentWithTotal(
        ContentViewAll viewAll, int pageSize, int offset);
    using RecentQuery = OrviaRecentQuery;
    [[nodiscard]] QCoro::Task<OrviaRecentPage> recentPageWithTotal(
        RecentQuery query, int pageSize, int offset);
    // The cloud playlists of the media types (the override, else the owner's), newest first.
    // The first page's failure is thrown (failureFailsTheList); a later page's gives an empty
    // page.
    [[nodiscard]] QCoro::Task<ContentPage> onOrviaPlaylistPageWithTotal(
        int pageSize, int offset, std::optional<QString> mediaTypesOverride = std::nullopt);
    // What the member played in `month` ("2026-05"; empty for all time): albums, artists,
    // playlists, then tracks.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> recentByMonth(QString month);
    // Removes the rows `ids` from the list; true when the cloud accepted it.
    [[nodiscard]] QCoro::Task<bool> deleteRecent(ContentViewAll viewAll, QStringList ids);
    // Clears the whole list; true when the cloud accepted it.
    [[nodiscard]] QCoro::Task<bool> deleteAllRecent(ContentViewAll viewAll);

    // Pictures, as OrviaLinkedContext makes them.
    [[nodiscard]] QList<ContentItem> withResolvedImages(QList<ContentItem> items) const;
    [[nodiscard]] QCoro::Task<QList<ContentItem>> resolveTrackImages(QList<ContentItem> items);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> enrichMusicImagesFromDevice(
        QList<ContentItem> items);

private:
    struct Parts;

    std::unique_ptr<Parts> m_parts;
};

} // namespace orvia
