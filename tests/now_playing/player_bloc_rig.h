#pragma once

#include "core/busy_controller.h"
#include "core/event_controller.h"
#include "dio_services_rig.h"
#include "fake_clock.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "repositories/process_streamer_rig.h"
#include "services_streamer/streamer_test_support.h"
#include "usecases/player_use_cases.h"

#include <QList>

#include <memory>

namespace orvia::test {

// PlayerBloc over the app's real player use case and a fake streamer on a loopback address of
// its own, with the fake clock driving every timer. The state poll is answered from `answer`
// (or held, to answer late by hand), so a test says exactly what each poll reports.
struct PlayerBlocRig
{
    // What the streamer reports on the next polls.
    struct Answer
    {
        QString title = QStringLiteral("Song A");
        QString album = QStringLiteral("Album");
        QString playType = QStringLiteral("MUSIC");
        bool playing = true;
        qint64 positionMs = 10'000;
        qint64 durationMs = 180'000;
    };

    explicit PlayerBlocRig(int apiVersion = 9)
        : connection(streamer.connection(apiVersion))
        , player({.services = appDioServices(),
              .busy = busy,
              .connection = [this] { return connection; }})
        , bloc({.player = player,
              .busy = busy,
              .events = events,
              .connection = [this] { return connection; },
              .isDeviceUnreachable = [this] { return unreachable; },
              .isDeviceSwitchQuiet = [this] { return quiet; },
              .clock = clock})
    {
        streamer.fake.route(streamer_port::StatePolling, "POST",
            QStringLiteral("/get_current_state"),
            [this](const std::shared_ptr<TestHttpExchange> &exchange) {
                if (holdPolls)
                    held.append(exchange);
                else
                    exchange->respondJson(200, stateJson(answer));
            });
    }

    // A poll that reaches the fake while the rig ends is answered without the rig's members,
    // which go before the fake does (its end still turns the event loop).
    ~PlayerBlocRig()
    {
        streamer.fake.route(streamer_port::StatePolling, "POST",
            QStringLiteral("/get_current_state"),
            [](const std::shared_ptr<TestHttpExchange> &exchange) { exchange->respond(503); });
    }
    PlayerBlocRig(const PlayerBlocRig &) = delete;
    PlayerBlocRig &operator=(const PlayerBlocRig &) = delete;

    static Json stateJson(const Answer &a)
    {
        Json reply = Json::object();
        reply["titleName"] = a.title;
        reply["artistName"] = "Artist";
        reply["albumName"] = a.album;
        reply["isPlaying"] = a.playing;
        reply["curPosition"] = QString::number(a.positionMs);
        reply["duration"] = QString::number(a.durationMs);
        reply["playType"] = a.playType;
        reply["volume"] = "0";
        reply["tempArr"] = Json::array();
        return reply;
    }

    [[nodiscard]] int polls() const
    {
        return int(streamer.fake.requestsTo(QStringLiteral("/get_current_state")).size());
    }
    [[nodiscard]] QStringList commands() const
    {
        return streamer.bodiesTo(QStringLiteral("/current_play_state"));
    }

    // Waits in real time until no poll awaits its answer (the socket is real).
    [[nodiscard]] bool settled()
    {
        return waitUntil(
            [this] { return bloc.pollCondition() != PlayerBloc::PollCondition::Polling; });
    }
    // Moves the fake clock and lets the poll it started, if any, be answered.
    [[nodiscard]] bool advance(qint64 ms)
    {
        clock.advance(ms);
        return settled();
    }
    [[nodiscard]] bool start()
    {
        bloc.add(PlayerStartEvent{});
        return settled();
    }

    // The reply of `task`, waited for in real time.
    template<class T>
    [[nodiscard]] std::optional<T> await(QCoro::Task<T> task)
    {
        return streamer_test_support::run(std::move(task)).value;
    }

    FakeClock clock;
    ProcessStreamerRig streamer;
    BusyController busy{clock};
    EventController events;
    DeviceConnection connection;
    bool unreachable = false;
    bool quiet = false;
    Answer answer;
    bool holdPolls = false;
    QList<std::shared_ptr<TestHttpExchange>> held;
    PlayerUseCases player;
    PlayerBloc bloc;
};

} // namespace orvia::test
