#pragma once

#include "core/app_event.h"
#include "core/completer.h"
#include "core/json.h"
#include "models/content_item.h"
#include "models/orvia_user.h"

#include <QSet>
#include <QString>

#include <optional>

// Every event that travels over the app's EventController. Each is a plain value: its fields,
// then `AppEvent appEvent` last, which makes two separately published events differ however
// alike they are (the bus never merges events). Publish with designated initializers:
//
//     events->publish(DeviceChangedEvent{.sameDevice = true, .resync = true});
//
// OrviaUserAuthChangedEvent lives beside the account record in models/orvia_user.h and is
// included here so this header names every event.

namespace orvia {

// ---- App lifecycle ----

// The app came back to the foreground, or network connectivity returned after it was lost.
struct AppResumedEvent
{
    AppEvent appEvent = {};
    friend bool operator==(const AppResumedEvent &, const AppResumedEvent &) = default;
};

// The window was minimised (losing focus alone is not a pause on a desktop).
struct AppPausedEvent
{
    AppEvent appEvent = {};
    friend bool operator==(const AppPausedEvent &, const AppPausedEvent &) = default;
};

struct AppHiddenEvent
{
    AppEvent appEvent = {};
    friend bool operator==(const AppHiddenEvent &, const AppHiddenEvent &) = default;
};

// ---- Device session ----

// Once per device switch, before the new streamer is probed.
struct DeviceSwitchStartedEvent
{
    bool sameDevice = false; // the streamer being connected has the previous one's device id
    AppEvent appEvent = {};
    friend bool operator==(const DeviceSwitchStartedEvent &, const DeviceSwitchStartedEvent &)
        = default;
};

struct DeviceChangedEvent
{
    bool sameDevice = false;
    bool switched = false; // the connection was set up anew by a device switch
    bool resync = false; // the same connection was re-read (health monitor, account sync)
    AppEvent appEvent = {};
    friend bool operator==(const DeviceChangedEvent &, const DeviceChangedEvent &) = default;
};

// The saved streamer was found again, possibly at another address.
struct DeviceReconnectedEvent
{
    QString label = {}; // the streamer's name, or its address when it has none
    bool confirmedOnline = false; // known to be awake and answering
    std::optional<QString> address = {}; // the address now in use
    AppEvent appEvent = {};
    friend bool operator==(const DeviceReconnectedEvent &, const DeviceReconnectedEvent &)
        = default;
};

// The connected streamer, known over verified HTTPS, now presents a certificate that does not
// verify (published once per address and run).
struct DeviceCertificateRejectedEvent
{
    QString address = {};
    AppEvent appEvent = {};
    friend bool operator==(
        const DeviceCertificateRejectedEvent &, const DeviceCertificateRejectedEvent &)
        = default;
};

// The streamer's queue file could not be read; the last copy of the queue stays on screen.
// Published once until a read succeeds again.
struct QueueFileUnreadableEvent
{
    AppEvent appEvent = {};
    friend bool operator==(const QueueFileUnreadableEvent &, const QueueFileUnreadableEvent &)
        = default;
};

struct DeviceOnlineRestoredEvent
{
    bool overlayShown = false; // the device error page had been shown during the outage
    AppEvent appEvent = {};
    friend bool operator==(const DeviceOnlineRestoredEvent &, const DeviceOnlineRestoredEvent &)
        = default;
};

struct DevicePollingPauseEvent
{
    AppEvent appEvent = {};
    friend bool operator==(const DevicePollingPauseEvent &, const DevicePollingPauseEvent &)
        = default;
};

struct DevicePollingResumeEvent
{
    AppEvent appEvent = {};
    friend bool operator==(const DevicePollingResumeEvent &, const DevicePollingResumeEvent &)
        = default;
};

// Asks the start-up account sync to re-read the streamer's logins.
struct HomeAccountSyncRequestedEvent
{
    bool forceDeviceChanged = false;
    bool sameDevice = false;
    // Completed when the requested sync has ended; the listener completes it on every path.
    std::optional<Completer<>> completer = {};
    // The device menu the streamer returned when the app announced itself: its JSON list of
    // menu items as it came. Absent when none was fetched.
    std::optional<Json> prefetchedMenu = {};
    AppEvent appEvent = {};
    friend bool operator==(
        const HomeAccountSyncRequestedEvent &, const HomeAccountSyncRequestedEvent &)
        = default;
};

// The streamer no longer holds a service session that was signed in on this app.
struct ServiceSessionExpiredEvent
{
    QString service = {}; // "TIDAL", "QOBUZ", "BUGS", "KUGOU", "APPLE_MUSIC" or "ORVIA"
    std::optional<QString> controlApiBase = {}; // of the streamer in use when it was seen
    AppEvent appEvent = {};
    friend bool operator==(const ServiceSessionExpiredEvent &, const ServiceSessionExpiredEvent &)
        = default;
};

// ---- Device notifications ----

// Every push notification the coordinator accepted, after its own action for the type.
struct DeviceNotiEvent
{
    QString messageType = {}; // trimmed
    Json body = Json::object(); // the whole JSON body
    AppEvent appEvent = {};
    friend bool operator==(const DeviceNotiEvent &, const DeviceNotiEvent &) = default;
};

struct AlbumArtReplacedEvent
{
    QString oldArt = {};
    QString newArt = {};
    // "/v1/albumarts/" + the art's file fragment, or empty when the reference has none.
    QString oldArtPath = {};
    QString newArtPath = {};
    AppEvent appEvent = {};
    friend bool operator==(const AlbumArtReplacedEvent &, const AlbumArtReplacedEvent &) = default;
};

struct MediaTabRefreshRequestedEvent
{
    bool force = false; // also refresh tabs that are not visible
    AppEvent appEvent = {};
    friend bool operator==(
        const MediaTabRefreshRequestedEvent &, const MediaTabRefreshRequestedEvent &)
        = default;
};

struct FavoriteFolderChangedEvent
{
    AppEvent appEvent = {};
    friend bool operator==(const FavoriteFolderChangedEvent &, const FavoriteFolderChangedEvent &)
        = default;
};

struct RecentModulesFetchedEvent
{
    AppEvent appEvent = {};
    friend bool operator==(const RecentModulesFetchedEvent &, const RecentModulesFetchedEvent &)
        = default;
};

// ---- Desktop shell and settings ----

struct BottomTabChangedEvent
{
    int index = 0; // the shell branch index now selected
    AppEvent appEvent = {};
    friend bool operator==(const BottomTabChangedEvent &, const BottomTabChangedEvent &) = default;
};

struct BottomTabOrderResetEvent
{
    AppEvent appEvent = {};
    friend bool operator==(const BottomTabOrderResetEvent &, const BottomTabOrderResetEvent &)
        = default;
};

struct BottomTabServicesChangedEvent
{
    AppEvent appEvent = {};
    friend bool operator==(
        const BottomTabServicesChangedEvent &, const BottomTabServicesChangedEvent &)
        = default;
};

struct AppMinimizedChangedEvent
{
    AppEvent appEvent = {};
    friend bool operator==(const AppMinimizedChangedEvent &, const AppMinimizedChangedEvent &)
        = default;
};

struct MusicCoverSizeChangedEvent
{
    AppEvent appEvent = {};
    friend bool operator==(const MusicCoverSizeChangedEvent &, const MusicCoverSizeChangedEvent &)
        = default;
};

struct FooterShowVolumeEvent
{
    AppEvent appEvent = {};
    friend bool operator==(const FooterShowVolumeEvent &, const FooterShowVolumeEvent &) = default;
};

// ---- Content changes ----

struct ContentFavoriteChangedEvent
{
    QString mediaType = {}; // the service's rating media type
    QString itemId = {};
    int star = 0; // the new rating; 0 when removed
    ContentItemKind kind = ContentItemKind::unknown;
    ContentItem item = {};
    bool platformSynced = true; // the service's own favourite was updated too
    AppEvent appEvent = {};
    friend bool operator==(const ContentFavoriteChangedEvent &, const ContentFavoriteChangedEvent &)
        = default;
};

struct ZiruzIruzFavoriteChangedEvent
{
    AppEvent appEvent = {};
    friend bool operator==(
        const ZiruzIruzFavoriteChangedEvent &, const ZiruzIruzFavoriteChangedEvent &)
        = default;
};

struct ZiruzIruzSubscribeChangedEvent
{
    AppEvent appEvent = {};
    friend bool operator==(
        const ZiruzIruzSubscribeChangedEvent &, const ZiruzIruzSubscribeChangedEvent &)
        = default;
};

struct PlaylistEditedEvent
{
    QString playlistId = {};
    std::optional<ContentItem> item = {}; // the playlist as edited
    AppEvent appEvent = {};
    friend bool operator==(const PlaylistEditedEvent &, const PlaylistEditedEvent &) = default;
};

struct PlaylistLikeChangedEvent
{
    QString playlistId = {};
    bool thumbup = false;
    int likeCount = 0;
    AppEvent appEvent = {};
    friend bool operator==(const PlaylistLikeChangedEvent &, const PlaylistLikeChangedEvent &)
        = default;
};

struct HomeMyPlaylistRefreshRequestedEvent
{
    AppEvent appEvent = {};
    friend bool operator==(
        const HomeMyPlaylistRefreshRequestedEvent &, const HomeMyPlaylistRefreshRequestedEvent &)
        = default;
};

struct OrviaHomeRefreshRequestedEvent
{
    // Completed by the listener when its reload ends.
    std::optional<Completer<>> completer = {};
    AppEvent appEvent = {};
    friend bool operator==(
        const OrviaHomeRefreshRequestedEvent &, const OrviaHomeRefreshRequestedEvent &)
        = default;
};

struct RadioFavoriteEvent
{
    Json channel = Json::object(); // the radio channel record whose favourite flag changed
    AppEvent appEvent = {};
    friend bool operator==(const RadioFavoriteEvent &, const RadioFavoriteEvent &) = default;
};

struct GenreFilterSelectionChangedEvent
{
    QString cacheKey = {};
    QSet<QString> selectedIds = {};
    AppEvent appEvent = {};
    friend bool operator==(
        const GenreFilterSelectionChangedEvent &, const GenreFilterSelectionChangedEvent &)
        = default;
};

struct LibraryFoldersChangedEvent
{
    AppEvent appEvent = {};
    friend bool operator==(const LibraryFoldersChangedEvent &, const LibraryFoldersChangedEvent &)
        = default;
};

struct NetworkShareListChangedEvent
{
    AppEvent appEvent = {};
    friend bool operator==(
        const NetworkShareListChangedEvent &, const NetworkShareListChangedEvent &)
        = default;
};

struct FeedPostChangedEvent
{
    AppEvent appEvent = {};
    friend bool operator==(const FeedPostChangedEvent &, const FeedPostChangedEvent &) = default;
};

struct FeedLikeChangedEvent
{
    int feedId = 0;
    bool liked = false;
    int likeCount = 0;
    AppEvent appEvent = {};
    friend bool operator==(const FeedLikeChangedEvent &, const FeedLikeChangedEvent &) = default;
};

struct FriendListChangedEvent
{
    AppEvent appEvent = {};
    friend bool operator==(const FriendListChangedEvent &, const FriendListChangedEvent &)
        = default;
};

} // namespace orvia
