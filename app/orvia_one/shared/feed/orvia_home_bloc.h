#pragma once

#include "core/bloc.h"
#include "core/clock.h"
#include "core/completer.h"
#include "core/error_value.h"
#include "core/event_controller.h"
#include "core/result_value.h"
#include "models/content_module.h"
#include "orvia_one/shared/feed/orvia_home_feed_support.h"
#include "ui_kit/feed_cache_guard.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace orvia {

class FeedCache;
struct DeviceChangedEvent;
struct PlaylistEditedEvent;
struct PlaylistLikeChangedEvent;

enum class OrviaHomeStatus { initial, loading, loaded, error };

struct OrviaHomeState
{
    OrviaHomeStatus status = OrviaHomeStatus::initial;
    QList<ContentModule> modules = {};
    // True only for a state read from the cache.
    bool fromCache = false;
    // 0 for a state read from the cache and for the empty feed of a signed-out music home;
    // every later loaded state carries the revision of the state it was made from plus 1.
    int revision = 0;
    // The failure of the error state.
    std::optional<ErrorValue> error = {};

    friend bool operator==(const OrviaHomeState &, const OrviaHomeState &) = default;
};

// Loads the feed. The reply (may be absent) is answered once the load ended: data true on
// success, no data on a failure.
struct OrviaHomeFetchEvent
{
    std::optional<Completer<ResultValue<>>> completer = {};
    // Loads although a fresh feed of the same media types is shown.
    bool forceRefresh = false;
    // Comma-joined media-type keys ("MUSIC", "TIDAL,QOBUZ"); empty: all.
    QString mediaTypes = {};
    // A reload after another streamer runs without the busy indicator.
    bool background = false;
    // Another streamer: the feed and its cache are cleared first and nothing is merged.
    bool deviceChanged = false;
};

// Laid over the shown sections: `replace` replaces them by title (replaceModulesByTitle),
// else they are merged (mergeContentModules). Without a shown feed it is a forced fetch of
// `mediaTypes` (the holder's own when empty).
struct OrviaHomePatchModulesEvent
{
    QList<ContentModule> modules = {};
    QString mediaTypes = {};
    bool replace = false;
};

// A switch to another streamer starts (nothing happens for the same streamer).
struct OrviaHomePrepareSwitchEvent
{
    bool sameDevice = false;
};

// Fresh recent sections, merged into the shown feed one event at a time.
struct OrviaHomeRecentApplyEvent
{
    QList<ContentModule> modules = {};
};

struct OrviaHomePlaylistLiked
{
    QString playlistId = {};
    bool thumbup = false;
    int likeCount = 0;
};

struct OrviaHomePlaylistEdited
{
    QString playlistId = {};
    ContentItem item = {};
};

struct OrviaHomeFillArtistImages
{
    QList<ContentModule> modules = {};
};

// The state holder of a feed of the member's cloud sections, used by the home feed, the music
// home's cloud section and the music tab's own collection.
//
// - It shows the cached copy at once: one entry per member, media types and banner resolution
//   in the cache namespace, used only for the streamer it was written for (an entry of another
//   streamer is removed when met).
// - It loads in two steps: the primary sections (recent albums, plays, tracks, artists, the
//   listening history, the member's playlists) first, the secondary ones (the banner, the
//   recommended, new and popular playlists, the related rows) started at the same time and
//   merged in once the primary ones are shown. A reload that comes back empty or fails keeps
//   what is shown; only a feed that showed nothing shows the error.
// - Fetches restart: the newest one wins, and a load generation drops every older answer, also
//   across the start of a streamer switch. The late failure of a forgotten secondary load is
//   logged and dropped.
// - A switch to another streamer empties it and its cache; a changed streamer reloads it (not
//   twice within 4 s for the same streamer, not for the streamer already loaded).
// - Recent sections, playlist likes and edits and artist pictures found later are applied in
//   place; likes and edits are not written to the cache, everything else is.
class OrviaHomeBloc : public ORVIA_BLOC(OrviaHomeState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the page that shows the feed")

    // Initial or loading.
    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY stateChanged)

public:
    static constexpr std::chrono::milliseconds DeviceRefreshRepeatGuard{4000};

    struct Inputs
    {
        // The sections it loads; may not be null. Each of the three must outlive the holder.
        OrviaHomeSectionLoads *loads = nullptr;
        // Null: nobody's id in the cache key, and every load counts as signed in.
        OrviaHomeFeedAccount *account = nullptr;
        // Null: no streamer known, DeviceSwitchQuietGate::isRaised for a switch, and a load
        // after another streamer runs bare.
        OrviaHomeFeedStreamer *streamer = nullptr;
        // The namespace's cache; null: nothing cached. Must outlive the holder unless
        // `cacheOwner` holds it, which keeps it while its reads and writes still run.
        FeedCache *cache = nullptr;
        std::shared_ptr<void> cacheOwner = {};
        // May be null only without a cache and without the device-change guard.
        Clock *clock = nullptr;
        // Null: no app events followed.
        EventController *events = nullptr;
        QString initialMediaTypes = {};
        // Signed out, the feed is loaded and empty rather than left in its skeleton.
        bool useMusicRecent = false;
    };

    explicit OrviaHomeBloc(Inputs inputs, QObject *parent = nullptr);
    ~OrviaHomeBloc() override;

    void close() override;

    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] bool isLoaded() const { return state().status == OrviaHomeStatus::loaded; }
    [[nodiscard]] const QString &mediaTypes() const { return m_mediaTypes; }

    // "PC" or "MOBILE" (the default): handed to the loaders and part of the cache key.
    [[nodiscard]] const QString &bannerResolution() const { return m_bannerResolution; }
    void setBannerResolution(QString resolution);

    // Whether a cached feed would show for `mediaTypes` now; false once a feed is loaded. The
    // read is shared with the fetch that follows.
    [[nodiscard]] QCoro::Task<bool> hasUsableCache(QString mediaTypes);

    // A fetch of `mediaTypes` with a new reply, answered once it ended.
    [[nodiscard]] QCoro::Task<ResultValue<>> fetch(QString mediaTypes, bool forceRefresh = true);
    // A forced fetch of the holder's media types, from QML.
    Q_INVOKABLE QCoro::QmlTask blocToFetch();

    // "all" when `mediaTypes` is empty, ":", the banner resolution, ":", the member id.
    [[nodiscard]] static QString cacheKey(
        const QString &mediaTypes, const QString &bannerResolution, const QString &memberId);

private:
    Q_DISABLE_COPY_MOVE(OrviaHomeBloc)

    QCoro::Task<> onFetch(OrviaHomeFetchEvent event, Emitter emitter);
    // What a fetch starts from: the state it keeps shown, if any; `stop` where it ends there.
    struct FetchStart
    {
        bool stop = false;
        std::optional<OrviaHomeState> shown = {};
    };
    QCoro::Task<FetchStart> startFetch(OrviaHomeFetchEvent event, Emitter emitter);
    // Shows the primary answer over `shown`; the sections shown, none where the feed stays.
    std::optional<QList<ContentModule>> applyPrimary(QList<ContentModule> answer,
        const std::optional<OrviaHomeState> &shown, bool replacesAll, bool twoSteps,
        const Emitter &emitter);
    void followPrimary(const QList<ContentModule> &modules);
    void applySecondary(const QList<ContentModule> &answer, const Emitter &emitter);
    QCoro::Task<> onPrepareSwitch(OrviaHomePrepareSwitchEvent event, Emitter emitter);
    QCoro::Task<> onRecentApply(OrviaHomeRecentApplyEvent event, Emitter emitter);
    void onPatch(OrviaHomePatchModulesEvent event, Emitter emitter);
    void onLiked(OrviaHomePlaylistLiked event, Emitter emitter);
    void onEdited(OrviaHomePlaylistEdited event, Emitter emitter);
    QCoro::Task<> onFillArtistImages(OrviaHomeFillArtistImages event, Emitter emitter);

    void deviceChanged(const DeviceChangedEvent &event);
    QCoro::Task<> refreshRecent();
    [[nodiscard]] HomeFeedCacheGuard<OrviaHomeState> &cacheGuard();
    void persist(QList<ContentModule> modules, const QString &mediaTypes);
    void emitPatched(
        Emitter &emitter, QList<ContentModule> modules, bool writeCache, const QString &mediaTypes);
    [[nodiscard]] QString currentDeviceId() const;
    [[nodiscard]] QString currentKey(const QString &mediaTypes) const;
    [[nodiscard]] bool switchRuns() const;

    Inputs m_inputs;
    QString m_mediaTypes;
    QString m_bannerResolution = QStringLiteral("MOBILE");
    int m_generation = 0;
    std::optional<std::pair<std::chrono::milliseconds, QString>> m_lastDeviceRefresh;
    std::optional<QString> m_loadedDeviceId;
    std::optional<QList<ContentModule>> m_pendingRecent;
    std::unique_ptr<HomeFeedCacheGuard<OrviaHomeState>> m_cacheGuard;
    std::vector<EventSubscription> m_subscriptions;
};

} // namespace orvia
