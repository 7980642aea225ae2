#include "core/busy_controller.h"
#include "core/event_controller.h"
#include "dio_services_rig.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "repositories/process_streamer_rig.h"
#include "test_registry.h"
#include "usecases/player_use_cases.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <ctime>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// What polling an idle streamer costs this process, measured on the real clock: the one test of
// the area that waits in real time (about 20 s), so it runs only when ORVIA_PLAYER_POLL_COST is
// set. The figure includes the in-process fake streamer's own serving work.
class PlayerBlocPollCostTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cpuTimeOfPollingAnIdleStreamer()
    {
        if (qEnvironmentVariableIsEmpty("ORVIA_PLAYER_POLL_COST"))
            QSKIP("set ORVIA_PLAYER_POLL_COST=1 to measure (waits about 20 s in real time)");

        ProcessStreamerRig streamer;
        QVERIFY(streamer.started);
        streamer.fake.state().titleName.clear(); // nothing loaded: an idle streamer
        streamer.fake.state().isPlaying = false;
        const DeviceConnection connection = streamer.connection();
        // Measured on the real clock.
        Clock &clock = Clock::instance();
        BusyController busy(clock);
        EventController events;
        PlayerUseCases player({.services = appDioServices(),
            .busy = busy,
            .connection = [connection] { return connection; }});
        PlayerBloc bloc({.player = player,
            .busy = busy,
            .events = events,
            .isDeviceUnreachable = [] { return false; },
            .isDeviceSwitchQuiet = [] { return false; },
            .clock = clock});

        const auto polls = [&] { return streamer.fake.requestsTo(u"/get_current_state"_s).size(); };
        const double cpuBefore = processCpuMs();
        QElapsedTimer wall;
        wall.start();
        bloc.add(PlayerStartEvent{});
        // Ten idle polls 2 s apart, then polling stops by itself. Looked at once a second, so
        // the waiting adds next to nothing to the figure.
        QEventLoop loop;
        QTimer check;
        connect(&check, &QTimer::timeout, &loop, [&] {
            if (bloc.pollCondition() == PlayerBloc::PollCondition::Stopped
                || wall.elapsed() > 40'000)
                loop.quit();
        });
        check.start(1000);
        loop.exec();
        QCOMPARE(polls(), 10);
        const double cpuMs = processCpuMs() - cpuBefore;
        const double wallMs = double(wall.elapsed());
        qInfo("idle polling: %lld polls in %.0f ms wall, %.1f ms CPU (%.2f ms per poll), "
              "%.1f ms CPU per minute of polling at the idle cadence",
            qlonglong(polls()), wallMs, cpuMs, cpuMs / double(polls()), cpuMs / wallMs * 60'000.0);
    }

private:
    static double processCpuMs()
    {
        timespec spec{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spec);
        return double(spec.tv_sec) * 1000.0 + double(spec.tv_nsec) / 1e6;
    }
};

} // namespace orvia::test

using orvia::test::PlayerBlocPollCostTest;
ORVIA_TEST(PlayerBlocPollCostTest)
#include "player_bloc_poll_cost_test.moc"
