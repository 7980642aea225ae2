#pragma once

#include "core/busy_controller.h"
#include "core/event_controller.h"
#include "dio_services_rig.h"
#include "fake_clock.h"
#include "orvia_one/features/queue/bloc/queue_bloc.h"
#include "repositories/process_streamer_rig.h"
#include "services_streamer/streamer_test_support.h"
#include "usecases/queue_use_cases.h"

#include <QTemporaryDir>

#include <memory>

namespace orvia::test {

// QueueBloc over the app's real queue use case and a fake streamer on a loopback address of
// its own, caching in a folder of its own, with the fake clock driving every timer. Every new
// state is kept in `seen`, so a test can tell what was shown on the way.
struct QueueBlocRig
{
    QueueBlocRig()
        : connection(streamer.connection())
        , queue({.services = appDioServices(),
              .busy = busy,
              .clock = clock,
              .connection = [this] { return connection; },
              .cacheFolder = folder.path()})
    {
        makeBloc();
    }

    void makeBloc()
    {
        bloc = std::make_unique<QueueBloc>(QueueBloc::Inputs{.queue = queue,
            .busy = busy,
            .events = events,
            .clock = clock,
            .suspendStatePoll = [this] { ++suspends; },
            .scheduleStatePoll = [this] { ++schedules; }});
        seen.clear();
        QObject::connect(bloc.get(), &QueueBloc::stateChanged, bloc.get(),
            [this] { seen.append(bloc->state()); });
    }

    // An entry as the streamer's queue file holds it.
    static Json entry(const QString &tag, const QString &title, qint64 addTime)
    {
        Json track = Json::object();
        track["title"] = title;
        track["artist"] = "Someone";
        Json e = Json::object();
        e["PLAY_TAG"] = tag;
        e["addTime"] = addTime;
        e["track"] = toJsonText(track);
        return e;
    }

    // The streamer's queue: one TIDAL entry per title, playing `position`.
    void serve(
        const QStringList &titles, int position = 0, const QString &tag = QStringLiteral("TIDAL"))
    {
        QList<Json> entries;
        for (const QString &title : titles)
            entries.append(entry(tag, title, nextAddTime++));
        streamer.fake.state().queue = entries;
        streamer.fake.state().queuePosition = position;
        streamer.fake.state().playType = tag;
    }

    // The fake answers the related-play mode as a number; the streamer's flag is a boolean.
    void answerRecommendModeAsFlag()
    {
        streamer.fake.route(streamer_port::Control, "POST", QStringLiteral("/total_recommand_get"),
            [this](const std::shared_ptr<TestHttpExchange> &exchange) {
                const FakeStreamerState &s = streamer.fake.state();
                Json arr = Json::array();
                for (const Json &entry : s.recommendations)
                    arr.push_back(entry);
                exchange->respondJson(
                    200, Json{{"data", Json{{"arr", arr}, {"mode", s.recommendMode}}}});
            });
    }

    void recommendOne()
    {
        streamer.fake.state().recommendations
            = {entry(QStringLiteral("TIDAL"), QStringLiteral("R"), 90)};
    }
    // A load nobody awaits (a notification's, a device change's) has ended: its last step
    // reads the recommendations, one of them after recommendOne().
    [[nodiscard]] bool loadEnded() const
    {
        return bloc->isLoaded() && !state().isPositionLoading && state().recommendItems.size() == 1;
    }

    template<class T>
    [[nodiscard]] std::optional<T> await(QCoro::Task<T> task)
    {
        return streamer_test_support::run(std::move(task)).value;
    }

    ResultValue<int> fetch(bool showLoading = false, bool fromNotification = false)
    {
        QueueCountReply reply;
        bloc->add(QueueFetchEvent{
            .completer = reply, .showLoading = showLoading, .fromNotification = fromNotification});
        return await(reply.future()).value_or(ResultValue<int>{});
    }

    // Plays row `row` of the whole queue as the tab would.
    ResultValue<int> play(int row)
    {
        const QueueItem item = state().items.at(row);
        QueueIndexReply reply;
        bloc->add(QueuePlayEvent{.globalIndex = row,
            .modePosition = row,
            .data = item.trackJson(),
            .playType = item.playTag(),
            .queueMode = QStringLiteral("TOTAL"),
            .completer = reply});
        return await(reply.future()).value_or(ResultValue<int>{});
    }

    [[nodiscard]] const QueueLoadedState &state() const { return bloc->state().loaded; }
    [[nodiscard]] QStringList titles() const
    {
        QStringList all;
        for (const QueueItem &item : state().items)
            all.append(item.title());
        return all;
    }
    [[nodiscard]] int requests(const QString &path) const
    {
        return int(streamer.fake.requestsTo(path).size());
    }

    FakeClock clock;
    ProcessStreamerRig streamer;
    BusyController busy{clock};
    EventController events;
    QTemporaryDir folder;
    DeviceConnection connection;
    QueueUseCases queue;
    std::unique_ptr<QueueBloc> bloc;
    QList<QueueState> seen;
    int suspends = 0;
    int schedules = 0;
    qint64 nextAddTime = 1;
};

} // namespace orvia::test
