#pragma once

#include "core/event_controller.h"
#include "data/stores/home_feed_cache_store.h"
#include "data/stores/music_home_cache.h"
#include "fake_clock.h"
#include "music_library_rig.h"
#include "orvia_one/features/music/bloc/music_home_bloc.h"
#include "test_time_scale.h"

#include <QCoroTask>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

namespace orvia::test::music_home_rig {

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

// The music home's state holder over the fake streamer's library and a feed cache of the
// test's own, as the composition root builds it. The streamer side keeps real time (its
// sockets); the state holder's debounce runs on `clock`.
struct HomeRig
{
    explicit HomeRig(FakeStreamerState state = FakeStreamerState::withMultiDiscLibrary())
        : library(std::move(state))
    { }

    // The cache store runs one operation of a namespace at a time: a read queues behind every
    // snapshot still being written, so none outlives the store.
    ~HomeRig()
    {
        if (bloc)
            bloc->close();
        await(cache.read(deviceId()));
    }

    MusicHomeBloc &make()
    {
        bloc = std::make_unique<MusicHomeBloc>(MusicHomeBloc::Inputs{.library = &library.library,
            .device = [this] { return library.connection; },
            .cacheStore = &store,
            .events = &events,
            .clock = &clock});
        return *bloc;
    }

    [[nodiscard]] QString deviceId() const
    {
        return library.connection.deviceId.value_or(QString());
    }

    bool waitFor(const std::function<bool()> &condition)
    {
        return clock.followRealTime(condition, 20s);
    }

    template<typename T>
    T await(QCoro::Task<T> task)
    {
        return QCoro::waitFor(std::move(task));
    }

    // The cached snapshot of `id`, as the next page would find it.
    std::optional<MusicHomeCacheEntry> cached(const QString &id) { return await(cache.read(id)); }

    int scannerReads() const { return int(library.musicDb(u"/v1/scanner"_s, "GET").size()); }

    music_library_rig::LibraryRig library;
    QTemporaryDir dir;
    HomeFeedCacheStore store{dir.path() + u"/feed_cache"_s, nullptr};
    MusicHomeCache cache{store};
    EventController events;
    FakeClock clock;
    std::unique_ptr<MusicHomeBloc> bloc;
};

} // namespace orvia::test::music_home_rig
