/*
 * Checks the guard that keeps other plays from starting while a CD plays, together with its block
 * presenter and the test for block messages. GuardRig joins the guard to a player that learns the
 * source type by polling a fake streamer, so a test first sets the fake's answer and then lets a
 * poll bring it in. From there the guard either runs the play it is handed or shows the presenter,
 * and stopping the CD goes through the streamer's control address. The presenter and message tests
 * need no streamer.
 */
#include "dio_services_rig.h"
#include "fakes/fake_streamer_cd.h"
#include "now_playing/player_bloc_rig.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "orvia_one/features/cd/guard/cd_play_block_presenter.h"
#include "orvia_one/features/cd/guard/cd_play_guard.h"
#include "services/streamer/orvia_cd_dio_service.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The guard over a player that polls the fake streamer.
struct GuardRig
{
    // Both connections are read through callbacks at the time of the call, so tests can swap them
    // after the guard has been built. `saved` starts out empty.
    GuardRig()
        : guard({.presenter = &presenter,
            .player = &player.bloc,
            .interceptor = &player.player,
            .busy = &player.busy,
            .drive = CdDrive(appDioServices().orviaCd),
            .liveConnection = [this] { return live; },
            .savedConnection = [this] { return saved; }})
    {
        // A copy: changing `live` later alters where the guard sends its stop, not how the player
        // polls.
        live = player.connection;
    }

    // The player has seen the streamer play `playType`.
    [[nodiscard]] bool playing(const QString &playType)
    {
        // Set before the start, so that the player finds this type when it begins to poll.
        player.answer.playType = playType;
        return player.start();
    }
    [[nodiscard]] int stopRequests() const
    {
        return int(player.streamer.fake.requestsTo(u"/cd.play.stop"_s).size());
    }

    // The order is needed: the registry uses the player's clock, the presenter points to the
    // registry, and the guard points to the presenter and the player. Destruction runs the other
    // way, so no pointer outlives its target.
    PlayerBlocRig player;
    OverlaySuppressionRegistry suppression{player.clock};
    CdPlayBlockPresenter presenter{&suppression};
    DeviceConnection live;
    DeviceConnection saved;
    CdPlayGuard guard;
};

// Stands in for a play. The counter tells whether the guard started it at all, which the returned
// value alone would not show; it must outlive the task.
QCoro::Task<int> answer(int value, int *calls)
{
    ++*calls;
    co_return value;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class CdPlayGuardTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Repeated calls are silent: dismissing a hidden presenter signals nothing, two presents make
    // one change, and two dismissals bring the total to 2. The registry holds the dialog's key
    // just while it is visible.
    void presenterNotifiesOnRealChanges()
    {
        FakeClock clock;
        OverlaySuppressionRegistry suppression(clock);
        CdPlayBlockPresenter presenter(&suppression);
        QSignalSpy changes(&presenter, &CdPlayBlockPresenter::changed);
        QSignalSpy keys(&suppression, &OverlaySuppressionRegistry::changed);
        presenter.dismiss();
        clock.settle();
        QCOMPARE(changes.count(), 0);
        QCOMPARE(keys.count(), 0);
        presenter.present();
        presenter.present();
        QCOMPARE(changes.count(), 1);
        QVERIFY(presenter.isVisible());
        QVERIFY(suppression.contains(u"cd_play_dialog"_s));
        QVERIFY(suppression.hidesBusyOverlay());
        presenter.dismiss();
        presenter.dismiss();
        QCOMPARE(changes.count(), 2);
        QVERIFY(!suppression.contains(u"cd_play_dialog"_s));
    }

    // The streamer's own scheme comes first and the other second, both on the same port. Without
    // an address there is nothing to try, and the list is empty.
    void stopCandidates_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<bool>("https");
        QTest::addColumn<QStringList>("bases");
        QTest::addRow("https streamer: two bases")
            << u"10.0.0.5"_s << true
            << QStringList{u"https://10.0.0.5:9283"_s, u"http://10.0.0.5:9283"_s};
        QTest::addRow("plain streamer: plain first")
            << u"10.0.0.5"_s << false
            << QStringList{u"http://10.0.0.5:9283"_s, u"https://10.0.0.5:9283"_s};
        QTest::addRow("no address") << QString() << true << QStringList{};
    }
    void stopCandidates()
    {
        QFETCH(QString, ip);
        QFETCH(bool, https);
        QFETCH(QStringList, bases);
        // The table holds plain strings, so an empty one stands for a connection without an
        // address.
        const DeviceConnection connection{
            .ip = ip.isEmpty() ? std::nullopt : std::optional(ip), .useHttps = https};
        QCOMPARE(CdPlayGuard::stopCandidates(connection), bases);
    }

    // Only a 2xx answer is a stop. The fake's control port speaks TLS, so a plain base of it
    // fails: with https the streamer is tried at https first, else at plain http first.
    void stopGoesOnUntilABaseStops_data()
    {
        QTest::addColumn<bool>("https");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("stopped");
        QTest::addRow("first base stops") << true << 200 << true;
        QTest::addRow("first base fails, second stops") << false << 200 << true;
        QTest::addRow("404 is no stop") << true << 404 << false;
        QTest::addRow("403 is no stop") << true << 403 << false;
        QTest::addRow("401 is no stop") << true << 401 << false;
    }
    void stopGoesOnUntilABaseStops()
    {
        QFETCH(bool, https);
        QFETCH(int, status);
        QFETCH(bool, stopped);
        GuardRig rig;
        QVERIFY(rig.player.streamer.started);
        QVERIFY(rig.playing(u"CD"_s));
        QCOMPARE(rig.player.player.currentSourceType(), u"CD"_s);
        // Changed after the player has started, so its polling goes on as before and the guard
        // alone meets the other scheme.
        rig.live.useHttps = https;
        if (status != 200)
            rig.player.streamer.fake.route(
                streamer_port::Control, "POST", u"/cd.play.stop"_s, TestHttpServer::reply(status));
        // The fake now reports another source, but the player keeps "CD" until it polls again.
        // That makes the source type below tell whether the stop led to a poll.
        rig.player.answer.playType = u"MUSIC"_s;
        const int polls = rig.player.polls();

        // The task does not fail even when no base stopped the CD; the outcome shows in the poll
        // count and the source type.
        QVERIFY(!streamer_test_support::run(rig.guard.stopCdPlayback()).failed());
        QVERIFY(rig.player.settled());
        // One in each row: the plain attempt fails before it becomes a request, so just the https
        // one is counted, whether it comes first or second.
        QCOMPARE(rig.stopRequests(), 1);
        // A stop that worked is followed by one extra poll, so the player learns of it at once;
        // after a refused stop there is none, and the CD still counts as playing.
        QCOMPARE(rig.player.polls(), stopped ? polls + 1 : polls);
        QCOMPARE(rig.player.player.currentSourceType(), stopped ? u"MUSIC"_s : u"CD"_s);
        QCOMPARE(rig.guard.isCdCurrentlyPlaying(), !stopped);
    }

    void stopUsesTheSavedStreamerOrNothing()
    {
        GuardRig rig;
        QVERIFY(rig.player.streamer.started);
        rig.saved = rig.live;
        // An empty live connection makes the guard fall back on the saved one. With both empty it
        // sends nothing, so the count stays at 1, and the task still ends without failing.
        rig.live = DeviceConnection{};
        QVERIFY(!streamer_test_support::run(rig.guard.stopCdPlayback()).failed());
        QCOMPARE(rig.stopRequests(), 1);
        rig.saved = DeviceConnection{};
        QVERIFY(!streamer_test_support::run(rig.guard.stopCdPlayback()).failed());
        QCOMPARE(rig.stopRequests(), 1);
    }

    void runPlayBusyKeepsPlaysFromACd()
    {
        GuardRig rig;
        QVERIFY(rig.player.streamer.started);
        int calls = 0;
        const std::function<QCoro::Task<int>()> play = [&calls] { return answer(7, &calls); };

        QVERIFY(rig.playing(u"MUSIC"_s));
        // Two optionals are nested: the outer says that the task gave a value, the inner is the
        // guard's own answer, here the play's 7.
        QCOMPARE(streamer_test_support::run(rig.guard.runPlayBusy(play)).value,
            std::optional<std::optional<int>>(7));
        QCOMPARE(calls, 1);
        QVERIFY(!rig.presenter.isVisible());

        // The play ends with a poll half a second later, which finds the CD.
        rig.player.answer.playType = u"CD_PLAY"_s;
        // 600 ms carries the clock past the half second. "CD_PLAY" has to count as a CD just as
        // "CD" does.
        QVERIFY(rig.player.advance(600));
        QVERIFY(rig.guard.isCdCurrentlyPlaying());
        // Blocked: the outer optional is filled and the inner one empty, so the caller can tell a
        // play that was held back from a task that failed. The count staying at 1 shows that the
        // play was not even started.
        QCOMPARE(streamer_test_support::run(rig.guard.runPlayBusy(play)).value,
            std::make_optional(std::optional<int>()));
        QCOMPARE(calls, 1);
        QVERIFY(rig.presenter.isVisible());
    }

    // With no player to ask, the guard takes it that no CD is playing and runs the play, handing
    // back its 3. The presenter has to work without a registry too.
    void runPlayBusyWithoutPlayerRunsDirectly()
    {
        CdPlayBlockPresenter presenter(nullptr);
        const CdPlayGuard guard({.presenter = &presenter});
        int calls = 0;
        const auto outcome = streamer_test_support::run(
            guard.runPlayBusy<int>([&calls] { return answer(3, &calls); }));
        QCOMPARE(outcome.value, std::optional<std::optional<int>>(3));
        QCOMPARE(calls, 1);
        QVERIFY(!guard.isCdCurrentlyPlaying());
    }

    void clearPlayFeedback()
    {
        GuardRig rig;
        QVERIFY(rig.player.streamer.started);
        QVERIFY(rig.playing(u"MUSIC"_s));
        rig.player.bloc.add(PlayerOptimisticPlayEvent{.ids = {u"t1"_s}});
        QVERIFY(rig.player.bloc.isOptimisticHold());
        // Stays open during the checks, so the busy count can fall from 1 to 0 through the
        // clearing alone and not because the send ended.
        Completer<int> never;
        QCoro::Task<int> busy = rig.player.busy.runSend([never] { return never.future(); });
        QCOMPARE(rig.player.busy.activeCount(), 1);

        rig.guard.clearPlayFeedbackForCdBlock();
        QCOMPARE(rig.player.busy.activeCount(), 0);
        QVERIFY(!rig.player.bloc.isOptimisticHold());
        QVERIFY(rig.presenter.isVisible());
        // Completed at the end so that the send still waiting on it can finish.
        never.complete(0);
    }

    // Two ways to match: by known wording, which works with no notice at all, or by overlap with
    // the notice, whichever of the two texts contains the other. Naming a CD is not enough ("CD
    // inserted"), and the Korean wording does not count without it. The Italian text matches
    // neither way, as its row gives no notice. Blank text is no block, although an empty string
    // counts as part of any string.
    void blockMessages_data()
    {
        const QString notice = u"A CD is playing. Stop the CD to continue?"_s;
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("block");
        QTest::addRow("English phrasing")
            << u"This cannot be performed while playing a CD."_s << QString() << true;
        QTest::addRow("Korean phrasing without cd")
            << u"다른 작업을 할 수 없습니다"_s << QString() << false;
        QTest::addRow("Korean phrasing with CD")
            << u"CD 재생 중에는 다른 작업을 할 수 없습니다"_s << QString() << true;
        QTest::addRow("Italian phrasing")
            << u"Non disponibile durante la riproduzione di CD"_s << QString() << false;
        QTest::addRow("Chinese phrasing") << u"CD播放期间无法操作"_s << QString() << true;
        QTest::addRow("part of the notice") << u"Stop the CD"_s << notice << true;
        QTest::addRow("the notice inside") << u"Note: "_s + notice << notice << true;
        QTest::addRow("other toast with cd") << u"CD inserted"_s << notice << false;
        QTest::addRow("blank") << u"  "_s << notice << false;
    }
    void blockMessages()
    {
        QFETCH(QString, text);
        QFETCH(QString, notice);
        QFETCH(bool, block);
        QCOMPARE(isCdPlayBlockMessage(text, notice), block);
    }
};

} // namespace orvia::test

using orvia::test::CdPlayGuardTest;
ORVIA_TEST(CdPlayGuardTest)
#include "cd_play_guard_test.moc"
