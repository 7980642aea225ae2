#pragma once

#include "core/busy_controller.h"
#include "core/detach.h"
#include "core/event_controller.h"
#include "dio_services_rig.h"
#include "fake_clock.h"
#include "orvia_one/app_state/volume/volume_hardware_controller.h"
#include "orvia_one/features/now_playing/bloc/pc_mini_player_controller.h"
#include "orvia_one/features/now_playing/bloc/pc_mini_player_volume.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/features/now_playing/bloc/player_reply_toast.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "repositories/process_streamer_rig.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/player_use_cases.h"
#include "usecases/remote_control_use_cases.h"

#include <memory>

namespace orvia::test {

// The mini player's controllers over the app's real PlayerBloc, its player use case and the
// fake streamer (on a loopback address of its own, answering from its own play state), a real
// router and toast holder (showing the player's refusals, as the app does), and the volume
// keys' controller (not started: its guards and its reads of the streamer's volume
// information) with the streamer online; the fake clock drives every timer, the sockets are
// real.
struct MiniPlayerRig;

// The rig's streamer as the volume keys read it: loaded with the rig's connection, online,
// nothing to follow; volume reads go to the player's use case, reported volumes to the
// player's state holder.
class MiniPlayerVolumeSources final : public VolumeKeysWatch, public VolumeKeysStreamer
{
public:
    explicit MiniPlayerVolumeSources(MiniPlayerRig &rig) : m_rig(rig) { }

    [[nodiscard]] DeviceConnectionState connectionState() const override;
    [[nodiscard]] DeviceHealthStatus healthStatus() const override
    {
        return DeviceHealthStatus::Online;
    }
    [[nodiscard]] VolumeKeysPlayerView player() const override { return {}; }
    QMetaObject::Connection subscribeConnection(QObject *, std::function<void()>) override
    {
        return {};
    }
    QMetaObject::Connection subscribeHealth(QObject *, std::function<void()>) override
    {
        return {};
    }
    QMetaObject::Connection subscribePlayer(QObject *, std::function<void()>) override
    {
        return {};
    }
    QCoro::Task<std::optional<PlayerVolumeMeta>> fetchVolumeMeta() override;
    QCoro::Task<std::optional<bool>> fetchPreoutBlocked() override;
    void sendPlayerVolume(int, std::optional<int>) override { }
    void showExternalVolume(int value) override;

private:
    MiniPlayerRig &m_rig;
};

struct MiniPlayerRig
{
    explicit MiniPlayerRig(const QString &location = QStringLiteral("/home"))
        : connection(streamer.connection())
        , player({.services = appDioServices(),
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
        , volumeKeys({.clock = clock, .watch = volumeSources, .streamer = volumeSources})
        , remote({.services = appDioServices(),
              .busy = busy,
              .connection = [this] { return connection; }})
        , mini({.player = bloc,
              .clock = clock,
              .router = router.get(),
              .connection = [this] { return connection; }})
        , volume(std::make_unique<PcMiniPlayerVolumeController>(
              PcMiniPlayerVolumeController::Inputs{.player = bloc,
                  .clock = clock,
                  .volumeKeys = volumeKeys,
                  .events = &events,
                  .sendMute = remoteBarMute(remote)}))
    {
        volumeKeys.setToastCallback([this](const QString &key) { toasts.showKey(key); });
        showPlayerRefusals(bloc, toasts);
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
        for (const FakeStreamerRequest &request :
            streamer.fake.requestsTo(QStringLiteral("/volume"))) {
            const Json body = request.json().value_or(Json());
            if (body.value("volumeType", std::string()) == "volume_set")
                values.append(body.value("volumeValue", -1));
        }
        return values;
    }
    // How often the streamer was asked for its volume information.
    [[nodiscard]] int volumeReads() const
    {
        int reads = 0;
        for (const FakeStreamerRequest &request :
            streamer.fake.requestsTo(QStringLiteral("/volume"))) {
            const Json body = request.json().value_or(Json());
            reads += body.value("volumeType", std::string()) == "volume_get" ? 1 : 0;
        }
        return reads;
    }
    // Has the volume keys' controller read the streamer's volume information (maximum, whether
    // its volume is supported, the pre-out level) and waits in real time until it has.
    [[nodiscard]] bool readVolumeInfo()
    {
        ++volumeInfoWanted;
        detach(readVolumeInfoNow(), QStringLiteral("test.volumeInfo"));
        return waitUntil([&] {
            clock.settle();
            return volumeInfoRead >= volumeInfoWanted;
        }) && settled();
    }
    QCoro::Task<> readVolumeInfoNow()
    {
        co_await volumeKeys.refreshVolumeMeta(false);
        ++volumeInfoRead;
    }
    QCoro::Task<std::optional<bool>> readPreout() { co_return preout; }
    [[nodiscard]] QStringList commands() const
    {
        return streamer.bodiesTo(QStringLiteral("/current_play_state"));
    }

    FakeClock clock;
    ProcessStreamerRig streamer;
    BusyController busy{clock};
    EventController events;
    DeviceConnection connection;
    PlayerUseCases player;
    PlayerBloc bloc;
    std::unique_ptr<PlayerAwareGoRouter> router;
    ToastBloc toasts;
    // What the streamer's output setting says of its pre-out level; none: not readable.
    std::optional<bool> preout = false;
    int volumeInfoWanted = 0;
    int volumeInfoRead = 0;
    MiniPlayerVolumeSources volumeSources{*this};
    VolumeHardwareController volumeKeys;
    RemoteControlUseCases remote;
    PcMiniPlayerController mini;
    std::unique_ptr<PcMiniPlayerVolumeController> volume;
};

inline DeviceConnectionState MiniPlayerVolumeSources::connectionState() const
{
    return DeviceConnectionLoadedState{.connection = m_rig.connection};
}

inline QCoro::Task<std::optional<PlayerVolumeMeta>> MiniPlayerVolumeSources::fetchVolumeMeta()
{
    return m_rig.player.fetchVolumeMeta();
}

inline QCoro::Task<std::optional<bool>> MiniPlayerVolumeSources::fetchPreoutBlocked()
{
    return m_rig.readPreout();
}

inline void MiniPlayerVolumeSources::showExternalVolume(int value)
{
    m_rig.bloc.add(PlayerExternalVolumeEvent{.value = value});
}

} // namespace orvia::test
