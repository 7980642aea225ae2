#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/result_value.h"
#include "models/content_module.h"
#include "models/queue_play_mode.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/features/service_feed/bloc/my_collection_patches.h"
#include "orvia_one/features/service_feed/bloc/service_feed_port.h"
#include "orvia_one/features/service_feed/bloc/service_feed_profile.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace orvia {

class ServiceFeedTabCache;

// The rows of one feed tab of a streaming service. Loaded rows may be empty: a tab whose first
// load failed shows "load_failed", one that loaded nothing "list_empty".
struct ServiceFeedState
{
    enum class Phase { Initial, Loading, Loaded };

    Phase phase = Phase::Initial;
    QList<ContentModule> modules = {};
    // A genre-filtered load runs over the rows shown (Qobuz).
    bool refreshing = false;
    // The rows are empty because the load failed, not because the service had none.
    bool failed = false;

    [[nodiscard]] bool isLoaded() const { return phase == Phase::Loaded; }
    [[nodiscard]] static ServiceFeedState loaded(
        QList<ContentModule> modules, bool refreshing = false)
    {
        return {Phase::Loaded, std::move(modules), refreshing, false};
    }

    friend bool operator==(const ServiceFeedState &, const ServiceFeedState &) = default;
};

using ServiceFeedReply = Completer<ResultValue<>>;

// Loads the tab: `waitForAuth` after a streamer change, `silent` for a load that replaces the
// rows in one step; `genreIds` (Qobuz, joined with ",") bypasses the prefetcher.
struct ServiceFeedFetchEvent
{
    std::optional<ServiceFeedReply> completer = {};
    bool waitForAuth = false;
    bool silent = false;
    QString genreIds = {};
};

// Plays an item on the streamer; a failure is answered with its error.
struct ServiceFeedPlayEvent
{
    ContentItem item = {};
    std::optional<ServiceFeedReply> completer = {};
    QueuePlayMode mode = QueuePlayMode::replace;
};

// One feed tab of a streaming service: the prefetched rows first, then the cached rows, then
// freshly loaded rows with the maker's cloud rows on the home tab; missing artist pictures are
// filled in afterwards and the result is written back to the cache. It follows streamer
// changes itself. Made by the tab's view and closed with it.
//
// A newer fetch ends the running one, and every load carries a generation that its later
// steps compare before they publish. Other events run as they come.
class ServiceFeedBloc : public ORVIA_BLOC(ServiceFeedState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its feed view")

    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY stateChanged)
    Q_PROPERTY(bool refreshing READ isRefreshing NOTIFY stateChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY stateChanged)
    // A loaded tab without rows whose load failed: the failure's words and a Retry.
    Q_PROPERTY(bool failed READ hasFailed NOTIFY stateChanged)

public:
    ServiceFeedBloc(ServiceFeedProfile profile, ServiceFeedPort port, QObject *parent = nullptr);
    ~ServiceFeedBloc() override;

    void close() override;

    [[nodiscard]] const ServiceFeedProfile &profile() const { return m_profile; }
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] bool isLoaded() const { return state().isLoaded(); }
    [[nodiscard]] bool isRefreshing() const { return state().refreshing; }
    // "list_empty" or "load_failed" for a loaded tab without rows; empty otherwise.
    [[nodiscard]] QString emptyText() const;
    [[nodiscard]] bool hasFailed() const;

    // Loaded, or a usable cached feed for the tab.
    [[nodiscard]] QCoro::Task<bool> hasUsableCache();
    // Fresh cloud rows (home: merged by title) or collection rows (my: replaced by title).
    void patchOrviaModules(QList<ContentModule> modules);
    // The home tab's cloud rows loaded again.
    void refreshOrviaSections();
    // A favourite changed elsewhere in the app (my tab of Tidal and Bugs, synced only).
    void applyLocalFavorite(const ContentFavoriteChangedEvent &event);
    // One of the member's own Tidal playlists was edited (Tidal my tab).
    void applyEditedMyPlaylist(const PlaylistEditedEvent &event);
    // The service was signed out: what the running loads bring belongs to the account that
    // left, so none of it shows (the rows shown stay until the next load).
    void dropRunningLoads();

    // The request operations of the views: the reply of a fetch (not waiting for sign-in) and
    // of a play.
    [[nodiscard]] QCoro::Task<ResultValue<>> blocToFetch(
        bool silent = false, QString genreIds = {});
    [[nodiscard]] QCoro::Task<ResultValue<>> blocToPlay(ContentItem item, QueuePlayMode mode);

    // The cache key of the tab now (Qobuz: with the saved genre selection).
    [[nodiscard]] QString cacheKey() const;

private:
    Q_DISABLE_COPY_MOVE(ServiceFeedBloc)

    struct OrviaLoadEvent
    {
    };
    struct PatchModulesEvent
    {
        QList<ContentModule> modules;
        bool replace = false;
    };
    struct FillArtistImagesEvent
    {
        quint64 generation = 0;
        QList<ContentModule> modules;
    };
    struct LocalFavoriteEvent
    {
        ContentFavoriteChangedEvent change;
    };
    struct EditedPlaylistEvent
    {
        PlaylistEditedEvent edit;
    };

    // The first state, from memory without a wait: the prefetched rows, unless a saved genre
    // selection asks for other rows than the prefetcher's.
    [[nodiscard]] static ServiceFeedState hydrated(
        const ServiceFeedProfile &profile, const ServiceFeedPort &port);
    void persist(QList<ContentModule> modules);

    QCoro::Task<> onFetch(ServiceFeedFetchEvent event, Emitter emitter);
    QCoro::Task<> fetchThroughPrefetcher(ServiceFeedFetchEvent event, Emitter emitter);
    // A prefetch that failed; the rows shown with the member's cloud rows after them (a reload
    // over a shown feed).
    void prefetchFailed(
        bool superseded, const std::optional<ServiceFeedReply> &completer, const Emitter &emitter);
    QCoro::Task<> showWithCloudRows(QList<ContentModule> list,
        std::optional<ServiceFeedReply> completer, Emitter emitter, quint64 generation);
    QCoro::Task<> fetchGenres(ServiceFeedFetchEvent event, Emitter emitter);
    QCoro::Task<> fetchSimplified(QList<ContentModule> list,
        std::optional<ServiceFeedReply> completer, Emitter emitter, quint64 generation);
    QCoro::Task<> onOrviaLoad(OrviaLoadEvent event, Emitter emitter);
    void onPatchModules(PatchModulesEvent event, Emitter emitter);
    QCoro::Task<> onFillArtistImages(FillArtistImagesEvent event, Emitter emitter);
    void onLocalFavorite(LocalFavoriteEvent event, Emitter emitter);
    void onEditedPlaylist(EditedPlaylistEvent event, Emitter emitter);
    QCoro::Task<> onPlay(ServiceFeedPlayEvent event, Emitter emitter);
    QCoro::Task<> onDeviceChanged(DeviceChangedEvent event);
    QCoro::Task<> scheduleEmptyRecheck();

    void queueFillArtistImages(QList<ContentModule> modules, quint64 generation);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> cloudRows();
    [[nodiscard]] bool waitsForSync(const ServiceFeedFetchEvent &event) const;

    ServiceFeedProfile m_profile;
    ServiceFeedPort m_port;
    std::unique_ptr<ServiceFeedTabCache> m_tabCache;
    DeviceRefreshSubscription m_deviceChangedSub;
    quint64 m_fetchGeneration = 0;
    int m_orviaSectionCount = 0;
    QString m_appliedGenreIds;
    bool m_emptyRecheckUsed = false;
    FavoriteRows m_favoriteRows;
    PendingFavorites m_pending;
};

} // namespace orvia
