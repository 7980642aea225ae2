#pragma once

#include "models/content_module_slots.h"
#include "sources/bugs/bugs_lyrics.h"
#include "sources/bugs/bugs_playing_related.h"
#include "sources/bugs/bugs_source_context.h"
#include "sources/content_repository.h"
#include "sources/playing_related_reads.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace orvia {

// Bugs as a content source: the object behind Bugs play requests. It reads the current streamer,
// the Bugs login and the playback target on every call and keeps none of them.
//
// Playing gathers Bugs' own track (or music-video) maps for an item or a list and posts them to the
// streamer at "bugs_set_queue" (".video" for music videos, under "mvs"), after the streamer's Bugs
// login was read back (the session check, which never fails the play). When this computer is the
// playback target the same maps are resolved to streams and played here instead, replacing the
// local queue (music videos never play here).
//
// Every Bugs request carries the stored access token (empty when signed out) and the device id
// derived from the streamer's device token: the token without its last four characters, empty for a
// token of four characters or fewer. Both the streamer and Bugs rely on that form.
//
// play() fails with AppError("no_playable_tracks") when the item gives no tracks and with
// "no_connected_device" when the streamer is the target and none is connected; Bugs' and the
// streamer's failures reach the caller. The list operations post nothing for an empty list.
//
// The work is done by small parts, one per kind of request (play, detail lists, view-all, related
// sections, the now-playing panel, search, item actions, feed, lyrics), which share one
// BugsSourceContext; this object forwards to them.
//
// The object and everything handed to it must outlive its calls (the root keeps them).
class BugsSource final : public ContentRepository,
                         public ItemsQueueable,
                         public ProgressPlayable,
                         public RecentDeletable,
                         public PagedViewAll,
                         public PlaylistDurations,
                         public ServiceFeedTabs<BugsFeedKind>,
                         public CloudFeedRows<BugsFeedKind>,
                         public BugsNowPlayingReads,
                         public MemberCollectionRows
{
public:
    using Inputs = BugsSourceInputs;
    using UserGetter = Inputs::UserGetter;
    using DeviceGetter = Inputs::DeviceGetter;
    using SessionCheck = Inputs::SessionCheck;
    using TargetGetter = Inputs::TargetGetter;
    using TokenGetter = Inputs::TokenGetter;
    using LocalDeviceId = Inputs::LocalDeviceId;
    using Services = BugsSourceServices;
    using CloudPlaylists = BugsCloudPlaylists;

    static constexpr int CloudPlaylistPage = BugsSourceContext::CloudPlaylistPage;
    // A member playlist is read at most this many pages deep.
    static constexpr int MyAlbumPageCap = BugsSourceContext::MyAlbumPageCap;

    explicit BugsSource(Inputs inputs);
    ~BugsSource() override;
    BugsSource(const BugsSource &) = delete;
    BugsSource &operator=(const BugsSource &) = delete;

    [[nodiscard]] QString providerId() const override;

    [[nodiscard]] QCoro::Task<> play(
        ContentItem item, QueuePlayMode mode, bool shuffle = false) override;
    // Progress is told only while a playlist of the maker's cloud loads.
    [[nodiscard]] QCoro::Task<> playWithProgress(
        ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle = false) override;
    // The items themselves, play type 15.
    [[nodiscard]] QCoro::Task<> playAll(QList<ContentItem> items, bool shuffle,
        std::optional<ContentItem> playlist = std::nullopt) override;
    // The items from `start` (clamped into the list) on; never shuffled. On this computer
    // every mode but end plays.
    [[nodiscard]] QCoro::Task<> playFrom(QList<ContentItem> items, int start, QueueFromMode mode,
        std::optional<ContentItem> playlist) override;
    // Never shuffled. On this computer only replace and directAdd play.
    [[nodiscard]] QCoro::Task<> enqueueItems(
        QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist) override;

    // Related sections. An album page: the artist's albums, their compilations, related
    // videos and the about text; an artist page (none without a Bugs id): top tracks,
    // albums, compilations and the about text. Every slot that fails is no section.
    [[nodiscard]] ContentModuleSlots albumModuleSlots(const ContentItem &album);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> albumModules(ContentItem album) override;
    [[nodiscard]] QCoro::Task<> watchAlbumModules(
        ContentItem album, ContentModulesListener listener) override;
    [[nodiscard]] ContentModuleSlots artistModuleSlots(const ContentItem &artist);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> artistModules(ContentItem artist) override;
    [[nodiscard]] QCoro::Task<> watchArtistModules(
        ContentItem artist, ContentModulesListener listener) override;
    // Bugs' picture of the artist, else the item's own.
    [[nodiscard]] QCoro::Task<std::optional<QString>> artistImage(ContentItem artist) override;

    // The now-playing panel's Bugs queries. Signed out, for ids of 0 or less, and on any
    // failure: the empty answer.
    using PlayingAlbumInfo = BugsPlayingAlbumInfo;
    [[nodiscard]] QCoro::Task<PlayingAlbumInfo> playingRelatedAlbumInfo(qint64 albumId) override;
    [[nodiscard]] QCoro::Task<QList<ContentItem>> playingRelatedArtistAlbums(
        qint64 artistId) override;
    // Tracks related to the track, else (none, or no track id) to the genre.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> playingRelatedTracks(
        std::optional<qint64> genreId, QString trackId) override;

    // Search of one kind (track, album, artist, editor playlist, video; any other kind: the
    // empty page without a request); default limit 20. Never fails: signed out and on any
    // failure, the empty page.
    [[nodiscard]] QCoro::Task<ContentPage> search(QString query, ContentItemKind kind,
        std::optional<int> limit = std::nullopt, int offset = 0) override;
    // Albums found for `query` whose title holds `title` (any letter case; all for a blank
    // title). Never fails.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> searchAlbumsByTitle(QString query, QString title);
    [[nodiscard]] static QList<ContentItem> filteredByTitle(
        const QList<ContentItem> &items, const QString &title);

    // Likes: albums, artists and tracks with a Bugs id, and editor playlists.
    [[nodiscard]] bool favoriteSupportedFor(const ContentItem &item) const override;
    // Signed out: AppError("bugs_login_required"). Nothing for an item without a like kind or
    // a Bugs id; Bugs' failures reach the caller.
    [[nodiscard]] QCoro::Task<> setFavorite(ContentItem item, bool favorite) override;
    // Deletes a member playlist. AppError "bugs_login_required", "bugs_device_id_missing" or
    // "bugs_playlist_id_missing" (also for cloud playlists), checked in that order.
    [[nodiscard]] QCoro::Task<> deletePlaylist(ContentItem item);
    // The item of a shared Bugs link of `kind`; none when it resolves to nothing. Never fails.
    [[nodiscard]] QCoro::Task<std::optional<ContentItem>> shareItem(
        ContentItemKind kind, QString id);
    // The shared editor playlist marked as such for the screens that read it.
    [[nodiscard]] static ContentItem asMusicPdShare(ContentItem item, const QString &id);
    [[nodiscard]] QCoro::Task<std::optional<QString>> shareLink(ContentItem item) override;

    // Feeds. The sections of one tab, in a fixed order, empty ones left out; signed out, none
    // and nothing is asked. A failing request fails the home and explore tabs; on the my tab
    // it only empties its own section.
    [[nodiscard]] QCoro::Task<QList<ContentModule>> feed(BugsFeedKind kind) override;
    // The my tab's collection rows only (no listening history), each present even when empty.
    [[nodiscard]] QCoro::Task<QList<ContentModule>> myCollectionModules() override;
    // The maker's cloud rows under a tab (the home tab only); never fails.
    [[nodiscard]] QCoro::Task<QList<ContentModule>> orviaSections(BugsFeedKind kind) override;
    [[nodiscard]] QCoro::Task<QList<ContentModule>> recentOrviaSections() override;
    // The cloud rows' owner for Bugs; null when the root gave no cloud services.
    [[nodiscard]] OrviaLinkedSections *orvia();

    // The maker's cloud recent lists shown on Bugs screens.
    [[nodiscard]] static bool isDeletableRecentPath(const QString &path);
    [[nodiscard]] QCoro::Task<bool> deleteRecent(ContentViewAll link, QStringList ids) override;
    [[nodiscard]] QCoro::Task<bool> deleteAllRecent(ContentViewAll link) override;
    [[nodiscard]] QCoro::Task<QList<ContentItem>> recentByMonth(QString month) override;

    // View-all lists. A path is one of:
    //   "bugs|latest|<album, track or mv>"   the latest releases
    //   "bugs|chart|<album, track or mv>"    the daily chart (tracks: the real-time chart)
    //   "bugs|musicpd|<RECENT or POPULAR>"   editor playlists
    //   "bugs|myalbum"                       the member's playlists, marked "_bugsMyAlbum"
    //   "bugs|like|<track, album, artist or musicpd/album>"   the member's likes
    //   "bugs|listened|<recent or most>"     the member's listening
    //   "bugs|themes", "bugs|theme|<code>"   the themes, a theme's tags (whole lists)
    //   "bugs|tag|<tag id>"                  editor playlists of a tag
    //   "bugs|artist|<id>|track", "bugs|artist|<id>|album[|RELEASE or JOINCOMPIL]"
    // and the cloud's own "orvia|…" rows. Any other path gives an empty page without total.
    // Bugs' failures reach the caller; a limit below 1 is refused before any Bugs request.
    [[nodiscard]] QCoro::Task<ContentPage> viewAllPage(
        ContentViewAll link, int limit, int offset) override;
    // The items of viewAllPage; default limit 50.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> viewAll(
        ContentViewAll link, std::optional<int> limit = std::nullopt, int offset = 0) override;
    // The items marked as the member's own playlists ("_bugsMyAlbum" true).
    [[nodiscard]] static QList<ContentItem> markedMyAlbums(QList<ContentItem> items);

    // Detail lists. Albums, editor playlists and artists (their 100 most popular tracks)
    // arrive whole on the first page, with their length as the total; later pages are empty.
    // A member playlist is read page by page, a cloud playlist from the cloud, and a feed
    // card of one track (raw "dataType" "TRACK" or "EXTERNAL_TRACK") as that one track.
    // Never throws: a failure is an empty page (total 0 for a feed card).
    [[nodiscard]] QCoro::Task<ContentPage> detailItemsPage(
        ContentItem item, std::optional<int> limit = std::nullopt, int offset = 0) override;
    // The album or playlist as Bugs now describes it, keeping the caller's id, its image when
    // Bugs gives none, and its member-playlist mark; the item unchanged on any failure.
    [[nodiscard]] QCoro::Task<ContentItem> albumDetail(ContentItem album) override;
    // The summed length of a member playlist's tracks; 0 for other playlists and failures.
    [[nodiscard]] QCoro::Task<int> myAlbumTotalDurationSeconds(ContentItem item) override;

    // The lyrics of a Bugs track: its timed lines, else its plain lines at 0; none when
    // signed out, when it has none, or on any failure. Never throws.
    [[nodiscard]] QCoro::Task<QList<BugsLyricLine>> lyrics(ContentItem item);
    // The lines of a Bugs lyrics answer ("time", else "normal"), times in seconds.
    [[nodiscard]] static QList<BugsLyricLine> lyricLinesOf(const Json &answer);
    // Times Bugs gave in milliseconds as seconds: when the median positive gap between
    // consecutive lines is 50 or more, every time is divided by 1000.
    [[nodiscard]] static QList<BugsLyricLine> normalizedLyricTimes(QList<BugsLyricLine> lines);

    // The values every Bugs request carries.
    [[nodiscard]] QString token() const;
    [[nodiscard]] QString deviceId() const;
    [[nodiscard]] static QString deviceIdFor(const std::optional<QString> &deviceToken);

    // How playlists are told apart.
    // An editor playlist: "realType" "MUSIC_PD" (also in "data"), an "es_album_id" or a
    // "musicpd" key.
    [[nodiscard]] static bool isMusicPdPlaylist(const ContentItem &item);
    // A playlist the maker's cloud keeps rather than one of Bugs.
    [[nodiscard]] static bool isOrviaPlaylist(const ContentItem &item);
    // The id of a member playlist; empty for a cloud playlist.
    [[nodiscard]] static QString myAlbumId(const ContentItem &item);

    // The queue entry of a track item: the Bugs map it carries (its "data", else "item", else
    // the raw record) without "source", titled with the item's title when it has one.
    [[nodiscard]] static Json deviceTrack(const ContentItem &item);

    // Every track of a member playlist, page after page, until Bugs marks the last page, sends
    // an empty one, names a next page that is not after the current one, or MyAlbumPageCap.
    [[nodiscard]] QCoro::Task<QList<Json>> myAlbumTracksAll(QString playlistId);

private:
    struct Parts;

    std::unique_ptr<Parts> m_parts;
};

} // namespace orvia
