#pragma once

#include "core/bloc.h"
#include "core/device_connection.h"
#include "core/event_controller.h"
#include "data/stores/music_home_cache.h"
#include "orvia_one/features/music/bloc/music_home_state.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvia {

class Clock;
class HomeFeedCacheStore;
class MusicLibrary;
struct DeviceChangedEvent;
template<typename Entry>
class MusicHomeCacheGuard;
template<typename Entry>
class MusicHomeCacheStore;

// The music home's counts, recently added albums and recommended artists of the connected
// streamer. A page opening shows the streamer's cached snapshot at once, then the fresh data,
// which goes back into the cache. A switch to another streamer empties the page (and the
// whole cache) until its data arrives; a switch to the same streamer keeps both.
//
// Fetches are restartable; every load moves a generation on, so an answer that a newer load, a
// switch or a change of streamer overtook is dropped. Every reply completes once: true after a
// load that ran to its end (also when its answer was dropped), the failure when a read failed,
// the empty result when a failure was overtaken. A failed read keeps what is shown (and its
// cache); only a page that showed nothing turns to zero counts and empty lists.
//
// While no streamer is connected the library answers with its demo counts and lists; those are
// never cached, and an answer read from one source (demo or a streamer) is dropped when the
// source changed meanwhile, so demo data never mixes with a streamer's.
//
// Reloads by itself on DeviceChangedEvent for a streamer whose data is not shown (a repeat for
// the same streamer within 4 s is ignored), and prepares for a switch on
// DeviceSwitchStartedEvent.
class MusicHomeBloc : public ORVIA_BLOC(MusicHomeState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the composition root")

    Q_PROPERTY(bool loaded READ isLoaded NOTIFY stateChanged)

public:
    using DeviceGetter = std::function<DeviceConnection()>;

    // Each must outlive the state holder.
    struct Inputs
    {
        MusicLibrary *library = nullptr;
        // The connected streamer; an empty connection when there is none.
        DeviceGetter device = {};
        HomeFeedCacheStore *cacheStore = nullptr;
        EventController *events = nullptr;
        Clock *clock = nullptr;
    };

    static constexpr std::chrono::milliseconds DeviceChangeDebounce{4'000};

    explicit MusicHomeBloc(Inputs inputs, QObject *parent = nullptr);
    ~MusicHomeBloc() override;

    [[nodiscard]] bool isLoaded() const { return state().isLoaded(); }

    // The page's first load (cached snapshot first), without a reply.
    Q_INVOKABLE void blocToFirstLoad();
    // A refresh with every flag off; what is shown stays until the answer.
    [[nodiscard]] QCoro::Task<ResultValue<>> blocToFetch();
    [[nodiscard]] QCoro::Task<ResultValue<>> blocToRefreshRecent();
    // A change of the streamer's control address seen by the page.
    void blocToDeviceChanged(bool sameDevice);

    void close() override;

private:
    Q_DISABLE_COPY_MOVE(MusicHomeBloc)

    // The streamer an answer was read from: demo or a streamer, and which one.
    struct Source
    {
        bool connected = false;
        QString deviceId;
        friend bool operator==(const Source &, const Source &) = default;
    };

    QCoro::Task<> onFetch(MusicHomeFetchEvent event, Emitter emitter);
    QCoro::Task<> onRecentRefresh(MusicHomeRecentRefreshEvent event, Emitter emitter);
    QCoro::Task<> onPrepareSwitch(MusicHomePrepareSwitchEvent event, Emitter emitter);
    QCoro::Task<> fetch(MusicHomeFetchEvent event, Emitter emitter);
    void deviceChanged(const DeviceChangedEvent &event);

    [[nodiscard]] Source currentSource() const;
    [[nodiscard]] MusicHomeCacheGuard<MusicHomeCacheEntry> &guard();
    void persist(const MusicHomeState &shown);

    Inputs m_inputs;
    std::unique_ptr<MusicHomeCacheStore<MusicHomeCacheEntry>> m_snapshots;
    std::unique_ptr<MusicHomeCacheGuard<MusicHomeCacheEntry>> m_guard;
    int m_generation = 0;
    std::optional<QString> m_loadedDeviceId;
    // What is shown came from the demo library.
    bool m_showsDemo = false;
    std::optional<std::chrono::milliseconds> m_lastTriggerAt;
    QString m_lastTriggerDeviceId;
    std::vector<EventSubscription> m_subscriptions;
};

} // namespace orvia
