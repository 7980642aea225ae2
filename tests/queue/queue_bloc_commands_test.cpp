#include "queue_bloc_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

const QString PlayPath = u"/total_queue_set"_s;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class QueueBlocCommandsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_rig = std::make_unique<QueueBlocRig>(); }
    void cleanup() { m_rig.reset(); }

    void playsAConfirmedEntryWithOneRequest()
    {
        QueueBlocRig &rig = *m_rig;
        rig.serve({u"A"_s, u"B"_s}, 0);
        rig.fetch();

        const ResultValue<int> answer = rig.play(1);
        QCOMPARE(answer, ResultValue<int>::fromSuccess(1));
        QCOMPARE(rig.requests(PlayPath), 1);
        QCOMPARE(rig.state().currentPosition, 1);
        QCOMPARE(rig.suspends, 1);
        QCOMPARE(rig.schedules, 1);
    }

    // The streamer's queue changed behind the app: the entry is found again in a fresh download
    // by its tag and track record and played at its new place.
    void aRefusedPlayFindsTheEntryAgain()
    {
        QueueBlocRig &rig = *m_rig;
        rig.serve({u"A"_s, u"B"_s}, 0);
        rig.fetch();
        rig.streamer.fake.state().queue.prepend(QueueBlocRig::entry(u"TIDAL"_s, u"New"_s, 77));

        const ResultValue<int> answer = rig.play(1);
        QCOMPARE(answer, ResultValue<int>::fromSuccess(2));
        QCOMPARE(rig.requests(PlayPath), 2);
        QCOMPARE(rig.titles(), (QStringList{u"New"_s, u"A"_s, u"B"_s}));
        QCOMPARE(rig.state().currentPosition, 2);
        QCOMPARE(rig.schedules, 1);
    }

    void anEntryGoneFromTheQueueIsReported()
    {
        QueueBlocRig &rig = *m_rig;
        rig.serve({u"A"_s, u"B"_s}, 0);
        rig.fetch();
        rig.streamer.fake.state().queue.removeAt(1);

        const ResultValue<int> answer = rig.play(1);
        QVERIFY(!answer.data);
        QCOMPARE(answer.error->message, u"track_not_exist_queue"_s);
        QCOMPARE(answer.error->code, u"track_not_exist_queue"_s);
        QCOMPARE(answer.error->statusCode, 0);
        QCOMPARE(rig.titles(), QStringList{u"A"_s});
        QCOMPARE(rig.schedules, 1);
    }

    // A play request that fails (here the streamer answers 500) is no play: the row chosen is
    // not left marked as playing, the reply is empty, and no hold keeps the next report out.
    void aFailedPlayRestoresTheState()
    {
        QueueBlocRig &rig = *m_rig;
        rig.serve({u"A"_s, u"B"_s, u"C"_s}, 0);
        rig.fetch();
        const QueueState before = rig.bloc->state();
        rig.streamer.fake.route(
            streamer_port::Control, "POST", PlayPath, TestHttpServer::reply(500));

        const ResultValue<int> answer = rig.play(2);
        QCOMPARE(answer, ResultValue<int>{});
        QCOMPARE(rig.bloc->state(), before);
        QCOMPARE(rig.schedules, 1);

        rig.fetch();
        QCOMPARE(rig.state().currentPosition, 0);
    }

    void deletes_data()
    {
        QTest::addColumn<QStringList>("queue");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("playing");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("position");
        const QStringList five{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s};
        QTest::addRow("the playing entry") << five << u"TOTAL"_s << 2 << QList<int>{2}
                                           << QStringList{u"A"_s, u"B"_s, u"D"_s, u"E"_s} << -1;
        QTest::addRow("two before the playing one") << five << u"TOTAL"_s << 3 << QList<int>{0, 2}
                                                    << QStringList{u"B"_s, u"D"_s, u"E"_s} << 1;
        QTest::addRow("after the playing one")
            << five << u"TOTAL"_s << 1 << QList<int>{4} << five.first(4) << 1;
        // Entries B and D are library entries: rows of the music view are B (0) and D (1).
        QTest::addRow("rows of a type view") << five << u"MUSIC"_s << 4 << QList<int>{1}
                                             << QStringList{u"A"_s, u"B"_s, u"C"_s, u"E"_s} << 3;
    }
    void deletes()
    {
        QFETCH(QStringList, queue);
        QFETCH(QString, type);
        QFETCH(int, playing);
        QFETCH(QList<int>, rows);
        QFETCH(QStringList, left);
        QFETCH(int, position);
        QueueBlocRig &rig = *m_rig;
        rig.serve(queue, playing);
        QList<Json> &entries = rig.streamer.fake.state().queue;
        entries[1]["PLAY_TAG"] = "MUSIC";
        entries[3]["PLAY_TAG"] = "MUSIC";
        rig.fetch();
        rig.bloc->blocToToggleEditMode();

        QueueRefusedReply reply;
        rig.bloc->add(QueueDeleteEvent{.indices = rows, .playType = type, .completer = reply});
        QCOMPARE(rig.await(reply.future()), ResultValue<bool>::fromSuccess(false));
        QCOMPARE(rig.titles(), left);
        QCOMPARE(rig.state().currentPosition, position);
        QVERIFY(!rig.state().editMode);
    }

    void deletingTheLastEntriesEmptiesTheRecommendations()
    {
        QueueBlocRig &rig = *m_rig;
        rig.serve({u"A"_s});
        rig.recommendOne();
        rig.fetch();
        QueueRefusedReply reply;
        rig.bloc->add(QueueDeleteEvent{.indices = {0}, .playType = u"TOTAL"_s, .completer = reply});
        QCOMPARE(rig.await(reply.future())->data, false);
        QVERIFY(rig.state().items.isEmpty());
        QVERIFY(rig.state().recommendItems.isEmpty());
    }

    void aRefusedDeleteShowsTheStreamersQueue()
    {
        QueueBlocRig &rig = *m_rig;
        rig.serve({u"A"_s, u"B"_s});
        rig.fetch();
        rig.streamer.fake.state().queue.append(QueueBlocRig::entry(u"TIDAL"_s, u"C"_s, 60));

        QueueRefusedReply reply;
        rig.bloc->add(QueueDeleteEvent{.indices = {0}, .playType = u"TOTAL"_s, .completer = reply});
        QCOMPARE(rig.await(reply.future()), ResultValue<bool>::fromSuccess(true));
        QCOMPARE(rig.titles(), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
    }

    // A delete and then a move, as the user makes them one after the other: the streamer
    // takes both, and the list shows the user's result, not a queue read again after a refusal.
    void aSecondEditInARowIsKept()
    {
        QueueBlocRig &rig = *m_rig;
        rig.serve({u"A"_s, u"B"_s, u"C"_s, u"D"_s}, 3);
        rig.fetch();

        QueueRefusedReply deleted;
        rig.bloc->add(
            QueueDeleteEvent{.indices = {0}, .playType = u"TOTAL"_s, .completer = deleted});
        QCOMPARE(rig.await(deleted.future()), ResultValue<bool>::fromSuccess(false));
        rig.bloc->blocToEnterSortMode();
        rig.bloc->blocToReorderSort(2, 0);
        QueueRefusedReply moved;
        rig.bloc->add(
            QueueSortModeExitedEvent{.commit = true, .playType = u"TOTAL"_s, .completer = moved});
        QCOMPARE(rig.await(moved.future()), ResultValue<bool>::fromSuccess(false));
        QCOMPARE(rig.titles(), (QStringList{u"D"_s, u"B"_s, u"C"_s}));
        QCOMPARE(rig.state().currentPosition, 0);
        QCOMPARE(rig.streamer.fake.state().queue.size(), 3);
        QCOMPARE(rig.streamer.fake.state().queuePosition, 0);
    }

    void aFailedDeleteRestoresTheState()
    {
        QueueBlocRig &rig = *m_rig;
        rig.serve({u"A"_s, u"B"_s});
        rig.fetch();
        rig.bloc->blocToToggleEditMode();
        const QueueState before = rig.bloc->state();
        rig.streamer.fake.route(
            streamer_port::Control, "POST", u"/total_queue_delete"_s, TestHttpServer::reply(500));

        QueueRefusedReply reply;
        rig.bloc->add(QueueDeleteEvent{.indices = {0}, .playType = u"TOTAL"_s, .completer = reply});
        const std::optional<ResultValue<bool>> answer = rig.await(reply.future());
        QVERIFY(answer && answer->error);
        QCOMPARE(rig.bloc->state(), before);
    }

    // In the TIDAL view of a mixed queue, a new order rewrites only the TIDAL slots; the
    // playing entry is followed to its new place.
    void sortingATypeViewRewritesOnlyItsSlots()
    {
        QueueBlocRig &rig = *m_rig;
        rig.serve({u"T1"_s, u"M1"_s, u"T2"_s, u"T3"_s}, 0);
        rig.streamer.fake.state().queue[1]["PLAY_TAG"] = "MUSIC";
        rig.fetch();
        rig.streamer.fake.route(streamer_port::Control, "POST", u"/total_queue_modify"_s,
            [](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respondJson(200, Json{{"checkQueue", true}});
            });
        rig.bloc->blocToSelectType(u"TIDAL"_s);
        rig.bloc->blocToEnterSortMode();
        QVERIFY(rig.state().sortMode);
        QCOMPARE(rig.state().sortGlobalIndices, (QList<int>{0, 2, 3}));

        rig.bloc->blocToReorderSort(0, 2);
        QCOMPARE(rig.bloc->model()->rows().at(2).item.title(), u"T1"_s);
        QueueRefusedReply reply;
        rig.bloc->add(
            QueueSortModeExitedEvent{.commit = true, .playType = u"TIDAL"_s, .completer = reply});
        QCOMPARE(rig.await(reply.future()), ResultValue<bool>::fromSuccess(false));
        QCOMPARE(rig.titles(), (QStringList{u"T2"_s, u"M1"_s, u"T3"_s, u"T1"_s}));
        QCOMPARE(rig.state().currentPosition, 3);
        QVERIFY(!rig.state().sortMode);
        QCOMPARE(rig.streamer.bodiesTo(u"/total_queue_modify"_s).size(), 1);
        QVERIFY(rig.streamer.bodiesTo(u"/total_queue_modify"_s).first().contains(u"[1,2,0]"_s));
    }

    void leavingSortModeWithoutAMoveSendsNothing()
    {
        QueueBlocRig &rig = *m_rig;
        rig.serve({u"A"_s, u"B"_s});
        rig.fetch();
        rig.bloc->blocToEnterSortMode();
        QueueRefusedReply reply;
        rig.bloc->add(
            QueueSortModeExitedEvent{.commit = true, .playType = u"TOTAL"_s, .completer = reply});
        QCOMPARE(rig.await(reply.future()), ResultValue<bool>::fromSuccess(false));
        QCOMPARE(rig.requests(u"/total_queue_modify"_s), 0);
        QVERIFY(!rig.state().sortMode);
        QVERIFY(!rig.state().sortItems);
    }

    void aRefusedReorderShowsTheStreamersQueue()
    {
        QueueBlocRig &rig = *m_rig;
        rig.serve({u"A"_s, u"B"_s}, 1);
        rig.fetch();
        rig.streamer.fake.state().queue.removeAt(0);
        rig.bloc->blocToEnterSortMode();
        rig.bloc->blocToReorderSort(1, 0);
        QueueRefusedReply reply;
        rig.bloc->add(
            QueueSortModeExitedEvent{.commit = true, .playType = u"TOTAL"_s, .completer = reply});
        QCOMPARE(rig.await(reply.future()), ResultValue<bool>::fromSuccess(true));
        QCOMPARE(rig.titles(), QStringList{u"B"_s});
        // The playing entry moved to row 0, the only one left.
        QCOMPARE(rig.state().currentPosition, 0);
    }

    void selectAllTwiceSelectsEveryRowThenNone()
    {
        QueueBlocRig &rig = *m_rig;
        rig.serve({u"A"_s, u"B"_s, u"C"_s});
        rig.fetch();
        rig.bloc->blocToToggleEditMode();
        rig.bloc->blocToToggleSelectAll(3);
        QCOMPARE(rig.state().selected, (QSet<int>{0, 1, 2}));
        QVERIFY(rig.bloc->model()->rows().at(1).isSelected);
        rig.bloc->blocToToggleSelectAll(3);
        QVERIFY(rig.state().selected.isEmpty());
    }

    void theTypeFilterNarrowsTheRows()
    {
        QueueBlocRig &rig = *m_rig;
        rig.serve({u"A"_s, u"B"_s, u"C"_s}, 2);
        rig.streamer.fake.state().queue[0]["PLAY_TAG"] = "QOBUZ";
        rig.fetch();
        rig.bloc->blocToSelectType(u"TIDAL"_s);
        const QList<QueueRow> rows = rig.bloc->model()->rows();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).queueIndex, 1);
        QVERIFY(rows.at(1).isCurrent);
    }

    void togglesTheRecommendationMode()
    {
        QueueBlocRig &rig = *m_rig;
        rig.serve({u"A"_s});
        rig.answerRecommendModeAsFlag();
        rig.fetch();
        Completer<ResultValue<bool>> reply;
        rig.bloc->add(QueueRecommendToggleEvent{.completer = reply});
        QCOMPARE(rig.await(reply.future()), ResultValue<bool>::fromSuccess(true));
        QVERIFY(rig.state().recommendMode);
    }

    void playsARecommendedTrack()
    {
        QueueBlocRig &rig = *m_rig;
        rig.serve({u"A"_s});
        rig.recommendOne();
        rig.fetch();
        const QueueItem recommended = rig.state().recommendItems.at(0);
        QueueIndexReply reply;
        rig.bloc->add(QueueRecommendPlayEvent{.index = 0, .item = recommended, .completer = reply});
        QCOMPARE(rig.await(reply.future()), ResultValue<int>::fromSuccess(0));
        QCOMPARE(rig.titles(), (QStringList{u"A"_s, u"R"_s}));
        QVERIFY(!rig.bloc->isRecommendHold());
    }

    void aRecommendedTrackMissingFromTheQueueKeepsTheHold()
    {
        QueueBlocRig &rig = *m_rig;
        rig.serve({u"A"_s}, 0);
        rig.recommendOne();
        rig.fetch();
        rig.streamer.fake.route(streamer_port::Control, "POST", u"/total_recommand_play"_s,
            [](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respondJson(200, Json::object());
            });
        const int timersBefore = rig.clock.pendingTimers();
        QueueIndexReply reply;
        rig.bloc->add(QueueRecommendPlayEvent{
            .index = 0, .item = rig.state().recommendItems.at(0), .completer = reply});
        // The queue is read again 300 ms after the first read missed the track. Time moves only
        // while the bloc waits for that second read, so a slow answer to either read cannot run
        // the hold out meanwhile.
        QVERIFY(waitUntil([&rig, &reply, timersBefore] {
            if (rig.requests(u"/total_queue_get_file"_s) == 2
                && rig.clock.pendingTimers() > timersBefore)
                rig.clock.advance(100);
            return reply.isCompleted();
        }));
        QCOMPARE(rig.requests(u"/total_queue_get_file"_s), 3);
        QVERIFY(rig.bloc->isRecommendHold());
        rig.clock.advance(2'000);
        QVERIFY(!rig.bloc->isRecommendHold());
    }

private:
    std::unique_ptr<QueueBlocRig> m_rig;
};

ORVIA_TEST(QueueBlocCommandsTest)

} // namespace orvia::test

#include "queue_bloc_commands_test.moc"
