#include "test_registry.h"

#include "content_list_rig.h"
#include "core/event_controller.h"
#include "fakes/failing_reads.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace content_list_rig;

// One playlist of the cloud's lists.
Json playlist(qint64 id, const char *title)
{
    return Json{{"id", id}, {"title", title}, {"type", "ORVIA"}, {"ownerId", 7}, {"trackCount", 1}};
}

// Something in every list of the cloud home, so that a list that loads shows rows.
void seedEveryList(CloudHomeRig &cloud)
{
    cloud.seedPlaylists(3);
    FakeCloud &fake = cloud.rig.cloud;
    fake.publicPlaylists() = Json::array({playlist(501, "Harbour picks")});
    fake.listedPlaylists() = Json::array({playlist(601, "Tagged")});
    fake.favorites(u"track"_s)
        .push_back(Json{{"id", 301}, {"clientKey", "k301"}, {"title", "Blue Train"},
            {"type", "TIDAL"}, {"duration", 245}});
    fake.recent(u"album"_s)
        .push_back(Json{{"recentId", 1},
            {"album", Json{{"id", 801}, {"title", "Harbour 1"}, {"type", "MUSIC"}}}});
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// A list of the maker's cloud whose first page fails says so, with the retry of the failed
// state, and never shows itself as an empty list; the retry then loads it.
class CloudListFailuresTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aFirstPageThatFailsFailsTheListAndRetryLoadsIt_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<ReadFailure>("failure");
        const QStringList lists{u"favorite_playlist"_s, u"favorite_track"_s, u"home_my_playlist"_s,
            u"library_my_playlist"_s, u"member_playlist:7"_s, u"playlist/tag|jazz"_s,
            u"home_popular_playlist"_s, u"orvia|on_playlist"_s, u"orvia|recent|album"_s};
        for (const QString &path : lists) {
            for (const auto &[name, failure] : readFailures())
                QTest::addRow("%s: %s", qPrintable(path), name) << path << failure;
        }
    }
    void aFirstPageThatFailsFailsTheListAndRetryLoadsIt()
    {
        QFETCH(QString, path);
        QFETCH(ReadFailure, failure);
        CloudHomeRig cloud;
        QVERIFY(cloud.rig.started);
        seedEveryList(cloud);
        EventController events;
        ContentAllBloc bloc(
            {.repository = *cloud.home, .source = viewAllSource(path), .events = &events});
        QVERIFY(failReads(cloud.rig.cloud.server(), QString(), failure));

        answerOf(bloc.fetch(true));
        QCOMPARE(bloc.state().status, ContentAllStatus::error);
        QVERIFY(bloc.isFailed());
        QVERIFY(bloc.state().items.isEmpty());

        QVERIFY(healReads(cloud.rig.cloud.server(), failure));
        QVERIFY(answerOf(bloc.fetch(true)));
        QCOMPARE(bloc.state().status, ContentAllStatus::loaded);
        QVERIFY(!bloc.state().items.isEmpty());
    }
};

} // namespace orvia::test

using orvia::test::CloudListFailuresTest;
ORVIA_TEST(CloudListFailuresTest)

#include "cloud_list_failures_test.moc"
