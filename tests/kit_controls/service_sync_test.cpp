#include "fake_clock.h"
#include "test_registry.h"
#include "ui_kit/remote_status_dot.h"
#include "ui_kit/service_sync.h"

#include <QTest>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The type is fixed because these tests vary only the name; "NONE" or an empty name stands for no
// sync.
TidalSyncState syncing(const QString &name)
{
    return TidalSyncState{.syncType = u"PLAYLIST"_s, .syncingName = name};
}

// The state is taken by value so that it lives in the coroutine's own frame and not in the
// caller's temporary.
QCoro::Task<TidalSyncState> answer(TidalSyncState state)
{
    co_return state;
}

// The co_return after the throw is never reached, but it makes this function a coroutine. The
// exception is therefore kept in the task and comes out where the task is awaited, not at the
// call.
QCoro::Task<TidalSyncState> failToRead()
{
    throw std::runtime_error("streamer unreachable");
    co_return TidalSyncState{};
}

QCoro::Task<bool> answerDialog(bool confirmed)
{
    co_return confirmed;
}

QCoro::Task<> nothing()
{
    co_return;
}

// What the sync-now flow did, in order.
struct SyncNowPage
{
    QStringList states; // the streamer's syncing name, one per read; the last one repeats
    bool reading = true;
    bool confirms = true;
    bool busy = false;
    bool member = true;
    QStringList log;

    // The hooks capture this, so the page must stay in place and outlive the task that uses them.
    ServiceSyncNowHooks hooks()
    {
        return ServiceSyncNowHooks{
            .hasMemberLogin = [this] { return member; },
            .fetchState =
                [this](QString) {
                    // Fails before the log and the states are touched, so an unreadable state
                    // leaves no "read" entry.
                    if (!reading)
                        return failToRead();
                    // Names are used up until one is left: {NONE, TIDAL} reads NONE, then TIDAL
                    // for good. The list must hold at least one name, since first() needs an
                    // element.
                    const QString name = states.size() > 1 ? states.takeFirst() : states.first();
                    log << u"read "_s + name;
                    return answer(syncing(name));
                },
            .pageShown = [] { return true; },
            .toast = [this](QString key) { log << u"toast "_s + key; },
            .confirm =
                [this](QString) {
                    log << u"confirm"_s;
                    return answerDialog(confirms);
                },
            .isBusy = [this] { return busy; },
            .start =
                [this](bool startApp) {
                    // The flag shows up in the log as two different words, so a row can tell
                    // starting a new sync from joining one that already runs.
                    log << (startApp ? u"start new"_s : u"follow"_s);
                    return nothing();
                },
            .waitIdle =
                [this] {
                    log << u"wait idle"_s;
                    return nothing();
                },
            .openProgress = [this] { log << u"progress open"_s; },
            .closeProgress = [this] { log << u"progress closed"_s; },
        };
    }
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class ServiceSyncTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void otherServiceSyncingToast_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("syncingName");
        QTest::addColumn<QString>("key");
        QTest::addRow("nothing syncing") << u"TIDAL"_s << u"NONE"_s << QString();
        QTest::addRow("empty name") << u"TIDAL"_s << QString() << QString();
        // The padded lower-case name must still match, so the comparison ignores both case and
        // surrounding spaces.
        QTest::addRow("the same service, other case") << u"TIDAL"_s << u" tidal "_s << QString();
        QTest::addRow("Qobuz while Tidal") << u"TIDAL"_s << u"qobuz"_s << u"syncing_qobuz"_s;
        QTest::addRow("Tidal while Bugs") << u"BUGS"_s << u"TIDAL"_s << u"syncing_tidal"_s;
        QTest::addRow("Bugs while Qobuz") << u"QOBUZ"_s << u"BUGS"_s << u"syncing_bugs"_s;
        QTest::addRow("a service without a toast") << u"TIDAL"_s << u"SPOTIFY"_s << QString();
    }

    void otherServiceSyncingToast()
    {
        QFETCH(QString, service);
        QFETCH(QString, syncingName);
        QFETCH(QString, key);
        // No toast is folded into an empty string, which is why the rows without a toast expect
        // QString().
        QCOMPARE(orvia::otherServiceSyncingToast(service, syncingName).value_or(QString()), key);
    }

    void busyOnlyForOwnSync_data()
    {
        QTest::addColumn<QString>("syncingName");
        QTest::addColumn<bool>("pageSyncing");
        QTest::addColumn<bool>("busy");
        QTest::addRow("idle") << u"NONE"_s << false << false;
        QTest::addRow("page started one") << u"NONE"_s << true << true;
        QTest::addRow("streamer syncs this service") << u"TIDAL"_s << false << true;
        // A different service on the streamer outweighs the page's own flag: pageSyncing is true
        // here and the result is still not busy.
        QTest::addRow("another service syncs") << u"QOBUZ"_s << true << false;
    }

    void busyOnlyForOwnSync()
    {
        QFETCH(QString, syncingName);
        QFETCH(bool, pageSyncing);
        QFETCH(bool, busy);
        QCOMPARE(isServiceSyncBusy(u"TIDAL"_s, syncing(syncingName), pageSyncing), busy);
    }

    void syncTypeLabelKeys_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("key");
        QTest::addRow("playlist") << u"PLAYLIST"_s << u"sync_type_playlist"_s;
        QTest::addRow("lower case") << u"favorite_album"_s << u"sync_type_favorite_album"_s;
        // This key is not the lower-cased type behind the usual prefix: the words change places,
        // so it needs a mapping of its own.
        QTest::addRow("my playlists")
            << u"MY_PLAYLIST_FAVORITE"_s << u"sync_type_favorite_my_playlist"_s;
        QTest::addRow("unknown") << u"SOMETHING"_s << QString();
    }

    void syncTypeLabelKeys()
    {
        QFETCH(QString, type);
        QFETCH(QString, key);
        QCOMPARE(syncTypeLabelKey(type), key);
        // Only the presence of a label is checked, not its text: it must be empty exactly when the
        // type has no key.
        QCOMPARE(syncTypeLabel(type).isEmpty(), key.isEmpty());
    }

    void pollingFollowsTheRunningSync_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("startApp");
        QTest::addColumn<int>("polls");
        QTest::addRow("idle, not started here") << QStringList{u"NONE"_s} << false << 1;
        // With startApp set, a first idle read does not end the polling, as the sync may not show
        // up yet; the second idle read does. The row above, without startApp, stops after one.
        QTest::addRow("started here, first read idle, second too")
            << QStringList{u"NONE"_s, u"NONE"_s} << true << 2;
        QTest::addRow("running three times, then done")
            << QStringList{u"TIDAL"_s, u"TIDAL"_s, u"tidal"_s, u"none"_s} << false << 4;
        // The single name repeats for good, so only the limit of 300 reads ends this one.
        QTest::addRow("never ends") << QStringList{u"TIDAL"_s} << false << 300;
    }

    void pollingFollowsTheRunningSync()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, startApp);
        QFETCH(int, polls);
        FakeClock clock;
        int fetched = 0;
        int delivered = 0;
        ServiceSyncPoll poll{
            .fetch =
                [&] {
                    // Past the end of the list the last name repeats, so a poll that goes on too
                    // long is counted instead of reading out of range.
                    const QString name = names.value(fetched, names.last());
                    ++fetched;
                    return answer(syncing(name));
                },
            .shouldStop = [] { return false; },
            .onState = [&](const TidalSyncState &) { ++delivered; },
        };
        QCoro::Task<> task = pollServiceSync(std::move(poll), startApp, clock);
        // 400 intervals are more than the longest row needs: 300 reads have 299 waits between
        // them. The surplus also shows that no read follows once the polling is over.
        for (int second = 0; second < 400; ++second)
            clock.advance(ServiceSyncPoll::Interval);
        QVERIFY(task.isReady());
        QCOMPARE(fetched, polls);
        // Each state read is delivered, including the idle one that ends the polling.
        QCOMPARE(delivered, polls);
    }

    void pollingWaitsASecondBetweenPolls()
    {
        FakeClock clock;
        int fetched = 0;
        bool stop = false;
        ServiceSyncPoll poll{
            .fetch =
                [&] {
                    ++fetched;
                    return answer(syncing(u"TIDAL"_s));
                },
            .shouldStop = [&] { return stop; },
            .onState = [](const TidalSyncState &) {},
        };
        QCoro::Task<> task = pollServiceSync(std::move(poll), false, clock);
        // The first read happens inside the call itself, before the clock has moved.
        QCOMPARE(fetched, 1);
        clock.advance(999);
        QCOMPARE(fetched, 1);
        clock.advance(1);
        QCOMPARE(fetched, 2);
        // The stop is set during a wait. When that wait ends the poll must finish without another
        // read, so the count stays at 2.
        stop = true;
        clock.advance(1000);
        QCOMPARE(fetched, 2);
        QVERIFY(task.isReady());
    }

    void syncNow_data()
    {
        QTest::addColumn<QStringList>("states");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("confirms");
        QTest::addColumn<QStringList>("log");
        // The state is read again after the confirmation, because a sync may have begun while the
        // dialog was open. The last row covers that case: its second read gives TIDAL and the flow
        // follows instead of starting.
        QTest::addRow("idle: confirm, then a new sync")
            << QStringList{u"NONE"_s} << false << true
            << QStringList{u"read NONE"_s, u"confirm"_s, u"read NONE"_s, u"progress open"_s,
                   u"start new"_s, u"progress closed"_s};
        QTest::addRow("cancelled confirmation") << QStringList{u"NONE"_s} << false << false
                                                << QStringList{u"read NONE"_s, u"confirm"_s};
        QTest::addRow("Qobuz syncing: toast, no dialog") << QStringList{
            u"QOBUZ"_s} << false << true << QStringList{u"read QOBUZ"_s, u"toast syncing_qobuz"_s};
        QTest::addRow("already running on the streamer: follow it, no confirmation")
            << QStringList{u"TIDAL"_s} << false << true
            << QStringList{u"read TIDAL"_s, u"progress open"_s, u"follow"_s, u"progress closed"_s};
        // The streamer reports nothing, yet the page's own sync is running: the flow waits for it,
        // with neither a confirmation nor a second start.
        QTest::addRow("page busy: wait for it") << QStringList{u"NONE"_s} << true << true
                                                << QStringList{u"read NONE"_s, u"progress open"_s,
                                                       u"wait idle"_s, u"progress closed"_s};
        QTest::addRow("started while the confirmation was open: no second start")
            << QStringList{u"NONE"_s, u"TIDAL"_s} << false << true
            << QStringList{u"read NONE"_s, u"confirm"_s, u"read TIDAL"_s, u"progress open"_s,
                   u"follow"_s, u"progress closed"_s};
    }

    void syncNow()
    {
        QFETCH(QStringList, states);
        QFETCH(bool, busy);
        QFETCH(bool, confirms);
        QFETCH(QStringList, log);
        SyncNowPage page;
        page.states = states;
        page.busy = busy;
        page.confirms = confirms;
        QCoro::Task<> task = confirmServiceSyncNow(page.hooks(), u"TIDAL"_s, u"TIDAL"_s);
        // No clock is involved: the hooks hand back finished tasks, so the flow must be complete
        // as soon as the call returns.
        QVERIFY(task.isReady());
        QCOMPARE(page.log, log);
    }

    // The login is checked before the streamer is asked, so the log holds the toast and no read.
    void syncNowWithoutMemberOnlyToasts()
    {
        SyncNowPage page;
        page.states = {u"NONE"_s};
        page.member = false;
        QCoro::Task<> task = confirmServiceSyncNow(page.hooks(), u"TIDAL"_s, u"TIDAL"_s);
        QCOMPARE(page.log, QStringList{u"toast orvia_logout_function_not_support"_s});
    }

    // The exception from the read must not escape or end the flow: it goes on to the confirmation
    // and a new start, as it does for NONE.
    void unreadableStateCountsAsIdle()
    {
        SyncNowPage page;
        page.states = {u"NONE"_s};
        page.reading = false;
        QCoro::Task<> task = confirmServiceSyncNow(page.hooks(), u"TIDAL"_s, u"TIDAL"_s);
        QCOMPARE(page.log,
            (QStringList{u"confirm"_s, u"progress open"_s, u"start new"_s, u"progress closed"_s}));
    }

    void remoteDotColours_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("wifiOff");
        QTest::addColumn<QColor>("colour");
        const QColor green(0xFF00FF47u);
        QTest::addRow("online") << u"online"_s << false << green;
        QTest::addRow("sleep is green too") << u"sleep"_s << false << green;
        QTest::addRow("degraded") << u"degraded"_s << false << QColor(0xFFFFA500u);
        QTest::addRow("offline") << u"offline"_s << false << QColor(Qt::red);
        QTest::addRow("unknown") << u"unknown"_s << false << QColor(Qt::gray);
        // The same status gives green in the first row, so the red here can come only from the
        // wifiOff flag.
        QTest::addRow("wi-fi off wins") << u"online"_s << true << QColor(Qt::red);
    }

    void remoteDotColours()
    {
        QFETCH(QString, status);
        QFETCH(bool, wifiOff);
        QFETCH(QColor, colour);
        QCOMPARE(remoteStatusDotColor(status, wifiOff), colour);
    }
};

ORVIA_TEST(ServiceSyncTest)

} // namespace orvia::test

#include "service_sync_test.moc"
