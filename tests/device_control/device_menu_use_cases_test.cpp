/*
 * Checks how the streamer's home menu is read and saved, above all the attempts of a read: their
 * number, the pauses between them, and what joins, replaces or ends them. Requests travel over
 * real sockets while the pauses run on a fake clock, so a test first waits until a pause has been
 * asked for and then advances the clock itself. RecordingClock sits between the use case and that
 * clock and notes each one-shot delay. Between attempts a test can swap the menu answer or the
 * connection to steer what the next attempt meets.
 */
#include "device_control_rig.h"
#include "dio_services_rig.h"
#include "test_registry.h"
#include "usecases/device_menu_use_cases.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

using namespace streamer_test_support;

namespace device_menu_test_detail {

// The fake clock, with a record of the one-shot delays asked of it: the pauses of the menu
// attempts, told apart from the HTTP client's own timers, which run on the fake clock itself.
class RecordingClock final : public Clock
{
public:
    // Keeps a reference, so the fake clock must outlive this object. In MenuRig the clock belongs
    // to the base, which is built first and destroyed last.
    explicit RecordingClock(FakeClock &clock) : m_clock(clock) { }

    [[nodiscard]] QDateTime now() const override { return m_clock.now(); }
    [[nodiscard]] std::chrono::milliseconds monotonicNow() const override
    {
        return m_clock.monotonicNow();
    }
    [[nodiscard]] TimerHandle singleShot(
        std::chrono::milliseconds delay, QObject *context, Callback callback) override
    {
        // One-shot delays are noted here while periodic timers pass through unrecorded, so the
        // size of the list is the number of pauses asked for.
        delays.append(delay);
        return m_clock.singleShot(delay, context, std::move(callback));
    }
    [[nodiscard]] TimerHandle periodic(
        std::chrono::milliseconds interval, QObject *context, Callback callback) override
    {
        return m_clock.periodic(interval, context, std::move(callback));
    }

    // In the order they were asked for and never cleared, so entry n - 1 is the nth pause of the
    // rig's life.
    QList<std::chrono::milliseconds> delays;

private:
    FakeClock &m_clock;
};

// The use case is given `recording`, while the base's fake control and busy counter use the fake
// clock directly and leave no trace in the list. `recording` has to be declared before `menu`,
// which takes it during construction.
struct MenuRig : DeviceControlRig
{
    MenuRig()
    {
        // One entry has status 1 and the other 0. The tests expect both ids back, so a read must
        // not drop entries by their status.
        streamer.fake.state().homeMenu
            = {Json{{"menu", "TIDAL"}, {"status", 1}}, Json{{"menu", "QOBUZ"}, {"status", 0}}};
    }

    // Replaces the answer for later requests; calling it during a pause changes what the next
    // attempt gets.
    void answerMenu(int status, Json body)
    {
        streamer.fake.route(streamer_port::Control, "GET", u"/menu_edit_get"_s,
            TestHttpServer::json(status, std::move(body)));
    }
    [[nodiscard]] int menuReads() const
    {
        return int(streamer.fake.requestsTo(u"/menu_edit_get"_s).size());
    }
    // Waits (the sockets are real) until the attempts have asked for their `count`th pause,
    // checks that no attempt went out before it passed, then lets it pass on the fake clock.
    [[nodiscard]] bool passPause(int count)
    {
        if (!waitUntil([&] { return recording.delays.size() >= count; }))
            return false;
        // Pause n follows attempt n, so the counts must match. passPause(2) expects two reads and
        // then advances by delays.at(1), which is 1200 ms in the empty menu test.
        if (menuReads() != count)
            return false;
        clock.advance(recording.delays.at(count - 1));
        return true;
    }

    RecordingClock recording{clock};
    DeviceMenuUseCases menu{
        {.services = appDioServices(), .clock = recording, .connection = connectionGetter()}};
};

// Nothing and an empty menu both give an empty list. Tests that must tell them apart look at the
// optional itself.
QStringList idsOf(const std::optional<DeviceMenuUseCases::Menu> &menu)
{
    QStringList ids;
    // value_or returns a temporary; as the whole range expression it is kept alive until the loop
    // ends.
    for (const DeviceMenuItem &item : menu.value_or(DeviceMenuUseCases::Menu{}))
        ids.append(item.menu());
    return ids;
}

// The ids the MenuRig constructor puts into the fake, in the same order; the two have to change
// together.
const QStringList StreamerMenu{u"TIDAL"_s, u"QOBUZ"_s};

} // namespace device_menu_test_detail

using namespace device_menu_test_detail;

class DeviceMenuUseCasesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheStreamersMenu()
    {
        MenuRig rig;
        QVERIFY(rig.streamer.started);
        const auto outcome = run(rig.menu.fetchMenu());
        QVERIFY2(!outcome.failed(), qPrintable(errorText(outcome)));
        QCOMPARE(idsOf(*outcome.value), StreamerMenu);
        QCOMPARE(rig.menuReads(), 1);
        // A first attempt that succeeds asks for no pause, and without an initial delay the clock
        // is not asked for one either.
        QVERIFY(rig.recording.delays.isEmpty());
    }

    void withoutStreamerReadsNothing()
    {
        MenuRig rig;
        rig.connection = {};
        const auto outcome = run(rig.menu.fetchMenu());
        QVERIFY(!outcome.failed());
        // The outcome is finished, but the optional inside it is empty: no streamer gives nothing,
        // not an empty menu.
        QVERIFY(!*outcome.value);
        QCOMPARE(rig.requestCount(), 0);
        const auto saved = run(rig.menu.setMenu({}));
        QCOMPARE(saved.value, std::optional<bool>(false));
        QCOMPARE(rig.requestCount(), 0);
    }

    // Two readers of the same streamer share one sequence of requests.
    void secondCallJoinsTheRunningRead()
    {
        MenuRig rig;
        // A QCoro task starts running when it is called, so this read is already under way when
        // the second call is made.
        QCoro::Task<std::optional<DeviceMenuUseCases::Menu>> first = rig.menu.fetchMenu();
        QCoro::Task<std::optional<DeviceMenuUseCases::Menu>> second = rig.menu.fetchMenu();
        const auto firstOutcome = run(std::move(first));
        const auto secondOutcome = run(std::move(second));
        QCOMPARE(idsOf(*firstOutcome.value), StreamerMenu);
        QCOMPARE(idsOf(*secondOutcome.value), StreamerMenu);
        QCOMPARE(rig.menuReads(), 1);
    }

    // An empty menu is a miss: asked four times with growing pauses, then nothing.
    void emptyMenuIsTriedFourTimes()
    {
        MenuRig rig;
        rig.answerMenu(200, Json{{"menuArr", Json::array()}});
        QCoro::Task<std::optional<DeviceMenuUseCases::Menu>> reading = rig.menu.fetchMenu();
        // Three pauses lie between four attempts. They grow by 600 ms each time, and no pause
        // follows the fourth attempt, so the read can then be run to its end.
        for (int pause = 1; pause <= 3; ++pause)
            QVERIFY2(rig.passPause(pause), qPrintable(QString::number(pause)));
        const auto outcome = run(std::move(reading));
        QVERIFY(!*outcome.value);
        QCOMPARE(rig.menuReads(), 4);
        QCOMPARE(rig.recording.delays, (QList<std::chrono::milliseconds>{600ms, 1200ms, 1800ms}));
    }

    // A failed attempt is tried again like an empty one; the next success ends the read.
    void failedAttemptIsRetried()
    {
        MenuRig rig;
        rig.answerMenu(500, Json{{"message", "not ready"}});
        QCoro::Task<std::optional<DeviceMenuUseCases::Menu>> reading = rig.menu.fetchMenu();
        QVERIFY(waitUntil([&] { return rig.recording.delays.size() == 1; }));
        // Swapped while the pause is still pending, so the first attempt has already met the 500
        // and the second one finds a menu.
        rig.answerMenu(200, Json{{"menuArr", Json::array({Json{{"menu", "BUGS"}}})}});
        rig.clock.advance(rig.recording.delays.first());
        const auto outcome = run(std::move(reading));
        QCOMPARE(idsOf(*outcome.value), QStringList{u"BUGS"_s});
        QCOMPARE(rig.menuReads(), 2);
    }

    // The client's offline gate said the streamer is away: no point asking again.
    void offlineRefusalEndsTheAttempts()
    {
        MenuRig rig;
        // Unlike the 500 in failedAttemptIsRetried, this answer is followed by neither a pause nor
        // a second request.
        rig.answerMenu(400, Json{{"message", "device offline — skip LAN request"}});
        const auto outcome = run(rig.menu.fetchMenu());
        QVERIFY(!*outcome.value);
        QCOMPARE(rig.menuReads(), 1);
        QVERIFY(rig.recording.delays.isEmpty());
    }

    void initialDelayComesFirst()
    {
        MenuRig rig;
        QCoro::Task<std::optional<DeviceMenuUseCases::Menu>> reading
            = rig.menu.fetchMenu(false, 350ms);
        QVERIFY(waitUntil([&] { return rig.recording.delays.size() == 1; }));
        QCOMPARE(rig.recording.delays.first(), 350ms);
        QCOMPARE(rig.menuReads(), 0);
        // Stopping 1 ms short shows that the whole delay is kept: nothing has been sent at 349 ms,
        // and the read goes on at 350 ms.
        rig.clock.advance(349ms);
        QCOMPARE(rig.menuReads(), 0);
        rig.clock.advance(1ms);
        const auto outcome = run(std::move(reading));
        QCOMPARE(idsOf(*outcome.value), StreamerMenu);
    }

    // A forced read does not join the running one, which stops before its next attempt.
    void forcedReadStartsAfreshAndStopsTheOldOne()
    {
        MenuRig rig;
        rig.answerMenu(200, Json{{"menuArr", Json::array()}});
        QCoro::Task<std::optional<DeviceMenuUseCases::Menu>> old = rig.menu.fetchMenu();
        // From here the old read has made its single request and is waiting in its first pause.
        QVERIFY(waitUntil([&] { return rig.recording.delays.size() == 1; }));

        rig.answerMenu(200, Json{{"menuArr", Json::array({Json{{"menu", "KUGOU"}}})}});
        const auto forced = run(rig.menu.fetchMenu(true));
        QCOMPARE(idsOf(*forced.value), QStringList{u"KUGOU"_s});
        // One request came from the old read and one from the forced read.
        QCOMPARE(rig.menuReads(), 2);
        QCOMPARE(rig.menu.generation(), 1);

        // Ends the old read's pause. It must notice that it has been replaced and finish with
        // nothing, which keeps the count at two.
        rig.clock.advance(rig.recording.delays.first());
        const auto oldOutcome = run(std::move(old));
        QVERIFY(!*oldOutcome.value);
        QCOMPARE(rig.menuReads(), 2);
    }

    // Another streamer connected during a pause: its shell never gets this one's menu.
    void streamerChangeStopsTheAttempts()
    {
        MenuRig rig;
        rig.answerMenu(200, Json{{"menuArr", Json::array()}});
        QCoro::Task<std::optional<DeviceMenuUseCases::Menu>> reading = rig.menu.fetchMenu();
        QVERIFY(waitUntil([&] { return rig.recording.delays.size() == 1; }));
        // The getter reads `connection` afresh at each call, so the use case sees the new address
        // when it wakes from the pause.
        rig.connection.ip = u"127.9.9.9"_s;
        rig.clock.advance(rig.recording.delays.first());
        const auto outcome = run(std::move(reading));
        QVERIFY(!*outcome.value);
        QCOMPARE(rig.menuReads(), 1);
    }

    void savedMenuReachesTheStreamer()
    {
        MenuRig rig;
        DeviceMenuUseCases::Menu menu
            = {DeviceMenuItem::fromJson(Json{{"menu", "QOBUZ"}, {"status", 1}})};
        const auto outcome = run(rig.menu.setMenu(menu));
        QCOMPARE(outcome.value, std::optional<bool>(true));
        // The whole body is compared: the token travels beside the data, and each entry carries
        // its menu id and status.
        QCOMPARE(rig.streamer.bodiesTo(u"/menu_edit_set"_s),
            QStringList{ProcessStreamerRig::compact(
                R"({"orviaToken":"dev-token","data":[{"menu":"QOBUZ","status":1}]})")});
    }

    void refusedSaveIsFalse()
    {
        MenuRig rig;
        rig.streamer.fake.route(streamer_port::Control, "POST", u"/menu_edit_set"_s,
            TestHttpServer::json(500, Json::object()));
        const auto outcome = run(rig.menu.setMenu({}));
        // The 500 arrives as a finished outcome holding false, so a caller need not handle a
        // failed coroutine for it.
        QCOMPARE(outcome.value, std::optional<bool>(false));
    }
};

} // namespace orvia::test

using orvia::test::DeviceMenuUseCasesTest;
// The moc include below supplies the meta-object through which QTest finds the private slots.
ORVIA_TEST(DeviceMenuUseCasesTest)
#include "device_menu_use_cases_test.moc"
