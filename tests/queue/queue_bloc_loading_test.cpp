/*
 * Drives a QueueBloc through queue loads against a fake streamer and checks the states it passes
 * through, the requests it sends and the row signals of its list model. Each test first sets what
 * the streamer holds, mostly with serve(), then starts a load with fetch() or by publishing an
 * event, and compares the outcome. Loads started by an event have no reply to await, so those
 * tests poll with waitUntil(). The bloc's timers run on the rig's fake clock, which stands still
 * unless a test advances it. Request counts add up over a whole test and start again with the next
 * rig.
 */
#include "orvia_one/app_state/events/app_events.h"
#include "queue_bloc_rig.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class QueueBlocLoadingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A new rig for each test, and for each data row, means a new cache folder and a new streamer,
    // so no cached queue file or request count carries over.
    void init() { m_rig = std::make_unique<QueueBlocRig>(); }
    void cleanup() { m_rig.reset(); }

    void showsTheCopyInMemoryFirstThenTheStreamersPosition()
    {
        QueueBlocRig &rig = *m_rig;
        rig.serve({u"A"_s, u"B"_s}, 1);
        rig.recommendOne();
        // Fills the use case's copy without going through the bloc, so the bloc's first load finds
        // a queue in memory and can show it before the streamer has answered.
        QVERIFY(rig.await(rig.queue.getQueue({})));

        const ResultValue<int> answer = rig.fetch();
        QCOMPARE(answer.data, 2);
        QVERIFY(rig.seen.size() >= 2);
        // The rows come first with the position still open: -1 stands for it while
        // isPositionLoading is set. The streamer's position 1 arrives in a later state, hence at
        // least two states in `seen`.
        const QueueState first = rig.seen.first();
        QVERIFY(first.isLoaded());
        QCOMPARE(first.loaded.items.size(), 2);
        QVERIFY(first.loaded.isPositionLoading);
        QCOMPARE(first.loaded.currentPosition, -1);
        QCOMPARE(rig.state().currentPosition, 1);
        QCOMPARE(rig.state().currentPlayType, u"TIDAL"_s);
        QVERIFY(!rig.state().isPositionLoading);
        QCOMPARE(rig.state().recommendItems.size(), 1);
        QCOMPARE(rig.bloc->model()->count(), 2);
    }

    void showsLoadingOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("showLoading");
        QTest::addRow("asked") << true;
        QTest::addRow("not asked") << false;
    }
    void showsLoadingOnlyWhenAsked()
    {
        QFETCH(bool, showLoading);
        QueueBlocRig &rig = *m_rig;
        rig.serve({u"A"_s});

        rig.fetch(showLoading);
        // Only the first state differs between the two data rows; both loads end in the same
        // loaded state.
        QCOMPARE(rig.seen.first().kind,
            showLoading ? QueueState::Kind::Loading : QueueState::Kind::Loaded);
        QVERIFY(rig.bloc->state().isLoaded());
        QCOMPARE(rig.titles(), QStringList{u"A"_s});
    }

    // A notification reload re-reads the recommendations only when the queue file changed; a
    // reload the tab asks for always does.
    void readsRecommendationsWhenTheChecksumChanged()
    {
        QueueBlocRig &rig = *m_rig;
        rig.serve({u"A"_s});
        const QString recommend = u"/total_recommand_get"_s;
        const QString download = u"/total_queue_get_file"_s;
        rig.fetch();
        QCOMPARE(rig.requests(download), 1);
        QCOMPARE(rig.requests(recommend), 1);

        // The second argument marks the load as coming from a notification. Downloads and
        // recommendation reads go 1/1, stay 1/1 here, rise to 2/2 once B changes the checksum, and
        // end at 2/3 after the plain load, which finds the file unchanged but still reads the
        // recommendations.
        rig.fetch(false, true);
        QCOMPARE(rig.requests(download), 1);
        QCOMPARE(rig.requests(recommend), 1);

        rig.streamer.fake.state().queue.append(QueueBlocRig::entry(u"TIDAL"_s, u"B"_s, 50));
        rig.fetch(false, true);
        QCOMPARE(rig.requests(download), 2);
        QCOMPARE(rig.requests(recommend), 2);
        QCOMPARE(rig.titles(), (QStringList{u"A"_s, u"B"_s}));

        rig.fetch();
        QCOMPARE(rig.requests(download), 2);
        QCOMPARE(rig.requests(recommend), 3);
    }

    void anEmptyQueueClearsTheRecommendations()
    {
        QueueBlocRig &rig = *m_rig;
        rig.serve({u"A"_s});
        rig.recommendOne();
        rig.fetch();
        QCOMPARE(rig.state().recommendItems.size(), 1);

        rig.serve({});
        rig.fetch();
        QVERIFY(rig.state().items.isEmpty());
        QVERIFY(rig.state().recommendItems.isEmpty());
        // Still the one request of the first load: the empty queue clears the recommendations
        // without asking the streamer, which would have returned R again.
        QCOMPARE(rig.requests(u"/total_recommand_get"_s), 1);
    }

    void aLoadInEditModeKeepsTheRowsAndSelection()
    {
        QueueBlocRig &rig = *m_rig;
        rig.serve({u"A"_s, u"B"_s}, 0);
        rig.fetch();
        rig.bloc->blocToToggleEditMode();
        rig.bloc->blocToToggleSelection(1);
        // Everything on the streamer changes while the user is editing: rows, position and
        // recommendations. Of these only the position is taken over.
        rig.serve({u"C"_s, u"D"_s, u"E"_s}, 2);
        rig.recommendOne();

        rig.fetch();
        QCOMPARE(rig.titles(), (QStringList{u"A"_s, u"B"_s}));
        QCOMPARE(rig.state().selected, QSet<int>{1});
        // Position 2 belongs to the streamer's three entries, while the kept rows are only 0 and
        // 1. In edit mode currentPosition can therefore lie past the end of items.
        QCOMPARE(rig.state().currentPosition, 2);
        QVERIFY(rig.state().recommendItems.isEmpty());
    }

    // A reload that finds the queue as it was, whether the file is unchanged or the streamer
    // wrote the same entries again (a new checksum, so the file is read again), changes no row
    // of the list: no insert, remove, move, reset or dataChanged.
    void aReloadOfAnUnchangedQueueTouchesNoRow()
    {
        QueueBlocRig &rig = *m_rig;
        rig.serve({u"A"_s, u"B"_s, u"C"_s}, 1);
        rig.fetch();
        QueueListModel *model = rig.bloc->model();
        QCOMPARE(model->count(), 3);
        // The spies are attached after the first load, whose inserts would otherwise be counted.
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy moved(model, &QAbstractItemModel::rowsMoved);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);

        rig.fetch();
        // An extra member changes the file's bytes, and so its checksum, but not the entries read
        // from it. The load before this one needs no download, the one after does, which makes two
        // with the first load.
        for (Json &entry : rig.streamer.fake.state().queue)
            entry["unread"] = 1;
        rig.fetch();

        QCOMPARE(rig.requests(u"/total_queue_get_file"_s), 2);
        QCOMPARE(rig.titles(), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
        for (const QSignalSpy *spy : {&inserted, &removed, &moved, &changed, &reset})
            QCOMPARE(spy->count(), 0);
    }

    // A cache file that matches the streamer's checksum but does not parse fails the load.
    void aFailedLoadLeavesALoadedState()
    {
        QueueBlocRig &rig = *m_rig;
        rig.serve({u"A"_s});
        // Must follow serve(), because the checksum written below has to be that of the queue now
        // being served. With a matching checksum beside it, the broken cache file is read instead
        // of a new download.
        const QString cache = QueueUseCases::cacheFilePath(
            rig.folder.path(), rig.connection.ip.value_or(QString()));
        QFile text(cache);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a queue");
        text.close();
        QFile checksum(cache + u".md5"_s);
        QVERIFY(checksum.open(QIODevice::WriteOnly));
        checksum.write(rig.streamer.fake.queueChecksum().toLatin1());
        checksum.close();

        const ResultValue<int> answer = rig.fetch();
        // fetch() also gives an empty result when no reply came at all, so the state checks below
        // are what show that the load ended: loaded, without rows, and no longer waiting for a
        // position.
        QVERIFY(!answer.data);
        QVERIFY(rig.bloc->state().isLoaded());
        QVERIFY(rig.state().items.isEmpty());
        QVERIFY(!rig.state().isPositionLoading);
    }

    // A queue file the streamer cannot give (damaged, cut short, refused) leaves the last copy
    // on screen, and the user is told once: again only after a read that worked.
    void anUnreadableQueueFileIsToldOnce()
    {
        QueueBlocRig &rig = *m_rig;
        // A download that fails is tried again after a pause on the rig's clock.
        QTimer ticking;
        // Runs the fake clock from the real event loop, 100 ms for every 5 ms tick. Without it the
        // pause before a retry would never pass and the awaited fetch would not end.
        connect(&ticking, &QTimer::timeout, this, [&rig] { rig.clock.advance(100); });
        ticking.start(5);
        int told = 0;
        const EventSubscription subscription = rig.events.subscribe<QueueFileUnreadableEvent>(
            [&told](const QueueFileUnreadableEvent &) { ++told; });
        rig.serve({u"A"_s, u"B"_s});
        QCOMPARE(rig.fetch().data.value_or(-1), 2);
        QCOMPARE(told, 0);

        // The file as the streamer gives it, unless it is broken.
        std::optional<std::pair<int, QByteArray>> broken;
        // The handler looks at `broken` at each request, so a test step can switch between good
        // and damaged answers without setting the route again.
        rig.streamer.fake.route(streamer_port::QueueFile, "POST", u"/total_queue_get_file"_s,
            [&rig, &broken](const std::shared_ptr<TestHttpExchange> &exchange) {
                if (broken)
                    exchange->respond(broken->first, broken->second);
                else
                    exchange->respond(200, rig.streamer.fake.queueFile());
            });
        const auto damage = [&](int status, const QByteArray &body) {
            // A changed queue, so the copy in memory is not taken for it.
            rig.streamer.fake.state().queue.append(QueueBlocRig::entry(u"TIDAL"_s, u"C"_s, 99));
            broken.emplace(status, body);
        };
        damage(200, R"([{"PLAY_TAG":"TIDAL","track":)");
        rig.fetch();
        QCOMPARE(told, 1);
        // The streamer now holds three entries, but the two last read stay on screen.
        QCOMPARE(rig.state().items.size(), 2);
        damage(500, {});
        rig.fetch();
        QCOMPARE(told, 1);

        // A good read in between makes the next failure count as new, so `told` goes from 1 to 2.
        // The refused read before it came straight after another failure and stayed silent.
        broken.reset();
        rig.serve({u"A"_s});
        QCOMPARE(rig.fetch().data.value_or(-1), 1);
        damage(200, "[{");
        rig.fetch();
        QCOMPARE(told, 2);

        // A holder closed while such a read is under way is not touched when it ends.
        broken.reset();
        // This good read allows the user to be told again. Without it the count would stay at 2 by
        // the once-only rule, and the check at the end would prove nothing about the closed
        // holder.
        rig.serve({u"A"_s});
        QCOMPARE(rig.fetch().data.value_or(-1), 1);
        damage(200, "[{");
        QueueCountReply reply;
        rig.bloc->add(QueueFetchEvent{.completer = reply});
        rig.bloc.reset();
        // The reply must still come although the bloc is gone, and awaiting it makes sure the read
        // has ended before `told` is checked.
        QVERIFY(rig.await(reply.future()).has_value());
        QCOMPARE(told, 2);
    }

    // Within 2 s of a play the chosen row stands against reports of another; a report of the
    // chosen row ends the hold, and later reports are taken as they come.
    void holdsThePlayedRowForTwoSeconds_data()
    {
        QTest::addColumn<QList<int>>("reports"); // position reported by each load after the play
        QTest::addColumn<QList<int>>("waits"); // ms before each load
        QTest::addColumn<QList<int>>("shown");
        // The waits add up: 1,999 ms after the play a report of row 0 is still overruled by row 2,
        // and 1 ms later, at exactly 2,000 ms, it is shown.
        QTest::addRow("another row, then the hold ends")
            << QList<int>{0, 0} << QList<int>{1'999, 1} << QList<int>{2, 0};
        // No time passes here, so -1 can be shown only because the report of row 2 ended the hold
        // early.
        QTest::addRow("the chosen row ends the hold")
            << QList<int>{2, -1} << QList<int>{0, 0} << QList<int>{2, -1};
    }
    void holdsThePlayedRowForTwoSeconds()
    {
        QFETCH(QList<int>, reports);
        QFETCH(QList<int>, waits);
        QFETCH(QList<int>, shown);
        QueueBlocRig &rig = *m_rig;
        rig.serve({u"A"_s, u"B"_s, u"C"_s}, 0);
        rig.fetch();
        rig.play(2);
        for (int i = 0; i < reports.size(); ++i) {
            // Set after the play, so the load sees this report whatever position the play left on
            // the streamer.
            rig.streamer.fake.state().queuePosition = reports.at(i);
            rig.clock.advance(waits.at(i));
            rig.fetch();
            QCOMPARE(rig.state().currentPosition, shown.at(i));
        }
    }

    void collapsesABurstOfQueueNotifications()
    {
        QueueBlocRig &rig = *m_rig;
        rig.serve({u"A"_s});
        // loadEnded() asks for exactly one recommendation; without this the wait below would never
        // succeed.
        rig.recommendOne();
        const QString checksum = u"/total_queue_get_checksum"_s;
        for (int i = 0; i < 3; ++i) {
            rig.events.publish(DeviceNotiEvent{.messageType = u"queue_play"_s});
            // Lets the bloc take in the notification before the clock moves on.
            QCoreApplication::processEvents();
            rig.clock.advance(100);
        }
        // Notifications at 0, 100 and 200 ms leave the clock at 300. At 599 nothing has been asked
        // yet; at 600, which is 400 ms after the last one, a single load starts.
        rig.clock.advance(299);
        QCOMPARE(rig.requests(checksum), 0);
        rig.clock.advance(1);
        QVERIFY(waitUntil([&rig] { return rig.loadEnded(); }));
        QCOMPARE(rig.requests(checksum), 1);
        QCOMPARE(rig.titles(), QStringList{u"A"_s});
    }

    void aClosedHolderDropsAWaitingReload()
    {
        QueueBlocRig &rig = *m_rig;
        rig.serve({u"A"_s});
        rig.events.publish(DeviceNotiEvent{.messageType = u"queue_recent_track_add"_s});
        QCoreApplication::processEvents();
        rig.bloc->close();
        // Well past the 400 ms a reload waits after a notification, so a timer that outlived
        // close() would have sent its request by now.
        rig.clock.advance(1'000);
        QCoreApplication::processEvents();
        QCOMPARE(rig.requests(u"/total_queue_get_checksum"_s), 0);
    }

    void reloadsOnEveryDeviceChange()
    {
        QueueBlocRig &rig = *m_rig;
        rig.serve({u"A"_s});
        rig.recommendOne();
        // The reload happens even when the event says the device is the same, and without any
        // clock advance, unlike one caused by a notification.
        rig.events.publish(DeviceChangedEvent{.sameDevice = true});
        QVERIFY(waitUntil([&rig] { return rig.loadEnded(); }));
        QCOMPARE(rig.titles(), QStringList{u"A"_s});
    }

    void recommendationNotifications()
    {
        QueueBlocRig &rig = *m_rig;
        rig.serve({u"A"_s});
        rig.streamer.fake.state().recommendMode = true;
        // Needed before the load, since the fake otherwise answers the mode as a number rather
        // than a boolean.
        rig.answerRecommendModeAsFlag();
        rig.fetch();
        QVERIFY(rig.state().recommendMode);

        // The streamer still answers with the mode on, so the flag can go off only through the
        // notification itself.
        rig.events.publish(DeviceNotiEvent{.messageType = u"recommand_off_noti"_s});
        QVERIFY(waitUntil([&rig] { return !rig.state().recommendMode; }));

        rig.recommendOne();
        rig.events.publish(DeviceNotiEvent{.messageType = u"recommand_data_change"_s});
        QVERIFY(waitUntil([&rig] { return rig.state().recommendItems.size() == 1; }));
    }

    void viewEventsBeforeTheFirstLoadChangeNothing()
    {
        QueueBlocRig &rig = *m_rig;
        rig.bloc->blocToSelectType(u"TIDAL"_s);
        rig.bloc->blocToToggleEditMode();
        rig.bloc->blocToToggleSelectAll(3);
        rig.bloc->blocToSetMoveButtonVisible(true);
        rig.bloc->add(QueueHighlightCorrectedEvent{.position = 1});
        QCOMPARE(rig.bloc->state(), QueueState{});
        QCOMPARE(rig.seen.size(), 0);

        // Events that carry a completer must be answered even when there is nothing to act on, or
        // the caller would wait for ever: leaving sort mode answers false, the toggle an empty
        // result, and no request goes out.
        QueueRefusedReply exit;
        rig.bloc->add(QueueSortModeExitedEvent{.completer = exit});
        QCOMPARE(rig.await(exit.future())->data, false);
        Completer<ResultValue<bool>> toggle;
        rig.bloc->add(QueueRecommendToggleEvent{.completer = toggle});
        QCOMPARE(rig.await(toggle.future()), ResultValue<bool>{});
        QCOMPARE(rig.requests(u"/total_queue_play_relate_state"_s), 0);
    }

private:
    std::unique_ptr<QueueBlocRig> m_rig;
};

ORVIA_TEST(QueueBlocLoadingTest)

} // namespace orvia::test

#include "queue_bloc_loading_test.moc"
