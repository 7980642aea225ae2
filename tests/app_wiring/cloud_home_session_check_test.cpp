#include "captured_log.h"
#include "fakes/fake_streamer.h"
#include "orvia_one/app/app_dependencies.h"
#include "services_streamer/streamer_test_support.h"
#include "sources/content_repository.h"
#include "startup/startup_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The cloud home as the composition root builds it: before it queues tracks of a service, the
// streamer is asked for that service's login, and a check that fails does not stop the queue.
class CloudHomeSessionCheckTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachServiceLoginIsReadBeforeAQueue_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("readPath");
        QTest::addColumn<QString>("failure"); // what the check throws with no login; "" never
        QTest::newRow("qobuz") << u"QOBUZ"_s << u"/qobuz_get_session_info"_s << QString();
        QTest::newRow("bugs") << u"BUGS"_s << u"/bugs_get_session_info"_s << QString();
        QTest::newRow("bugs video") << u"bugs_video"_s << u"/bugs_get_session_info"_s << QString();
        QTest::newRow("bugs music video")
            << u"BUGS_MV"_s << u"/bugs_get_session_info"_s << QString();
        QTest::newRow("apple music") << u"APPLE_MUSIC"_s << u"/apple_music_get_session_info"_s
                                     << u"apple_music_login_required"_s;
        QTest::newRow("kugou") << u"KUGOU"_s << u"/kugou_get_session_info"_s << QString();
        QTest::newRow("tidal") << u"TIDAL"_s << u"/tidalPlay_get_session_info"_s << QString();
    }
    void eachServiceLoginIsReadBeforeAQueue()
    {
        QFETCH(QString, source);
        QFETCH(QString, readPath);
        QFETCH(QString, failure);
        FakeStreamer streamer;
        QVERIFY(streamer.start());
        StartupRig rig;
        const AppStartUp &startUp = rig.run(rig.connectedSteps(streamer));
        QVERIFY(!startUp.hasFailed());
        AppDependencies &root = *rig.startUp->dependencies();
        // The start-up account sync reads every login and then copies the sessions it keeps:
        // the reads counted below are only the queue's once all of those were asked for.
        QVERIFY(rig.settleUntil(
            [&] { return root.connection().isConnected() && startUpSessionReadsDone(streamer); }));
        ContentRepository *home = root.contentRepositoryFor(u"ORVIA_HOME"_s);
        QVERIFY(home);
        ItemsQueueable *queue = home->as<ItemsQueueable>();
        QVERIFY(queue);

        const qsizetype readsBefore = streamer.requestsTo(readPath).size();
        const qsizetype sendsBefore = streamer.requestsTo(u"/total_queue_play_list_add"_s).size();
        const CapturedLog log;
        const ContentItem track{.kind = ContentItemKind::track,
            .id = u"77"_s,
            .title = u"Track"_s,
            .subtitle = {},
            .imageUrl = {},
            .raw = Json{{"id", "77"}, {"source", source.toStdString()}}};
        const auto outcome = streamer_test_support::run(
            queue->enqueueItems({track}, QueuePlayMode::lastAdd, std::nullopt));
        QVERIFY(!outcome.error);
        QCOMPARE(streamer.requestsTo(readPath).size(), readsBefore + 1);
        QCOMPARE(streamer.requestsTo(u"/total_queue_play_list_add"_s).size(), sendsBefore + 1);
        const QString skipped = u"ensure session skipped source="_s + source.toUpper();
        QCOMPARE(log.count(skipped), failure.isEmpty() ? 0 : 1);
        if (!failure.isEmpty())
            QCOMPARE(log.count(failure), 1);
    }
};

} // namespace orvia::test

using orvia::test::CloudHomeSessionCheckTest;
ORVIA_TEST(CloudHomeSessionCheckTest)
#include "cloud_home_session_check_test.moc"
