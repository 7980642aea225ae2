#pragma once

#include "core/busy_controller.h"
#include "core/event_controller.h"
#include "fake_clock.h"
#include "interceptors/player_interceptor.h"
#include "orvia_one/features/now_playing/bloc/pc_mini_player_controller.h"
#include "orvia_one/features/now_playing/bloc/pc_mini_player_volume.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "repositories/process_streamer_rig.h"
#include "ui_kit/toast_bloc.h"

#include <memory>

namespace orvia::test {

// The mini player's controllers over the app's real PlayerBloc, its player use case and the
// fake streamer (on a loopback address of its own, answering from its own play state), a real
// router and toast holder; the fake clock drives every timer, the sockets are real.
struct MiniPlayerRig
{
    explicit MiniPlayerRig(const QString &location = QStringLiteral("/home"))
        : connection(streamer.connection())
        , player({.http = OrviaHttpDio::instance(),
              .busy = busy,
              .connection = [this] { return connection; }})
        , bloc({.player = player,
              .busy = busy,
              .events = events,
              .connection = [this] { return connection; },
              .isDeviceUnreachable = [] { return false; },
              .isDeviceSwitchQuiet = [] { return false; },
              .clock = clock})
        , router(createAppRouter(location, {}, clock))
        , toasts(clock)
        , mini({.player = bloc,
              .clock = clock,
              .router = router.get(),
              .toasts = &toasts,
              .connection = [this] { return connection; }})
        , volume(std::make_unique<PcMiniPlayerVolumeController>(
              PcMiniPlayerVolumeController::Inputs{.player = bloc,
                  .clock = clock,
                  .toasts = &toasts,
                  .events = &events,
                  .volumeSource = &player}))
    {
        FakeStreamerState &s = streamer.fake.state();
        s.titleName = QStringLiteral("Blue in Green");
        s.artistName = QStringLiteral("Miles Davis");
        s.albumName = QStringLiteral("Kind of Blue");
        s.isPlaying = true;
        s.curPositionMs = 61'000;
        s.durationMs = 337'000;
    }

    ~MiniPlayerRig() { bloc.close(); }

    [[nodiscard]] FakeStreamerState &fake() { return streamer.fake.state(); }

    // Waits in real time until no poll awaits its answer, then lets the answer be shown.
    [[nodiscard]] bool settled()
    {
        const bool done = waitUntil(
            [this] { return bloc.pollCondition() != PlayerBloc::PollCondition::Polling; });
        clock.settle();
        return done;
    }
    [[nodiscard]] bool start()
    {
        bloc.add(PlayerStartEvent{});
        return settled();
    }
    // Moves the fake clock and lets the poll it started, if any, be answered.
    [[nodiscard]] bool advance(qint64 ms)
    {
        clock.advance(ms);
        return settled();
    }
    // Waits in real time for `count` requests to `path`, then for the poll that follows.
    [[nodiscard]] bool waitForRequests(const QString &path, int count)
    {
        const bool arrived
            = waitUntil([&] { return streamer.fake.requestsTo(path).size() >= qsizetype(count); });
        return arrived && settled();
    }
    // The streamer's volume as its answers would report it.
    void showVolume(int value)
    {
        bloc.add(PlayerExternalVolumeEvent{.value = value});
        clock.settle();
    }
    // The volumes the streamer was told to set, in order.
    [[nodiscard]] QList<int> volumeSets() const
    {
        QList<int> values;
        for (const FakeStreamerRequest &request : streamer.fake.requestsTo(QStringLiteral("/volume"))) {
            const Json body = request.json().value_or(Json());
            if (body.value("volumeType", std::string()) == "volume_set")
                values.append(body.value("volumeValue", -1));
        }
        return values;
    }
    [[nodiscard]] QStringList commands() const
    {
        return streamer.bodiesTo(QStringLiteral("/current_play_state"));
    }

    FakeClock clock;
    ProcessStreamerRig streamer;
    BusyController busy{clock};
    EventController events;
    DeviceConnection connection;
    PlayerInterceptor player;
    PlayerBloc bloc;
    std::unique_ptr<PlayerAwareGoRouter> router;
    ToastBloc toasts;
    PcMiniPlayerController mini;
    std::unique_ptr<PcMiniPlayerVolumeController> volume;
};

} // namespace orvia::test
